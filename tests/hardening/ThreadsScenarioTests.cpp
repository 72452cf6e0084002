// The processor driven from every thread a host and a user bring at once:
// the audio thread rendering and playing keyswitches, a host thread saving
// and restoring the state, another automating "Volume" and "Voice", and the
// message thread running the keyswitch hand-over, the parameter tree's timer,
// the pads and the editor. Run under ThreadSanitizer it shows races; in every
// build it checks that the last keyswitch is not lost.
#include "tests/hardening/ProcessorActors.h"
#include "tests/hardening/ThreadScenario.h"
#include "tests/hardening/VoiceProbe.h"
#include "tests/support/SampleLibrary.h"

#include "processor/SharedConstants.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
using namespace vh::test;

class ThreadsScenario : public ::testing::Test
{
protected:
    ThreadsScenario() { processor.prepareToPlay (48000.0, 512); }

    TempFolder temp;
    SampleLibrary library { temp, 0.05 };
    VarnholdAudioProcessor processor { temp.folders() };
};

TEST_F (ThreadsScenario, RenderStateAutomationAndEditorTogetherEndConsistent)
{
    AudioThreadActor::Options notesOnly;
    notesOnly.playKeyswitches = false;
    AudioThreadActor audio { processor, 3, notesOnly };
    StateHostActor host { processor, 5, true };
    AutomationActor automation { processor, 7, { IDs::paramVolume.toString(), IDs::paramVoice.toString() } };
    PadPressActor pads { processor, 9 };
    EditorActor editor { processor, 11 };
    VoiceButtonsActor voiceButtons { processor, 13 };

    ThreadScenario::runPhase ({ &audio, &host, &automation, &pads, &editor, &voiceButtons }, 1500);
    EXPECT_GT (audio.blocksRendered(), 0);

    vh::test::pumpMessagesFor (50);
    expectVoiceSelectedEverywhere (processor, parameterVoice (processor));
}

// The window opened and closed again and again while a host thread restores
// the state and another automates "Voice": each new board takes its first
// voice while the host may be replacing the parameter tree's state.
TEST_F (ThreadsScenario, EditorOpensAndClosesWhileTheHostRestoresAndAutomatesVoice)
{
    AudioThreadActor::Options notesOnly;
    notesOnly.playKeyswitches = false;
    AudioThreadActor audio { processor, 53, notesOnly };
    StateHostActor host { processor, 59, true };
    AutomationActor automation { processor, 61, { IDs::paramVoice.toString() } };
    EditorActor editor { processor, 67, true };

    ThreadScenario::runPhase ({ &audio, &host, &automation, &editor }, 2000);
    EXPECT_GE (editor.timesOpened(), 2) << "the window was never reopened";

    vh::test::pumpMessagesFor (50);
    expectVoiceSelectedEverywhere (processor, parameterVoice (processor));
}

// The keyswitch hand-over sets "Voice" on the message thread while a host
// thread saves and restores the state and others automate and press voice
// buttons: the last keyswitch still ends up in the parameter, the saved state
// and the engine.
TEST_F (ThreadsScenario, LastKeyswitchWinsAfterConcurrentStateAndAutomation)
{
    const auto volume = IDs::paramVolume.toString();
    const auto voice = IDs::paramVoice.toString();

    for (juce::int64 round = 1; round <= 3; ++round)
    {
        SCOPED_TRACE ("round " + std::to_string (round));

        // Everything at once, Voice changed from every side.
        {
            AudioThreadActor audio { processor, round * 11, {} };
            StateHostActor host { processor, round * 13, true };
            AutomationActor automation { processor, round * 17, { volume, voice } };
            PadPressActor pads { processor, round * 19 };
            EditorActor editor { processor, round * 23 };
            VoiceButtonsActor voiceButtons { processor, round * 47 };

            ThreadScenario::runPhase ({ &audio, &host, &automation, &pads, &editor, &voiceButtons }, 700);
            EXPECT_GT (audio.blocksRendered(), 0);
        }

        // Only keyswitches change Voice now; saves and Volume go on.
        AudioThreadActor::Options keyswitchesOnly;
        keyswitchesOnly.finishWithKeyswitch = true;
        AudioThreadActor audio { processor, round * 29, keyswitchesOnly };
        StateHostActor saver { processor, round * 31, false };
        AutomationActor automation { processor, round * 37, { volume } };
        PadPressActor pads { processor, round * 41 };
        EditorActor editor { processor, round * 43 };

        ThreadScenario::runPhase ({ &audio, &saver, &automation, &pads, &editor }, 300);

        const auto expected = audio.lastKeyswitchVoice();
        ASSERT_GE (expected, 0);
        pumpMessagesUntil ([&] { return parameterVoice (processor) == expected; }, 1000);
        expectVoiceSelectedEverywhere (processor, expected);
    }
}

// A keyswitch must win even when the host has just automated Voice and the
// parameter tree has not yet caught up with that automation.
TEST_F (ThreadsScenario, KeyswitchWinsOverAutomationTheTreeHasNotFlushedYet)
{
    auto& voice = *processor.parameterTree.getParameter (IDs::paramVoice.toString());
    const auto select = [&voice] (int index) {
        voice.beginChangeGesture();
        voice.setValueNotifyingHost (voice.convertTo0to1 ((float) index));
        voice.endChangeGesture();
    };

    // The timer of the parameter tree may flush in between now and then; a
    // few rounds make sure the unflushed case comes up.
    for (int round = 0; round < 5; ++round)
    {
        SCOPED_TRACE ("round " + std::to_string (round));

        select (1);
        processor.parameterTree.copyState(); // the tree now holds "Voice 2"
        select (0);                          // automation; the tree still says "Voice 2"

        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 13, (juce::uint8) 100), 0);
        processor.processBlock (buffer, midi);

        pumpMessagesUntil ([&] { return parameterVoice (processor) == 1; }, 2000);
        expectVoiceSelectedEverywhere (processor, 1);
    }
}
} // namespace
