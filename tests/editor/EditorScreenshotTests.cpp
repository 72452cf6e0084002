// The window as a user sees it at each UI size, saved as PNGs into the build
// folder ("screenshots" beside the test executable's working folder).
#include "tests/editor/EditorFixture.h"
#include "tests/editor/EditorTestHelpers.h"

#include <BinaryData.h>

namespace
{
class EditorScreenshot : public vh::test::EditorFixture, public ::testing::WithParamInterface<int>
{
};

TEST_P (EditorScreenshot, ShowsTheWholeBoardAtTheWindowSize)
{
    auto& editor = openEditor();
    editor.uiSizeBox.setSelectedId (GetParam(), juce::sendNotificationSync);
    const auto& size = VarnholdAudioProcessorEditor::uiSizes[(size_t) GetParam() - 1];

    const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    ASSERT_EQ (image.getWidth(), editor.getWidth());
    ASSERT_EQ (image.getHeight(), editor.getHeight());

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile ("screenshots");
    folder.createDirectory();
    const auto file = folder.getChildFile ("editor-" + size.name.toLowerCase() + ".png");
    file.deleteFile();
    {
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    }

    // The picture reaches the window's bottom-right corner: the last pixels
    // are the background's, scaled, not the black of an empty window.
    const auto background = juce::ImageFileFormat::loadFrom (BinaryData::background_png, BinaryData::background_pngSize);
    const auto expected = background.getPixelAt (background.getWidth() - 2, background.getHeight() - 2);
    const auto corner = image.getPixelAt (image.getWidth() - 2, image.getHeight() - 2);
    EXPECT_NEAR (corner.getRed(), expected.getRed(), 24);
    EXPECT_NEAR (corner.getGreen(), expected.getGreen(), 24);
    EXPECT_NEAR (corner.getBlue(), expected.getBlue(), 24);
}

INSTANTIATE_TEST_SUITE_P (Sizes, EditorScreenshot, ::testing::Values (1, 2, 3, 4),
                          [] (const auto& info) { return std::string (VarnholdAudioProcessorEditor::uiSizes[(size_t) info.param - 1].name.toRawUTF8()); });
} // namespace
