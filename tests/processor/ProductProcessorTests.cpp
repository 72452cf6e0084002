// The product processor: its two parameters, the keyswitches and the block order.
#include "processor/SharedConstants.h"
#include "processor/VarnholdAudioProcessor.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
// Drives the processor through whole blocks and then lets the message thread run, because a
// keyswitch found in a block reaches the "Voice" parameter later, not during processBlock. The
// folder comes before the processor so that it is destroyed after it.
class ProductProcessor : public ::testing::Test
{
protected:
    juce::RangedAudioParameter& parameter (const juce::Identifier& id)
    {
        // getParameter returns null for an unknown ID and the result is dereferenced at once, so
        // pass IDs that the tree really has.
        return *processor.parameterTree.getParameter (id.toString());
    }

    // Reads the parameter itself, not the state tree, which JUCE brings up to date later on a
    // timer.
    juce::String voiceText() { return parameter (IDs::paramVoice).getCurrentValueAsText(); }

    // The audio is silent and thrown away; what counts is the effect of the MIDI. The buffer is
    // taken by reference so that a test can look at what the block left in it.
    void process (juce::MidiBuffer& midi, int numSamples = 64)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        buffer.clear();
        processor.processBlock (buffer, midi);
    }

    /** Lets the message thread take over what the audio thread handed it:
        until "Voice" reads `expected`, or a few hand-over periods when it
        already does (a wrong change would show within them). */
    void runMessageThread (const juce::String& expected)
    {
        vh::test::pumpMessagesFor (3 * vh::KeyswitchHandOver::intervalMs);
        // The two seconds are an upper limit for slow machines. Nothing is asserted here, so the
        // caller has to check the outcome itself.
        vh::test::pumpMessagesUntil ([&] { return voiceText() == expected; }, 2000);
    }

    vh::test::TempFolder temp;
    VarnholdAudioProcessor processor { temp.folders() };
};

TEST_F (ProductProcessor, VolumeParameterRangeTextAndDefault)
{
    auto* volume = dynamic_cast<juce::AudioParameterFloat*> (&parameter (IDs::paramVolume));
    // An assertion rather than an expectation, because the lines below dereference the pointer.
    ASSERT_NE (volume, nullptr);
    EXPECT_EQ (volume->getName (64), "Volume");
    EXPECT_EQ (volume->getLabel(), "dB");
    EXPECT_FLOAT_EQ (volume->range.start, -60.0f);
    EXPECT_FLOAT_EQ (volume->range.end, 12.0f);
    EXPECT_FLOAT_EQ (volume->range.interval, 0.1f);
    // Skew 1 without symmetry makes the range linear, so 0 dB sits at (0 + 60) / 72, about 0.833,
    // of the normalised range. A change here would shift the meaning of automation that hosts have
    // stored in normalised form.
    EXPECT_FLOAT_EQ (volume->range.skew, 1.0f);
    EXPECT_FALSE (volume->range.symmetricSkew);
    EXPECT_FLOAT_EQ (volume->get(), 0.0f);
    // One decimal and no unit: the "dB" comes from the label.
    EXPECT_EQ (volume->getCurrentValueAsText(), "0.0");
    EXPECT_TRUE (volume->isAutomatable());
    EXPECT_EQ (volume->getVersionHint(), 1);
}

TEST_F (ProductProcessor, VoiceParameterChoicesAndDefault)
{
    auto* voice = dynamic_cast<juce::AudioParameterChoice*> (&parameter (IDs::paramVoice));
    ASSERT_NE (voice, nullptr);
    EXPECT_EQ (voice->getName (64), "Voice");
    // The order matters as much as the words, since the index is what the parameter stores. "Voice
    // 1" has index 0, and the sequence tests below rely on the number in the text being one above
    // the index.
    EXPECT_EQ (voice->choices, (juce::StringArray { "Voice 1", "Voice 2", "Voice 3" }));
    EXPECT_EQ (voice->getIndex(), 0);
    EXPECT_EQ (voice->getLabel(), "");
    EXPECT_EQ (voice->getVersionHint(), 1);
}

TEST_F (ProductProcessor, StateTreeIsNamedAfterTheProductWithOneNodePerParameter)
{
    const auto& state = processor.parameterTree.state;
    EXPECT_EQ (state.getType(), IDs::varnhold);
    // The tree keeps a child node for each parameter and marks it with an "id" property, so the
    // nodes are looked up by that and not by their type.
    EXPECT_TRUE (state.getChildWithProperty ("id", IDs::paramVolume.toString()).isValid());
    EXPECT_TRUE (state.getChildWithProperty ("id", IDs::paramVoice.toString()).isValid());
    EXPECT_EQ (processor.getPresetTag(), "varnhold");
}

// One block's worth of messages and the text "Voice" has to show afterwards, starting from "Voice
// 1".
struct KeyswitchCase
{
    const char* name;
    std::vector<juce::MidiMessage> messages;
    const char* expectedVoice;
};

void PrintTo (const KeyswitchCase& c, std::ostream* os) { *os << c.name; }

class Keyswitches : public ProductProcessor, public ::testing::WithParamInterface<KeyswitchCase>
{};

TEST_P (Keyswitches, SelectTheVoiceOnTheMessageThread)
{
    juce::MidiBuffer midi;
    int position = 0;
    // Each message goes one sample after the previous one, which gives the table's order a meaning
    // in time: in "LastOfTheBlockWins" note 12 is at sample 0 and note 14 at sample 1, so Voice 3
    // results.
    for (const auto& message : GetParam().messages)
        midi.addEvent (message, position++);

    process (midi);
    runMessageThread (GetParam().expectedVoice);
    EXPECT_EQ (voiceText(), GetParam().expectedVoice);
}

// Notes 12, 13 and 14 stand for Voice 1, 2 and 3, and 11 and 15 test the edges just outside. A
// note-on with velocity 0 counts as a note-off in MIDI. The casts to uint8 choose the overload
// that takes a velocity of 0 to 127 instead of the one with a float from 0 to 1.
INSTANTIATE_TEST_SUITE_P (
    Table,
    Keyswitches,
    ::testing::Values (
        KeyswitchCase { "Note13SelectsVoice2", { juce::MidiMessage::noteOn (1, 13, (juce::uint8) 100) }, "Voice 2" },
        KeyswitchCase { "AnyChannel", { juce::MidiMessage::noteOn (16, 14, (juce::uint8) 1) }, "Voice 3" },
        KeyswitchCase { "VelocityZeroIsNoKeyswitch", { juce::MidiMessage::noteOn (1, 13, (juce::uint8) 0) }, "Voice 1" },
        KeyswitchCase { "NoteOffIsNoKeyswitch", { juce::MidiMessage::noteOff (1, 13) }, "Voice 1" },
        KeyswitchCase { "Note12KeepsVoice1", { juce::MidiMessage::noteOn (1, 12, (juce::uint8) 100) }, "Voice 1" },
        KeyswitchCase {
            "LastOfTheBlockWins",
            { juce::MidiMessage::noteOn (1, 12, (juce::uint8) 100), juce::MidiMessage::noteOn (1, 14, (juce::uint8) 100) },
            "Voice 3" },
        KeyswitchCase {
            "NeighbouringNotesAreNoKeyswitches",
            { juce::MidiMessage::noteOn (1, 11, (juce::uint8) 100), juce::MidiMessage::noteOn (1, 15, (juce::uint8) 100) },
            "Voice 1" }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (ProductProcessor, LastKeyswitchBeforeTheMessageThreadRunsWins)
{
    // Two blocks run with no message handling between them, so note 13 arrives while 14 is still
    // waiting and has to replace it. Had the first one been kept, the text would read "Voice 3".
    for (auto note : { 14, 13 })
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
        process (midi);
    }

    runMessageThread ("Voice 2");
    EXPECT_EQ (voiceText(), "Voice 2");
}

// One step of a keyswitch sequence: a keyswitch note, or "Voice" set by the
// host or the user (through the parameter, as both do), and the voice it leaves.
struct VoiceStep
{
    int keyswitchNote; // 0: the parameter is set instead
    // The index from 0, so 2 means "Voice 3". It has no effect in a keyswitch step.
    int parameterVoice;
    const char* voiceAfterwards;
};

struct VoiceSequenceCase
{
    const char* name;
    std::vector<VoiceStep> steps;
};

void PrintTo (const VoiceSequenceCase& c, std::ostream* os) { *os << c.name; }

class VoiceSequences : public ProductProcessor, public ::testing::WithParamInterface<VoiceSequenceCase>
{};

TEST_P (VoiceSequences, EndOnTheVoiceOfTheirLastStep)
{
    for (const auto& step : GetParam().steps)
    {
        // Note 0 serves as the mark for a parameter step, so a sequence cannot use MIDI note 0 as
        // a keyswitch.
        if (step.keyswitchNote != 0)
        {
            juce::MidiBuffer midi;
            midi.addEvent (juce::MidiMessage::noteOn (1, step.keyswitchNote, (juce::uint8) 100), 0);
            process (midi);
        }
        else
        {
            auto& voice = parameter (IDs::paramVoice);
            // The parameter takes normalised values: with three choices index 1 becomes 0.5 and
            // index 2 becomes 1.0.
            voice.setValueNotifyingHost (voice.convertTo0to1 ((float) step.parameterVoice));
        }

        // Also long enough for a delivered keyswitch to come back, were it still pending.
        runMessageThread (step.voiceAfterwards);
        EXPECT_EQ (voiceText(), step.voiceAfterwards);
        // The engine counts voices from 0, so "Voice 3" has to leave it at 2. Checking after every
        // step shows that it follows both ways of changing the voice.
        EXPECT_EQ (processor.engine.currentVoice.load(), voiceText().getTrailingIntValue() - 1);
    }
}

// In the third sequence note 14 selects Voice 3 and the parameter then goes to Voice 1 and Voice
// 2. If the delivered note were handed over again during the waits, Voice 3 would come back and
// the step would fail.
INSTANTIATE_TEST_SUITE_P (
    Table,
    VoiceSequences,
    ::testing::Values (VoiceSequenceCase { "Note12BringsBackVoice1FromVoice3", { { 14, 0, "Voice 3" }, { 12, 0, "Voice 1" } } },
                       VoiceSequenceCase { "Note12BringsBackVoice1FromVoice2", { { 13, 0, "Voice 2" }, { 12, 0, "Voice 1" } } },
                       VoiceSequenceCase { "AChangeOfVoiceAfterADeliveredKeyswitchStays",
                                           { { 14, 0, "Voice 3" }, { 0, 0, "Voice 1" }, { 0, 1, "Voice 2" } } },
                       VoiceSequenceCase { "AKeyswitchAfterAChangeOfVoiceWins", { { 0, 2, "Voice 3" }, { 13, 0, "Voice 2" } } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (ProductProcessor, KeyswitchGoesThroughTheUndoManager)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 14, (juce::uint8) 100), 0);
    process (midi);
    runMessageThread ("Voice 3");
    ASSERT_EQ (voiceText(), "Voice 3");

    processor.parameterTree.copyState(); // the tree takes the change, and the undo manager with it
    // Undo restores the old value in the tree, and the tree passes it on to the parameter in the
    // same call, so no further message handling is needed before the check.
    processor.undoManager.undo();
    EXPECT_EQ (voiceText(), "Voice 1");
}

TEST_F (ProductProcessor, AKeyswitchTellsTheHostTheVoiceWithoutAGesture)
{
    // What the host hears of "Voice": changes, and gestures (which hosts record as touches).
    struct HostSide : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float newValue) override { values.push_back (newValue); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gestures; }

        std::vector<float> values;
        int gestures = 0;
    } host;
    processor.addListener (&host);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 14, (juce::uint8) 100), 0);
    process (midi);
    runMessageThread ("Voice 3");
    // The listener is a local object that dies before the fixture's processor, so it has to be
    // taken off the list before the test returns.
    processor.removeListener (&host);

    // Exactly one change, in normalised form: index 2 of 0 to 2 is 1.0. A repeated notification
    // would add a second entry and fail.
    EXPECT_EQ (host.values, std::vector<float> { 1.0f });
    EXPECT_EQ (host.gestures, 0);
}

TEST_F (ProductProcessor, SendsNoMidiToTheHost)
{
    juce::MidiBuffer midi;
    // An ordinary note and a keyswitch, so the block has to remove both kinds and not just the
    // notes it uses for switching.
    midi.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 100), 0);
    midi.addEvent (juce::MidiMessage::noteOn (1, 13, (juce::uint8) 100), 1);
    process (midi);
    EXPECT_TRUE (midi.isEmpty());
}

TEST_F (ProductProcessor, PadNotesPostedToTheKeyboardStateReachTheBlock)
{
    // The block's own MIDI buffer is empty, so the change to Voice 3 can come only from this note,
    // queued in the keyboard state until the block collects it.
    processor.keyboardState.noteOn (1, 14, 1.0f);
    juce::MidiBuffer midi;
    process (midi);
    runMessageThread ("Voice 3");
    EXPECT_EQ (voiceText(), "Voice 3");
}

TEST_F (ProductProcessor, MonoInputStaysOnChannelZeroAndChannelOneStartsCleared)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::mono());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    ASSERT_TRUE (processor.setBusesLayout (layout));
    // Comes after the layout is set, so that the processor is prepared for one input and two
    // outputs.
    processor.prepareToPlay (44100.0, 64);

    juce::AudioBuffer<float> buffer (2, 64);
    for (int i = 0; i < 64; ++i)
    {
        // The input is silent and no notes are played, so whatever is heard in channel 1
        // afterwards is the 0.9 left there before the call.
        buffer.setSample (0, i, 0.0f);
        buffer.setSample (1, i, 0.9f); // whatever the host left there
    }

    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    EXPECT_EQ (buffer.getMagnitude (1, 0, 64), 0.0f);
}
} // namespace
