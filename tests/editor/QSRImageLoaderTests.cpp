// The process-wide image source.
#include "editor/QSRImageLoader.h"
#include "tests/support/TempFolder.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

namespace
{
TEST (QSRImageLoader, IsOneInstanceCreatedOnFirstUse)
{
    // The tests share this process-wide object, so whatever one of them registers or caches is
    // still there for the next until deleteInstance runs.
    auto* loader = juce::QSRImageLoader::getInstance();
    ASSERT_NE (loader, nullptr);
    EXPECT_EQ (juce::QSRImageLoader::getInstance(), loader);
    // This call creates nothing, so it answers the same pointer only because getInstance has
    // already run.
    EXPECT_EQ (juce::QSRImageLoader::getInstanceWithoutCreating(), loader);
}

TEST (QSRImageLoader, FindsARegisteredImageIgnoringCaseWithoutLookingAtTheFolder)
{
    vh::test::TempFolder temp;
    // A file of that name that is not an image: it would give a null image.
    temp.file ("help_button.png").replaceWithText ("not a PNG");

    auto& loader = *juce::QSRImageLoader::getInstance();
    loader.registerImage ("Help_Button.PNG", BinaryData::help_button_png, BinaryData::help_button_pngSize);

    const auto image = loader.getImage ("help_button.png", temp.path().getFullPathName());
    ASSERT_TRUE (image.isValid());
    // The embedded picture is 65 x 64, so the size shows that the registered data was used and not
    // the text file.
    EXPECT_EQ (image.getWidth(), 65);
    EXPECT_EQ (image.getHeight(), 64);
}

TEST (QSRImageLoader, ReadsAFileOfTheFolderThroughTheCache)
{
    vh::test::TempFolder temp;
    temp.file ("resize_button.png").replaceWithData (BinaryData::resize_button_png, (size_t) BinaryData::resize_button_pngSize);
    temp.file ("broken.png").replaceWithText ("not a PNG");
    const auto folder = temp.path().getFullPathName();
    auto& loader = *juce::QSRImageLoader::getInstance();

    const auto first = loader.getImage ("resize_button.png", folder);
    ASSERT_TRUE (first.isValid());
    EXPECT_EQ (first.getWidth(), 64);
    // The second request is the cached image itself, not a second decoding.
    EXPECT_EQ (loader.getImage ("resize_button.png", folder).getPixelData(), first.getPixelData());

    // A file that can't be decoded, a missing file and a missing folder all end in a null image.
    EXPECT_FALSE (loader.getImage ("broken.png", folder).isValid());
    EXPECT_FALSE (loader.getImage ("missing.png", folder).isValid());
    // The same name was just loaded from the real folder, so a cache that looked at the bare name
    // alone would wrongly answer here.
    EXPECT_FALSE (loader.getImage ("resize_button.png", temp.file ("no-such-folder").getFullPathName()).isValid());
}

TEST (QSRImageLoader, AnswersNullForAnUnknownNameWithoutAFolder)
{
    // What the tempo box's look-and-feel asks for: an empty name and folder.
    EXPECT_FALSE (juce::QSRImageLoader::getInstance()->getImage ({}, {}).isValid());
    // This name must stay unregistered in these tests, otherwise it would be found without a
    // folder.
    EXPECT_FALSE (juce::QSRImageLoader::getInstance()->getImage ("resize_button.png", {}).isValid());
}

TEST (QSRImageLoader, IsMadeAgainAfterItWasDeleted)
{
    juce::QSRImageLoader::deleteInstance();
    // Ask this before getInstance, which would create the object again and hide the deletion.
    EXPECT_EQ (juce::QSRImageLoader::getInstanceWithoutCreating(), nullptr);
    EXPECT_NE (juce::QSRImageLoader::getInstance(), nullptr);
}
} // namespace
