// The engine inside the product processor, with a fixture sample library:
// what each note plays, keyswitches, volume, pitch at host rates and the
// real-time rule that processBlock never allocates.
#include "processor/SamplerSound.h"
#include "processor/SamplerVoice.h"
#include "processor/SharedConstants.h"
#include "processor/VarnholdAudioProcessor.h"
#include "tests/processor/AllocationCounter.h"
#include "tests/support/MessagePump.h"
#include "tests/support/SignalMeasures.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSamples.h"

#include <gtest/gtest.h>

using namespace vh;

namespace
{
class EngineInProcessor : public ::testing::Test
{
protected:
    juce::File samples() const { return platform::sampleFolder (temp.folders(), vh::platform::ProductIdentity::thisPlugin()); }

    void build (double rate = 44100.0, int blockSize = 512)
    {
        if (frequencies.empty())
            frequencies = test::writeFixtureLibrary (SoundEngine::embeddedManifest(), samples(), 0.2);
        processor = std::make_unique<VarnholdAudioProcessor> (temp.folders());
        processor->prepareToPlay (rate, blockSize);
    }

    /** Renders `seconds` in blocks, with `notes` (note-ons on channel 1) at the start. */
    juce::AudioBuffer<float> play (const std::vector<int>& notes, double seconds, int blockSize = 512)
    {
        const auto total = (int) (seconds * processor->sampleRate);
        juce::AudioBuffer<float> out (2, total);
        juce::AudioBuffer<float> block (2, blockSize);

        for (int start = 0; start < total; start += blockSize)
        {
            const auto n = juce::jmin (blockSize, total - start);
            juce::MidiBuffer midi;
            if (start == 0)
                for (auto note : notes)
                    midi.addEvent (juce::MidiMessage::noteOn (1, note, 1.0f), 0);

            block.setSize (2, n, false, false, true);
            block.clear();
            processor->processBlock (block, midi);
            for (int c = 0; c < 2; ++c)
                out.copyFrom (c, start, block, c, 0, n);
        }
        return out;
    }

    /** The pitch between `from` and `to` (default: up to the end). */
    static double frequencyOf (const juce::AudioBuffer<float>& audio, double rate, int from = 1024, int to = -1)
    {
        if (to < 0)
            to = audio.getNumSamples() - 256;
        return test::zeroCrossingFrequency (audio.getReadPointer (0, from), to - from, rate);
    }

    juce::String voiceText() { return processor->parameterTree.getParameter (IDs::paramVoice.toString())->getCurrentValueAsText(); }

    test::TempFolder temp;
    std::map<std::pair<int, int>, double> frequencies;
    std::unique_ptr<VarnholdAudioProcessor> processor;
};

struct NoteCase
{
    const char* name;
    std::vector<int> notes;
    int soundingNote, soundingVoice; // voice -1: the reactions
    const char* voiceAfterwards;
};

class NotePlays : public EngineInProcessor, public ::testing::WithParamInterface<NoteCase>
{
};

TEST_P (NotePlays, TheSoundOfTheSelectedVoice)
{
    const auto& c = GetParam();
    build();
    const auto audio = play (c.notes, 0.15);

    const auto expected = frequencies.at ({ c.soundingNote, c.soundingVoice });
    EXPECT_NEAR (frequencyOf (audio, 44100.0), expected, 3.0);
    EXPECT_EQ (audio.getMagnitude (0, 0, audio.getNumSamples()), audio.getMagnitude (1, 0, audio.getNumSamples()));

    // A few hand-over periods, and longer while the hand-over is still due.
    test::pumpMessagesFor (3 * KeyswitchHandOver::intervalMs);
    test::pumpMessagesUntil ([&] { return voiceText() == c.voiceAfterwards; }, 2000);
    EXPECT_EQ (voiceText(), c.voiceAfterwards);
}

INSTANTIATE_TEST_SUITE_P (EngineInProcessor, NotePlays,
                          ::testing::Values (NoteCase { "FirstPadPlaysVoice1", { 36 }, 36, 0, "Voice 1" },
                                             NoteCase { "LastInstrumentPad", { 51 }, 51, 0, "Voice 1" },
                                             NoteCase { "FirstReaction", { 52 }, 52, -1, "Voice 1" },
                                             NoteCase { "LastReaction", { 55 }, 55, -1, "Voice 1" },
                                             NoteCase { "KeyswitchInTheSameBlock", { 13, 36 }, 36, 1, "Voice 2" },
                                             NoteCase { "LastKeyswitchWins", { 12, 14, 40 }, 40, 2, "Voice 3" },
                                             NoteCase { "ReactionsWhateverTheVoice", { 14, 53 }, 53, -1, "Voice 3" }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (EngineInProcessor, AVoiceChangeLetsSoundingNotesRingAndMovesTheNextNote)
{
    build();
    play ({ 36 }, 0.05);
    ASSERT_TRUE (processor->engine.voiceSamplers[0].getVoice (0)->isVoiceActive());

    processor->parameterTree.getParameter (IDs::paramVoice.toString())->setValueNotifyingHost (0.5f); // "Voice 2"
    EXPECT_EQ (processor->engine.currentVoice.load(), 1);
    EXPECT_TRUE (processor->engine.voiceSamplers[0].getVoice (0)->isVoiceActive());

    const auto audio = play ({ 36 }, 0.3);
    EXPECT_FALSE (processor->engine.voiceSamplers[0].getVoice (0)->isVoiceActive()) << "played to its end";
    EXPECT_NEAR (frequencyOf (audio, 44100.0, 6800, 8700), frequencies.at ({ 36, 1 }), 3.0) << "once the first note has ended";
}

TEST_F (EngineInProcessor, VolumeAutomationReachesEveryVoice)
{
    build();
    auto* volume = processor->parameterTree.getParameter (IDs::paramVolume.toString());

    for (const auto& [db, gain] : { std::pair { -60.0f, 0.001f }, std::pair { 12.0f, 3.9810717f }, std::pair { 0.0f, 1.0f } })
    {
        volume->setValueNotifyingHost (volume->convertTo0to1 (db));
        EXPECT_FLOAT_EQ (processor->engine.volumeDb.load(), db);
        auto* voice = dynamic_cast<SamplerVoice*> (processor->engine.reactionSampler.getVoice (9));
        EXPECT_NEAR (voice->gain.load(), gain, gain * 1.0e-5f) << db;
    }
}

class PitchAtHostRate : public EngineInProcessor, public ::testing::WithParamInterface<double>
{
};

TEST_P (PitchAtHostRate, ARecorded1kHzTonePlaysAt1kHz)
{
    const auto rate = GetParam();
    frequencies = test::writeFixtureLibrary (SoundEngine::embeddedManifest(), samples(), 0.05);
    for (int v = 1; v <= 3; ++v)
        test::writeSineWav (samples().getChildFile ("varnhold/1_ClassicKick_voice1_var" + juce::String (v) + "_1.wav"), 1000.0, 44100, 44100.0);

    build (rate);
    EXPECT_EQ (processor->engine.getConvertedSampleRate(), rate);
    const auto audio = play ({ 36 }, 0.5);
    EXPECT_NEAR (frequencyOf (audio, rate, (int) rate / 20), 1000.0, 2.0);
}

INSTANTIATE_TEST_SUITE_P (EngineInProcessor, PitchAtHostRate, ::testing::Values (44100.0, 48000.0, 96000.0));

TEST_F (EngineInProcessor, ARateChangeConvertsAgainFromTheRecordings)
{
    build (96000.0);
    processor->prepareToPlay (44100.0, 512);
    EXPECT_EQ (processor->engine.getConvertedSampleRate(), 44100.0);
    const auto audio = play ({ 37 }, 0.15);
    EXPECT_NEAR (frequencyOf (audio, 44100.0), frequencies.at ({ 37, 0 }), 3.0);
}

TEST (ScopedAllocationCount, SeesAllocationsOnItsThread)
{
    test::ScopedAllocationCount count;
    auto* p = new int (3);
    void* q = std::malloc (16);
    const auto seen = count.count();
    delete p;
    std::free (q);
    EXPECT_GE (seen, 2u);
}

TEST_F (EngineInProcessor, ProcessBlockNeverAllocates)
{
    build (44100.0, 256);

    // Every pad, repeated notes (chokes), other channels, note-offs, the
    // three keyswitches and pad presses posted through the keyboard state.
    std::vector<juce::MidiBuffer> blocks (120);
    for (size_t b = 0; b < blocks.size(); ++b)
    {
        auto& midi = blocks[b];
        const auto i = (int) b;
        midi.addEvent (juce::MidiMessage::noteOn (1, 36 + i % 20, 1.0f), i % 7 * 30);
        midi.addEvent (juce::MidiMessage::noteOn (1 + i % 3, 36 + (i * 7) % 20, 0.8f), 100);
        midi.addEvent (juce::MidiMessage::noteOff (1, 36 + (i + 5) % 20), 150);
        if (i % 9 == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 12 + (i / 9) % 3, 1.0f), 10);
        if (i % 4 == 0)
            midi.addEvent (juce::MidiMessage::noteOn (2, 52 + i % 4, 1.0f), 200);
        midi.ensureSize (4096);
    }

    juce::AudioBuffer<float> buffer (2, 256);
    std::size_t allocations = 0;
    int voicesSeen = 0;

    for (size_t b = 0; b < blocks.size(); ++b)
    {
        if (b % 10 == 5)
            processor->keyboardState.noteOn (1, 36 + (int) b % 20, 1.0f);

        buffer.clear();
        {
            test::ScopedAllocationCount count;
            processor->processBlock (buffer, blocks[b]);
            allocations += count.count();
        }

        for (int i = 0; i < 10; ++i)
            voicesSeen = juce::jmax (voicesSeen, processor->engine.reactionSampler.getVoice (i)->isVoiceActive() ? i + 1 : 0);
    }

    EXPECT_EQ (allocations, 0u);
    EXPECT_GT (voicesSeen, 1) << "notes overlapped";
    EXPECT_GT (buffer.getMagnitude (0, 256), 0.0f);
}
} // namespace
