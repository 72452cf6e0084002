// The MIDI-mapping page and its grid.
#include "presets/QSRMidiMappingsComponent.h"
#include "tests/presets/FileFixtures.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MidiMappingFixtures.h"
#include "tests/support/MouseEvents.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
using namespace vh::test;

// These tests drive the page and its grid with a real model and no window. A test hands the model
// and its lock to the grid through setModel, then changes the model while holding that lock. The
// grid learns of changes by notices that arrive on the message loop, so a test has to pump
// messages before it looks at the rows. Layout, by contrast, is checked straight after a resize.
class MappingsPage : public ::testing::Test
{
protected:
    MappingsPage() { page.setSize (1100, 800); }
    // Detaches the grid while the model and the lock are still alive, whether or not the test
    // attached them.
    ~MappingsPage() override { page.grid.setModel (nullptr, nullptr); }

    // Passing false makes the add post a change notice, so the grid rebuilds once messages are
    // pumped, not inside this call.
    void add (const juce::QSRMidiMapping& m)
    {
        const juce::ScopedLock sl (lock);
        model.addMapping (m, false);
    }

    TempFolder temp;
    juce::CriticalSection lock;
    juce::QSRMidiMappingsModel model { vh::platform::ProductIdentity::thisPlugin(), "qsrmidi", temp.folders() };
    juce::QSRMidiMappingsComponent page;
};

TEST_F (MappingsPage, AnEmptyGridIs200HighAndSaysSo)
{
    page.grid.setModel (&model, &lock);
    // On the 1100 by 800 page this leaves 50 at each side (1100 - 2 * 50 = 1000) and 90 above and
    // below (800 - 2 * 90 = 620).
    EXPECT_EQ (page.viewport.getBounds(), juce::Rectangle<int> (50, 90, 1000, 620));
    EXPECT_EQ (page.grid.getWidth(), 1000);
    EXPECT_EQ (page.grid.getHeight(), 200);
    EXPECT_TRUE (page.grid.rows.isEmpty());

    // The text is drawn white in the band at y 100 to 150.
    const auto image = page.grid.createComponentSnapshot (page.grid.getLocalBounds());
    // Counting bright pixels shows that text was drawn without tying the test to a font or to
    // exact glyph shapes.
    auto whitePixels = 0;
    for (int y = 100; y < 150; ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            whitePixels += image.getPixelAt (x, y).getBrightness() > 0.9f ? 1 : 0;
    EXPECT_GT (whitePixels, 100);
}

TEST_F (MappingsPage, RowsAreTwoPercentOfTheWidthHighAndThreeApart)
{
    page.grid.setModel (&model, &lock);
    for (int i = 0; i < 10; ++i)
        add (mapping (1, 1, "paramVolume", i));
    // An assertion, because the loop below dereferences rows 0 to 9 and must not run before they
    // exist.
    ASSERT_TRUE (pumpMessagesUntil ([this] { return page.grid.rows.size() == 10; }));

    // 2% of 1000 is 20, plus the gap of 3 gives 23 per row; 10 * 23 = 230, which is above the
    // minimum of 200.
    EXPECT_EQ (page.grid.getHeight(), 230);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (page.grid.rows[i]->getBounds(), juce::Rectangle<int> (0, i * 23, 1000, 20)) << i;

    page.setSize (600, 800); // grid width 500: rows 10 high, 13 apart, the grid at its minimum
    // Row 9 starts at 9 * 13 = 117. Ten rows need only 130, so the height stays at 200. No
    // messages are pumped, so the resize itself must lay the rows out again.
    EXPECT_EQ (page.grid.rows[9]->getBounds(), juce::Rectangle<int> (0, 117, 500, 10));
    EXPECT_EQ (page.grid.getHeight(), 200);
}

TEST_F (MappingsPage, ALoadedMappingFileFillsTheGridInListOrder)
{
    const auto file = temp.file ("Rig.qsrmidi");
    writeBytes (
        file,
        "<midi product=\"Varnhold\"><mappings>"
        "<mapping type=\"1\" signal=\"1\" data1=\"paramVolume\" number=\"7\" custom_value=\"-1\" is_momentary=\"0\"/>"
        "<mapping type=\"3\" signal=\"3\" data1=\"/presets/User/Lead.qsrpreset\" number=\"60\" custom_value=\"-1\" is_momentary=\"0\"/>"
        "<mapping type=\"2\" signal=\"2\" data1=\"liveScene\" number=\"4\" custom_value=\"2\" is_momentary=\"0\"/>"
        "</mappings></midi>");
    page.parameterNameLookup = [] (const juce::String& id) { return id == "paramVolume" ? juce::String ("Volume") : id; };
    page.grid.setModel (&model, &lock);
    {
        const juce::ScopedLock sl (lock);
        model.loadFromFile (file);
    }
    ASSERT_TRUE (pumpMessagesUntil ([this] { return page.grid.rows.size() == 3; }));

    const std::vector<std::pair<const char*, const char*>> expected { { "Volume", "CC #7" },
                                                                      { "Lead", "Note #60" },
                                                                      { "liveScene", "PC #4" } };
    for (size_t i = 0; i < expected.size(); ++i)
    {
        // Type 1 goes through the name lookup, type 3 shows the preset's file name without folder
        // or extension, and type 2 shows data1 as it stands.
        EXPECT_EQ (page.grid.rows[(int) i]->targetText, expected[i].first);
        EXPECT_EQ (page.grid.rows[(int) i]->messageText, expected[i].second);
    }

    page.parameterNameLookup = nullptr;
    EXPECT_EQ (page.grid.targetTextFor (mapping (1, 1, "paramVolume", 7)), "paramVolume") << "the id without a lookup";
}

TEST_F (MappingsPage, TheGridLeavesItsOldModelWhenGivenAnotherOrNone)
{
    juce::QSRMidiMappingsModel other { vh::platform::ProductIdentity::thisPlugin(), "qsrmidi", temp.folders() };
    other.addMapping (mapping (1, 1, "paramVoice", 9), true);

    // The cast gives both list entries the same pointer type; a bare nullptr would stop the loop's
    // type from being deduced.
    for (auto* next : { &other, static_cast<juce::QSRMidiMappingsModel*> (nullptr) })
    {
        SCOPED_TRACE (next != nullptr ? "another model" : "no model");
        auto grid = std::make_unique<juce::QSRMidiMappingGrid>();
        auto rebuilds = 0; // the lookup runs once per parameter row of each rebuild
        grid->nameLookup = [&rebuilds] (const juce::String& id) {
            ++rebuilds;
            return id;
        };
        grid->setModel (&model, &lock);
        grid->setModel (next, next != nullptr ? &lock : nullptr);

        // Attaching a model may itself run the lookup, so counting starts only after both setModel
        // calls.
        rebuilds = 0;
        add (mapping (1, 1, "paramVolume", 7));
        // Nothing is expected to happen, so there is no condition to wait for; a fixed time gives
        // a stray notice the chance to arrive.
        pumpMessagesFor (20);
        EXPECT_EQ (rebuilds, 0) << "a change of the old model rebuilt the grid";

        // Once the grid is gone, changes of either model reach nothing (under ASan).
        grid.reset();
        add (mapping (1, 1, "paramVolume", 8));
        other.addMapping (mapping (1, 1, "paramVoice", 10), false);
        pumpMessagesFor (20);
    }
}

TEST_F (MappingsPage, AClickOnThePageOutsideTheGridClosesIt)
{
    // getComponentAt finds nothing in a component that is not visible, so the page has to be shown
    // first.
    page.setVisible (true);
    // The viewport starts at (50, 90), so this point is 10 to the right of and 10 below its
    // corner.
    EXPECT_EQ (page.getComponentAt (60, 100), &page.grid) << "a click inside the viewport reaches the grid";
    EXPECT_EQ (page.getComponentAt (10, 10), &page);

    const auto click = vh::test::mouseEventAt (page, { 10.0f, 10.0f }, {});
    page.mouseDown (click);
    EXPECT_FALSE (page.isVisible());
}
} // namespace
