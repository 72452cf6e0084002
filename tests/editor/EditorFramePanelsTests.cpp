// The frame's preset bar, MIDI-mapping page, MIDI-learn overlay and options
// menu as this product builds them, and the overlay driven by the frame's timer.
#include "editor/VarnholdAudioProcessorEditor.h"
#include "tests/presets/PresetMenuDescription.h"
#include "tests/processor/StateFixtures.h"
#include "tests/support/FakeServices.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MidiMappingFixtures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
using namespace vh::test;

// Builds the product's editor on a processor with temporary folders and recording services, and
// checks the panels the editor makes. MIDI enters through render and is handled by the processor;
// the overlay shows the outcome once refreshNow or the running timer has polled it. Cancelling
// goes the other way, from the overlay back to the processor's midiLearnActive flag.
class FramePanels : public ::testing::Test
{
protected:
    VarnholdAudioProcessorEditor& open()
    {
        editor = std::make_unique<VarnholdAudioProcessorEditor> (processor, processor.parameterTree);
        return *editor;
    }

    // Runs one silent stereo block of 64 samples with the message at its first sample. The call is
    // synchronous, so a learned note is ready for the next refreshNow.
    void render (const juce::MidiMessage& message)
    {
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        juce::MidiBuffer midi;
        midi.addEvent (message, 0);
        processor.processBlock (buffer, midi);
    }

    // The editor works on the processor, so it has to be destroyed while the processor still
    // exists.
    ~FramePanels() override { editor = nullptr; }

    TempFolder temp;
    FakeServices services;
    // Initialised from temp and services, so it must stay declared after both.
    FrameProcessor processor { temp.folders(), services };
    std::unique_ptr<VarnholdAudioProcessorEditor> editor;
};

TEST_F (FramePanels, ThisProductBuildsThemAllAndShowsNone)
{
    auto& e = open();
    EXPECT_EQ (e.presetBar.getParentComponent(), nullptr) << "the bar is placed nowhere";
    EXPECT_TRUE (e.presetBar.isTimerRunning()) << "its timer runs all the same";
    EXPECT_EQ (e.midiMappingsPage.getParentComponent(), &e.mainContainer);
    EXPECT_FALSE (e.midiMappingsPage.isVisible());
    EXPECT_EQ (e.midiMappingsPage.getBounds(), e.mainContainer.getBounds());
    EXPECT_EQ (e.midiLearnOverlay.getParentComponent(), &e.mainContainer);
    EXPECT_FALSE (e.midiLearnOverlay.isVisible());
    EXPECT_EQ (describe (*e.optionsMenu),
               "#Presets | Load preset...:-1 | Delete current preset...:-1 | "
               "Import presets from folder...:-1 | Open preset folder:-1");

    pumpMessagesFor (100);
    EXPECT_FALSE (e.midiLearnOverlay.isVisible());
    EXPECT_TRUE (services.menus.empty()) << "no menu opens by itself";
}

TEST_F (FramePanels, TheOptionsMenuFollowsTheSwitchesAsTheyStandWhenTheEditorIsBuilt)
{
    // Both switches must be set before open, since the menu takes its sections from them while the
    // editor is being built.
    processor.liveSetsEnabled = true;
    processor.midiMappingsEnabled = true;
    auto& e = open();
    EXPECT_EQ (describe (*e.optionsMenu).substr (0, 9), "#Presets ");
    EXPECT_NE (describe (*e.optionsMenu).find ("#Live | Load Live Set..."), std::string::npos);
    EXPECT_NE (describe (*e.optionsMenu).find ("#MIDI | Load MIDI Mappings..."), std::string::npos);
}

TEST_F (FramePanels, TheTimerShowsListeningThenTheLearnedMessage)
{
    auto& e = open();
    processor.midiLearnMapping = mapping (1, 0, "paramVolume", -1);
    // The mapping is written before the flag, and the release store makes it visible to a thread
    // that reads the flag with acquire.
    processor.midiLearnActive.store (true, std::memory_order_release);

    e.refreshNow();
    ASSERT_TRUE (e.midiLearnOverlay.isVisible());
    EXPECT_EQ (e.midiLearnOverlay.getBounds(), e.mainContainer.getBounds());
    EXPECT_EQ (e.midiLearnOverlay.getDisplayText(), "Listening...");

    render (juce::MidiMessage::noteOn (1, 61, 0.8f));
    e.refreshNow();
    EXPECT_EQ (e.midiLearnOverlay.getDisplayText(), "Note #61 (C#3) detected");
    ASSERT_TRUE (pumpMessagesUntil ([&e] { return ! e.midiLearnOverlay.isVisible(); }, 3000));
    ASSERT_EQ (processor.midiMappingsModel->mappings.size(), 1);
    // Learning fills in the armed mapping: the second value goes from 0 to 3 and the last from -1
    // to 61, the note played, while the parameter stays the same.
    EXPECT_EQ (*processor.midiMappingsModel->mappings[0], mapping (1, 3, "paramVolume", 61));
}

TEST_F (FramePanels, TheOverlaysCancelDisarmsMidiLearn)
{
    auto& e = open();
    processor.midiLearnActive.store (true, std::memory_order_release);
    e.refreshNow();
    ASSERT_TRUE (e.midiLearnOverlay.isVisible());

    e.midiLearnOverlay.buttonClicked (&e.midiLearnOverlay.cancelButton);
    EXPECT_FALSE (processor.midiLearnActive);
    EXPECT_FALSE (e.midiLearnOverlay.isVisible());
    // A second refresh matters because a flag left armed would bring the overlay back here.
    e.refreshNow();
    EXPECT_FALSE (e.midiLearnOverlay.isVisible());
}
} // namespace
