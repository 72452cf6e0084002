// The UI sizes: the size stored in "plugin.settings", the window and the
// layout at each size, and what is written back when the editor closes.
#include "tests/editor/EditorFixture.h"
#include "tests/editor/EditorTestHelpers.h"
#include "tests/support/MessagePump.h"

#include <optional>

namespace
{
// One row pairs what the settings file holds before the editor opens with the window, the
// selection and the file text expected afterwards.
struct StoredSizeCase
{
    const char* name;
    // No value means that no settings file is stored at all, which differs from a file whose size
    // is unusable, such as "abc".
    std::optional<const char*> stored;
    int width, height;
    // 0 is what the combo box reports when no entry is selected; the real entries are numbered
    // from 1.
    int selectedId;
    const char* written;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; failures then show the row's name instead of raw bytes.
void PrintTo (const StoredSizeCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StoredSize : public vh::test::EditorFixture, public ::testing::WithParamInterface<StoredSizeCase>
{};

TEST_P (StoredSize, OpensTheWindowAtItAndWritesItBackWhenClosed)
{
    const auto& c = GetParam();
    // The file has to exist before openEditor(), since the window is expected at the stored size
    // as soon as it opens.
    if (c.stored.has_value())
        storeSettings (juce::String ("<settings><gui size=\"") + *c.stored + "\"/></settings>");

    auto& editor = openEditor();
    EXPECT_EQ (editor.getWidth(), c.width);
    EXPECT_EQ (editor.getHeight(), c.height);

    // The box's change notice arrives later and applies its own selection again.
    vh::test::pumpMessagesFor (50);
    // Checked again after the pump, because the late notice must not move the window: with "7"
    // stored nothing is selected, and the size has to stay 1200 x 1218.
    EXPECT_EQ (editor.uiSizeBox.getSelectedId(), c.selectedId);
    EXPECT_EQ (editor.getWidth(), c.width);
    EXPECT_EQ (editor.getHeight(), c.height);

    closeEditor();
    // storedSize() gives an empty string for a missing file or entry, so a close that writes
    // nothing fails in every row.
    EXPECT_EQ (storedSize(), c.written);
}

// Without a stored size the editor takes entry 3. A size outside 1 to 4 opens at the full 1200 x
// 1218 layout with nothing selected, and "-1" replaces the old text on closing.
INSTANTIATE_TEST_SUITE_P (Table,
                          StoredSize,
                          ::testing::Values (StoredSizeCase { "NoSize", std::nullopt, 840, 852, 3, "3" },
                                             StoredSizeCase { "Mini", "1", 600, 609, 1, "1" },
                                             StoredSizeCase { "Small", "2", 720, 730, 2, "2" },
                                             StoredSizeCase { "Medium", "3", 840, 852, 3, "3" },
                                             StoredSizeCase { "Large", "4", 960, 974, 4, "4" },
                                             StoredSizeCase { "UnknownSeven", "7", 1200, 1218, 0, "-1" },
                                             StoredSizeCase { "Zero", "0", 1200, 1218, 0, "-1" },
                                             StoredSizeCase { "NotANumber", "abc", 1200, 1218, 0, "-1" }),
                          [] (const auto& info) { return std::string (info.param.name); });

// Window sizes are the 1200 x 1218 layout times the scale, with the fraction dropped: 1218 x 0.6 =
// 730.8 gives 730.
struct LayoutCase
{
    int id;
    float scale;
    int width, height;
};

void PrintTo (const LayoutCase& c, std::ostream* os) { *os << "size " << c.id; }

class EditorLayout : public vh::test::EditorFixture, public ::testing::WithParamInterface<LayoutCase>
{};

TEST_P (EditorLayout, ScalesTheWholeLayoutAsOneTransform)
{
    const auto& c = GetParam();
    auto& editor = openEditor();
    // The synchronous notification runs the box's handler before this call returns, so the new
    // size can be checked without pumping messages.
    editor.uiSizeBox.setSelectedId (c.id, juce::sendNotificationSync);

    EXPECT_EQ (editor.getWidth(), c.width);
    EXPECT_EQ (editor.getHeight(), c.height);
    // The layout scale stays at 1 while the transform carries the whole size change; this is why
    // the bounds below are the same in every row.
    EXPECT_EQ (editor.currentScale, 1.0f);
    EXPECT_EQ (editor.transformScale, c.scale);
    EXPECT_TRUE (editor.mainContainer.getTransform() == juce::AffineTransform::scale (c.scale));

    // In layout units, whatever the size.
    EXPECT_EQ (editor.mainContainer.getBounds(), juce::Rectangle<int> (0, 0, 1200, 1218));
    EXPECT_EQ (editor.mainContainer.header.getBounds(), juce::Rectangle<int> (0, 0, 1200, 64));
    EXPECT_EQ (editor.mainContainer.view.getBounds(), juce::Rectangle<int> (0, 64, 1200, 1154));
    // The bar is empty and sits where the view ends: 64 + 1154 = 1218.
    EXPECT_EQ (editor.mainContainer.bottomBar.getBounds(), juce::Rectangle<int> (0, 1218, 0, 0));
    EXPECT_FALSE (editor.mainContainer.bottomBar.isVisible());
    EXPECT_EQ (editor.sizeButton.getBounds(), juce::Rectangle<int> (5, 0, 64, 64));
    EXPECT_EQ (editor.helpButton.getBounds(), juce::Rectangle<int> (1135, 0, 65, 64));
    // The box keeps its bounds although it is hidden.
    EXPECT_EQ (editor.uiSizeBox.getBounds(), juce::Rectangle<int> (15, 20, 100, 32));
    EXPECT_FALSE (editor.uiSizeBox.isVisible());
    EXPECT_EQ (editor.board.getBounds(), juce::Rectangle<int> (0, 0, 1200, 1154));

    EXPECT_EQ (editor.board.background.getBounds(), juce::Rectangle<int> (0, 0, 1200, 1154));
    EXPECT_EQ (editor.board.voiceButton1.getBounds(), juce::Rectangle<int> (126, 282, 242, 66));
    EXPECT_EQ (editor.board.voiceButton2.getBounds(), juce::Rectangle<int> (381, 282, 242, 66));
    EXPECT_EQ (editor.board.voiceButton3.getBounds(), juce::Rectangle<int> (638, 282, 242, 66));
    ASSERT_EQ (editor.board.kits.size(), 20u);
    // Pads 0 to 15 run row by row in four columns, so pad 7 is the fourth in the second row; 16 to
    // 19 go down a fifth column. Row steps are uneven (354, 516, 679, 840), so the positions are
    // spelled out, not computed.
    EXPECT_EQ (editor.board.kits[0]->getBounds(), juce::Rectangle<int> (122, 354, 164, 164));
    EXPECT_EQ (editor.board.kits[7]->getBounds(), juce::Rectangle<int> (716, 516, 164, 164));
    EXPECT_EQ (editor.board.kits[9]->getBounds(), juce::Rectangle<int> (320, 679, 164, 164));
    EXPECT_EQ (editor.board.kits[15]->getBounds(), juce::Rectangle<int> (716, 840, 164, 164));
    EXPECT_EQ (editor.board.kits[16]->getBounds(), juce::Rectangle<int> (914, 354, 164, 164));
    EXPECT_EQ (editor.board.kits[19]->getBounds(), juce::Rectangle<int> (914, 840, 164, 164));
    for (size_t pad = 0; pad < 20; ++pad)
        EXPECT_EQ (editor.board.kits[pad]->midiNote, 36 + (int) pad);

    // The window's own area ends where the scaled layout ends.
    const auto scaled = editor.mainContainer.getBoundsInParent();
    // The bottom may differ by one because the transformed bounds are whole numbers enclosing the
    // scaled area: 730.8 becomes 731 against a window height of 730.
    EXPECT_EQ (scaled.getRight(), c.width);
    EXPECT_LE (std::abs (scaled.getBottom() - c.height), 1);

    // The choice is remembered in the settings tree, and reaches the file only on close.
    EXPECT_EQ ((int) editor.editorSettings.settingsTree.getChildWithName ("gui")["size"], c.id);
    // Nothing stored a file beforehand in this test, so its absence shows that the selection alone
    // wrote none.
    EXPECT_FALSE (settingsFile().exists());
    closeEditor();
    EXPECT_EQ (storedSize(), juce::String (c.id));
}

struct ScaleCase
{
    const char* name;
    // True scales the finished layout by a transform and leaves the menu font at 25; false
    // computes the layout at the scale, so 0.6 gives a font of 15.
    bool transformScaling;
    float scale;
    int width, height;
    float optionsMenuFont; // 25 x the scale the layout is computed with
};

void PrintTo (const ScaleCase& c, std::ostream* os) { *os << c.name; }

class FrameScale : public vh::test::EditorFixture, public ::testing::WithParamInterface<ScaleCase>
{};

TEST_P (FrameScale, SizesTheWindowAndTheOptionsMenuFontAndIsAppliedAgainOnlyWhenForced)
{
    const auto& c = GetParam();
    auto& editor = openEditor();
    // Set before the first setUIScale() call, which has to run in the row's mode.
    editor.transformScaling = c.transformScaling;

    editor.setUIScale (false, c.scale);
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (c.width, c.height));
    EXPECT_FLOAT_EQ (editor.optionsMenuLookAndFeel.getPopupMenuFont().getHeight(), c.optionsMenuFont);

    // The same scale again: a transform is always applied again; a layout
    // scale only when forced.
    editor.setSize (300, 300);
    editor.setUIScale (false, c.scale);
    // 300 x 300 matches no row, so the bounds reveal whether the repeated call did anything:
    // transform rows return to their size, layout rows stay put.
    EXPECT_EQ (editor.getBounds(),
               c.transformScaling ? juce::Rectangle<int> (c.width, c.height) : juce::Rectangle<int> (300, 300));
    // The first argument forces the scale to be applied even when it is unchanged.
    editor.setUIScale (true, c.scale);
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (c.width, c.height));
    EXPECT_FLOAT_EQ (editor.optionsMenuLookAndFeel.getPopupMenuFont().getHeight(), c.optionsMenuFont);
}

INSTANTIATE_TEST_SUITE_P (Modes,
                          FrameScale,
                          ::testing::Values (ScaleCase { "TransformAtSmall", true, 0.6f, 720, 730, 25.0f },
                                             ScaleCase { "LayoutAtSmall", false, 0.6f, 720, 730, 15.0f },
                                             ScaleCase { "LayoutAtMini", false, 0.5f, 600, 609, 12.5f },
                                             ScaleCase { "LayoutAtLarge", false, 0.8f, 960, 974, 20.0f }),
                          [] (const auto& info) { return std::string (info.param.name); });

INSTANTIATE_TEST_SUITE_P (Sizes,
                          EditorLayout,
                          ::testing::Values (LayoutCase { 1, 0.5f, 600, 609 },
                                             LayoutCase { 2, 0.6f, 720, 730 },
                                             LayoutCase { 3, 0.7f, 840, 852 },
                                             LayoutCase { 4, 0.8f, 960, 974 }),
                          [] (const auto& info) {
                              // Ids start at 1 and the size table at 0, hence the subtraction.
                              // GoogleTest needs these names to be unique and free of spaces and
                              // punctuation.
                              return std::string (
                                  VarnholdAudioProcessorEditor::uiSizes[(size_t) info.param.id - 1].name.toRawUTF8());
                          });
} // namespace
