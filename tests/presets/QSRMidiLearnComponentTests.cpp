// The MIDI-learn overlay: its texts, its cancel and display timer, and a
// mapping learned from a MIDI message that goes through processBlock.
#include "presets/QSRMidiLearnComponent.h"
#include "processor/SharedConstants.h"
#include "tests/processor/StateFixtures.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MidiMappingFixtures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
using namespace vh::test;

// Checks the MIDI-learn overlay, first its result texts over a table of messages, then the whole
// path from arming to a stored mapping. In the second part arm() publishes an open mapping,
// render() sends one MIDI message through processBlock, which completes the mapping and clears the
// flag, and tick() lets the overlay follow that state as the editor's timer would. A result stays
// on screen until the overlay's own timer hides it, so those checks pump messages. Cancelling
// reaches the processor through onCancel, which the fixture connects.
struct DetectedCase
{
    const char* name;
    // The signal picks the prefix: 1 gives "CC", 2 "PC" and 3 "Note"; another value leaves it
    // empty.
    int signal, number;
    const char* text;
};

void PrintTo (const DetectedCase& c, std::ostream* os) { *os << c.name; }

class DetectedText : public ::testing::TestWithParam<DetectedCase>
{};

TEST_P (DetectedText, NamesTheMessageAndItsNote)
{
    // The text is built from the mapping alone, so the overlay needs no model here.
    juce::QSRMidiLearnComponent overlay (nullptr);
    overlay.showDetected (mapping (1, GetParam().signal, "paramVolume", GetParam().number));
    EXPECT_EQ (overlay.getDisplayText(), GetParam().text);
    EXPECT_TRUE (overlay.isTimerRunning());
}

// The note name is the remainder of the number divided by 12, and the octave is the quotient minus
// 2: 60 gives 5 and 0, so C3; 127 gives 10 and 7, so G8. A note above 127 has no name, which
// leaves two spaces before "detected", as with controllers.
INSTANTIATE_TEST_SUITE_P (Messages,
                          DetectedText,
                          ::testing::Values (DetectedCase { "Controller", 1, 7, "CC #7  detected" },
                                             DetectedCase { "ProgramChange", 2, 3, "PC #3  detected" },
                                             DetectedCase { "MiddleC", 3, 60, "Note #60 (C3) detected" },
                                             DetectedCase { "Sharp", 3, 61, "Note #61 (C#3) detected" },
                                             DetectedCase { "Lowest", 3, 0, "Note #0 (C-2) detected" },
                                             DetectedCase { "Highest", 3, 127, "Note #127 (G8) detected" },
                                             DetectedCase { "NoteOutOfRange", 3, 200, "Note #200  detected" },
                                             DetectedCase { "UnknownSignal", 0, 5, " #5  detected" }),
                          [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
class LearnOverlay : public ::testing::Test
{
protected:
    LearnOverlay()
    {
        container.setSize (800, 600);
        // addChildComponent leaves the overlay hidden, unlike addAndMakeVisible, so its visibility
        // in the tests comes from the learn state.
        container.addChildComponent (overlay);
        // The overlay has no access to the processor's flag, so disarming on cancel is left to
        // this callback.
        overlay.onCancel = [this] { processor.midiLearnActive = false; };
        processor.prepareToPlay (44100.0, 64);
    }

    /** The editor's timer step. */
    void tick()
    {
        // The acquire load pairs with the release store in arm().
        overlay.followLearnState (
            processor.midiLearnActive.load (std::memory_order_acquire), processor.midiLearnMapping, container.getLocalBounds());
    }

    /** What a control's "MIDI learn..." does: the mapping first, the flag last. */
    void arm (const juce::QSRMidiMapping& m)
    {
        processor.midiLearnMapping = m;
        processor.midiLearnReplacesExisting = false;
        processor.midiLearnNoteSetsOne = false;
        // The release store publishes the three writes above it. Were the flag set first, the
        // audio thread could see it and complete a mapping that is only half written.
        processor.midiLearnActive.store (true, std::memory_order_release);
    }

    void render (const juce::MidiMessage& message)
    {
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        juce::MidiBuffer midi;
        // Sample 3 lies inside the 64-sample block that prepareToPlay announced.
        midi.addEvent (message, 3);
        processor.processBlock (buffer, midi);
    }

    // The order of these members matters: the processor is built with the folders of temp, and the
    // overlay with the processor's model. Destruction runs backwards, so the overlay goes first,
    // while its model still exists.
    TempFolder temp;
    FrameProcessor processor { temp.folders() };
    juce::Component container;
    juce::QSRMidiLearnComponent overlay { processor.midiMappingsModel.get() };
};

TEST_F (LearnOverlay, LearnsAControllerThroughProcessBlock)
{
    tick();
    EXPECT_FALSE (overlay.isVisible()) << "nothing while idle";

    // Signal 0 and number -1 leave the message open. The controller below fills them in, so the
    // stored mapping has signal 1 and number 7.
    arm (mapping (1, 0, "paramVolume", -1));
    tick();
    ASSERT_TRUE (overlay.isVisible());
    EXPECT_EQ (overlay.getBounds(), container.getLocalBounds());
    EXPECT_EQ (overlay.getDisplayText(), "Listening...");

    render (juce::MidiMessage::controllerEvent (1, 7, 100));
    // The flag is cleared inside processBlock, so a second message in a later block would not be
    // learned as well.
    EXPECT_FALSE (processor.midiLearnActive);
    tick();
    EXPECT_EQ (overlay.getDisplayText(), "CC #7  detected");
    EXPECT_TRUE (overlay.isVisible());
    ASSERT_EQ (processor.midiMappingsModel->mappings.size(), 1);
    EXPECT_EQ (*processor.midiMappingsModel->mappings[0], mapping (1, 1, "paramVolume", 7));

    // While the result shows, further steps change nothing, even when armed again.
    arm (mapping (1, 0, "paramVoice", -1));
    tick();
    EXPECT_EQ (overlay.getDisplayText(), "CC #7  detected");

    // The limit of 3000 ms leaves room for a slow machine beyond the display time.
    ASSERT_TRUE (pumpMessagesUntil ([this] { return ! overlay.isVisible(); }, 3000)) << "hidden after 1500 ms";
    EXPECT_FALSE (overlay.isTimerRunning());
    tick();
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_EQ (overlay.getDisplayText(), "Listening...") << "armed again once the result is gone";

    render (juce::MidiMessage::noteOn (2, 60, 0.5f));
    tick();
    EXPECT_EQ (overlay.getDisplayText(), "Note #60 (C3) detected");
    pumpMessagesFor (20); // the model's posted notices
}

TEST_F (LearnOverlay, CancelDisarmsAndHides)
{
    arm (mapping (1, 0, "paramVolume", -1));
    tick();
    ASSERT_TRUE (overlay.isVisible());
    overlay.resized();

    // triggerClick posts a message instead of calling the handler, so the overlay is still visible
    // until messages are pumped.
    overlay.cancelButton.triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([this] { return ! overlay.isVisible(); }));
    EXPECT_FALSE (processor.midiLearnActive);

    // The same controller that is learned in the test above, so an empty list here comes from the
    // cancel and not from an unsuitable message.
    render (juce::MidiMessage::controllerEvent (1, 7, 100));
    tick();
    EXPECT_TRUE (processor.midiMappingsModel->mappings.isEmpty()) << "nothing learned after a cancel";
    EXPECT_FALSE (overlay.isVisible());
}

TEST_F (LearnOverlay, CancelLeavesARunningDisplayTimerToHideItAgain)
{
    overlay.setVisible (true);
    overlay.showDetected (mapping (1, 1, "paramVolume", 7));
    // Calling the handler directly lets the test look at the state right after the cancel, before
    // the timer can fire. When it does fire, it hides an overlay that is already hidden and stops.
    overlay.buttonClicked (&overlay.cancelButton);
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_TRUE (overlay.isTimerRunning());
    ASSERT_TRUE (pumpMessagesUntil ([this] { return ! overlay.isTimerRunning(); }, 3000));
    EXPECT_FALSE (overlay.isVisible());
}

TEST_F (LearnOverlay, WithoutOnCancelTheNextStepShowsItAgain)
{
    // A missing callback is allowed: cancel still hides the overlay, but the flag stays set, so
    // the next step finds the processor armed and shows it again.
    overlay.onCancel = nullptr;
    arm (mapping (1, 0, "paramVolume", -1));
    tick();
    overlay.buttonClicked (&overlay.cancelButton);
    EXPECT_FALSE (overlay.isVisible());
    tick();
    EXPECT_TRUE (overlay.isVisible());
    processor.midiLearnActive = false;
}

TEST_F (LearnOverlay, PlacesCancelBelowTheMiddle)
{
    overlay.setBounds (0, 0, 1000, 800);
    // Centred across the width: (1000 - 100) / 2 = 450.
    EXPECT_EQ (overlay.cancelButton.getBounds(), juce::Rectangle<int> (450, 582, 100, 56));
    EXPECT_EQ (overlay.cancelButton.getButtonText(), "Cancel");
    EXPECT_EQ (overlay.cancelButton.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff000000));
    EXPECT_EQ (overlay.cancelButton.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffc0c0c0));
}
} // namespace
