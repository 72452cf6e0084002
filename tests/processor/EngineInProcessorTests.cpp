// The engine inside the product processor, with a fixture sample library:
// what each note plays, keyswitches, volume, pitch at host rates, notes
// beside SysEx and the real-time rule that processBlock never allocates.
#include "fixtures/SampleLibraryWriter.h"
#include "fixtures/WavWriter.h"
#include "processor/ManifestWalker.h"
#include "processor/SamplerSound.h"
#include "processor/SamplerVoice.h"
#include "processor/SharedConstants.h"
#include "processor/VarnholdAudioProcessor.h"
#include "tests/processor/AllocationCounter.h"
#include "tests/support/MessagePump.h"
#include "tests/support/SignalMeasures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

using namespace vh;

namespace
{
// Each test calls build() before play(), since the processor exists only from then on. Successive
// play() calls go on with the same processor, so notes of an earlier call may still sound in a
// later one.
class EngineInProcessor : public ::testing::Test
{
protected:
    juce::File samples() const { return platform::sampleFolder (temp.folders(), vh::platform::ProductIdentity::thisPlugin()); }

    void build (double rate = 44100.0, int blockSize = 512)
    {
        // A test that has filled `frequencies` itself keeps its own library, as PitchAtHostRate
        // does. Otherwise each sound written here lasts 0.2 s, a length that the time windows of
        // the tests below rely on.
        if (frequencies.empty())
            frequencies = vh::fixtures::writeFixtureLibrary (SoundEngine::embeddedManifest(), samples(), 0.2);
        processor = std::make_unique<VarnholdAudioProcessor> (temp.folders());
        processor->prepareToPlay (rate, blockSize);
    }

    /** Renders `seconds` in blocks, with `notes` (note-ons on channel 1) at
        the start, after the events of `firstBlock`. */
    juce::AudioBuffer<float> play (const std::vector<int>& notes,
                                   double seconds,
                                   int blockSize = 512,
                                   const juce::MidiBuffer& firstBlock = {})
    {
        // At 44.1 kHz, 0.15 s is 6615 samples: twelve blocks of 512 and a last one of 471.
        const auto total = (int) (seconds * processor->sampleRate);
        juce::AudioBuffer<float> out (2, total);
        juce::AudioBuffer<float> block (2, blockSize);

        for (int start = 0; start < total; start += blockSize)
        {
            const auto n = juce::jmin (blockSize, total - start);
            juce::MidiBuffer midi;
            if (start == 0)
            {
                // These go in first because a MidiBuffer keeps events of the same sample in the
                // order they were added. A keyswitch in `firstBlock` at sample 0 therefore comes
                // before the notes. The -1 takes all events to the end.
                midi.addEvents (firstBlock, 0, -1, 0);
                for (auto note : notes)
                    midi.addEvent (juce::MidiMessage::noteOn (1, note, 1.0f), 0);
            }

            block.setSize (2, n, false, false, true);
            // The processor takes the buffer as host input too, so without this the output of the
            // last block would be fed back in.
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
        // By default the first 1024 and the last 256 samples stay out of the measurement.
        if (to < 0)
            to = audio.getNumSamples() - 256;
        return test::zeroCrossingFrequency (audio.getReadPointer (0, from), to - from, rate);
    }

    // Reads the parameter as the host sees it, not the engine's own voice, which can change
    // earlier: a keyswitch reaches the parameter only through the hand-over.
    juce::String voiceText()
    {
        return processor->parameterTree.getParameter (IDs::paramVoice.toString())->getCurrentValueAsText();
    }

    // Declared before the processor and so destroyed after it, which keeps the folder object alive
    // for as long as the processor.
    test::TempFolder temp;
    std::map<std::pair<int, int>, double> frequencies;
    std::unique_ptr<VarnholdAudioProcessor> processor;
};

// `soundingNote` and `soundingVoice` together are the key into `frequencies`, with voices counted
// from 0, while `voiceAfterwards` is the parameter's text, which counts from 1.
struct NoteCase
{
    const char* name;
    std::vector<int> notes;
    int soundingNote, soundingVoice; // voice -1: the reactions
    const char* voiceAfterwards;
};

void PrintTo (const NoteCase& c, std::ostream* os) { *os << c.name; }

class NotePlays : public EngineInProcessor, public ::testing::WithParamInterface<NoteCase>
{};

TEST_P (NotePlays, TheSoundOfTheSelectedVoice)
{
    const auto& c = GetParam();
    build();
    // Shorter than the 0.2 s of a sound, so the tone fills the whole measured stretch.
    const auto audio = play (c.notes, 0.15);

    const auto expected = frequencies.at ({ c.soundingNote, c.soundingVoice });
    EXPECT_NEAR (frequencyOf (audio, 44100.0), expected, 3.0);
    EXPECT_EQ (audio.getMagnitude (0, 0, audio.getNumSamples()), audio.getMagnitude (1, 0, audio.getNumSamples()));

    // A few hand-over periods, and longer while the hand-over is still due.
    test::pumpMessagesFor (3 * KeyswitchHandOver::intervalMs);
    // Rows without a keyswitch already show "Voice 1", so this wait ends at once for them. The
    // fixed wait before it is what gives a wrong change time to appear.
    test::pumpMessagesUntil ([&] { return voiceText() == c.voiceAfterwards; }, 2000);
    EXPECT_EQ (voiceText(), c.voiceAfterwards);
}

// Notes 12, 13 and 14 select voices 0, 1 and 2. All notes of a row fall on sample 0, so their
// order in the list decides: in { 12, 14, 40 } the 14 comes last before the pad, and 40 plays with
// voice 2.
INSTANTIATE_TEST_SUITE_P (EngineInProcessor,
                          NotePlays,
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
    // No block is processed between the parameter change and this check, so the engine must take
    // the new voice within the call itself.
    EXPECT_EQ (processor->engine.currentVoice.load(), 1);
    EXPECT_TRUE (processor->engine.voiceSamplers[0].getVoice (0)->isVoiceActive());

    // The first note has played 2205 of its 8820 samples, so it ends about 6615 samples into this
    // call. The new note ends at 8820. The window from 6800 to 8700 below therefore holds the new
    // note alone.
    const auto audio = play ({ 36 }, 0.3);
    EXPECT_FALSE (processor->engine.voiceSamplers[0].getVoice (0)->isVoiceActive()) << "played to its end";
    EXPECT_NEAR (frequencyOf (audio, 44100.0, 6800, 8700), frequencies.at ({ 36, 1 }), 3.0) << "once the first note has ended";
}

TEST_F (EngineInProcessor, VolumeAutomationReachesEveryVoice)
{
    build();
    auto* volume = processor->parameterTree.getParameter (IDs::paramVolume.toString());

    // The gains are 10^(dB / 20): -60 dB gives 0.001 and 12 dB gives about 3.98.
    for (const auto& [db, gain] : { std::pair { -60.0f, 0.001f }, std::pair { 12.0f, 3.9810717f }, std::pair { 0.0f, 1.0f } })
    {
        volume->setValueNotifyingHost (volume->convertTo0to1 (db));
        EXPECT_FLOAT_EQ (processor->engine.volumeDb.load(), db);
        // No note has been played in this test, so the gain must reach voices that are idle, not
        // just sounding ones.
        auto* voice = dynamic_cast<SamplerVoice*> (processor->engine.reactionSampler.getVoice (9));
        // The tolerance scales with the gain, since the values lie more than three powers of ten
        // apart.
        EXPECT_NEAR (voice->gain.load(), gain, gain * 1.0e-5f) << db;
    }
}

struct PitchCase
{
    int note, voice; // voice ManifestEntry::reaction for a reaction
    double rate;
};

// These rows have no name, so the test names only carry an index and this text tells which note
// and rate failed.
void PrintTo (const PitchCase& c, std::ostream* os) { *os << "note " << c.note << " at " << c.rate << " Hz"; }

class PitchAtHostRate : public EngineInProcessor, public ::testing::WithParamInterface<PitchCase>
{};

TEST_P (PitchAtHostRate, ARecorded1kHzTonePlaysAt1kHz)
{
    const auto& c = GetParam();
    // Filling `frequencies` here keeps build() from writing the library again over the tones put
    // in place below. The files must be replaced before build(), which creates and prepares the
    // processor.
    frequencies = vh::fixtures::writeFixtureLibrary (SoundEngine::embeddedManifest(), samples(), 0.05);

    // Every variation of the sound becomes one second of 1 kHz recorded at 44.1 kHz.
    int written = 0;
    walkManifest (SoundEngine::embeddedManifest(), [&] (const ManifestEntry& entry) {
        // All variations are replaced, so it does not matter which one the engine picks for the
        // note.
        if (entry.midiNote == c.note && entry.voice == c.voice)
            for (const auto& path : entry.samplePaths)
                written += vh::fixtures::writeSineWav (samples().getChildFile (path), 1000.0, 44100, 44100.0) ? 1 : 0;
    });
    // A row whose note and voice match no manifest entry stops here instead of measuring an
    // ordinary fixture sound.
    ASSERT_GT (written, 0);

    build (c.rate);
    EXPECT_EQ (processor->engine.getConvertedSampleRate(), c.rate);
    const auto audio = play ({ c.note }, 0.5);
    // Skips the first 50 ms, 2400 samples at 48 kHz. A 44.1 kHz recording played without
    // conversion would sound at about 1088 Hz at 48 kHz and 2177 Hz at 96 kHz, far outside the
    // tolerance.
    EXPECT_NEAR (frequencyOf (audio, c.rate, (int) c.rate / 20), 1000.0, 2.0);
}

INSTANTIATE_TEST_SUITE_P (EngineInProcessor,
                          PitchAtHostRate,
                          ::testing::Values (PitchCase { 36, 0, 44100.0 },
                                             PitchCase { 36, 0, 48000.0 },
                                             PitchCase { 36, 0, 96000.0 },
                                             PitchCase { 52, ManifestEntry::reaction, 48000.0 },
                                             PitchCase { 52, ManifestEntry::reaction, 96000.0 }));

TEST_F (EngineInProcessor, ARateChangeConvertsAgainFromTheRecordings)
{
    build (96000.0);
    // Samples still converted for 96 kHz would play at 44.1 / 96, less than half their pitch, so
    // the check below fails unless they are converted anew.
    processor->prepareToPlay (44100.0, 512);
    EXPECT_EQ (processor->engine.getConvertedSampleRate(), 44100.0);
    const auto audio = play ({ 37 }, 0.15);
    EXPECT_NEAR (frequencyOf (audio, 44100.0), frequencies.at ({ 37, 0 }), 3.0);
}

struct LayoutCase
{
    const char* name;
    int inputChannels; // the output is stereo
};

void PrintTo (const LayoutCase& c, std::ostream* os) { *os << c.name; }

class HostInput : public EngineInProcessor, public ::testing::WithParamInterface<LayoutCase>
{};

TEST_P (HostInput, StaysUnderTheVoicesAndPassesTheOutputStage)
{
    build();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::canonicalChannelSet (GetParam().inputChannels));
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    ASSERT_TRUE (processor->setBusesLayout (layout));
    // The layout is set first and the processor prepared afterwards, so that this call already
    // sees the new channels.
    processor->prepareToPlay (44100.0, 256);

    // What the stage alone makes of the input: 0.25 on every input channel,
    // and the cleared channel above a mono input.
    const auto inputs = GetParam().inputChannels;
    // Lives outside the loop and is fed each block in step with the processor, so whatever state
    // the stage carries from block to block matches on both sides.
    OutputStage reference;
    reference.prepare (44100.0);

    for (int block = 0; block < 3; ++block)
    {
        juce::AudioBuffer<float> buffer (2, 256), expected (2, 256);
        for (int c = 0; c < 2; ++c)
        {
            buffer.clear (c, 0, 256);
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), c < inputs ? 0.25f : 0.9f, 256);
            expected.clear (c, 0, 256);
            if (c < inputs)
                juce::FloatVectorOperations::fill (expected.getWritePointer (c), 0.25f, 256);
        }
        reference.process (expected);

        juce::MidiBuffer midi;
        processor->processBlock (buffer, midi);

        // Equality is exact: with no note sounding, the samplers must not change the input at all.
        // The assertion stops at the first difference instead of reporting up to 512 for a block.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 256; ++i)
                ASSERT_EQ (buffer.getSample (c, i), expected.getSample (c, i))
                    << "block " << block << ", channel " << c << ", sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P (EngineInProcessor,
                          HostInput,
                          ::testing::Values (LayoutCase { "Stereo", 2 }, LayoutCase { "MonoToStereo", 1 }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (EngineInProcessor, PrepareToPlaySetsTheOutputStageAndTheGainBlocksToTheRate)
{
    build (96000.0, 333);
    auto& engine = processor->engine;

    for (int c = 0; c < 2; ++c)
    {
        const auto& follower = engine.outputStage.followers[(size_t) c];
        EXPECT_EQ (follower.sampleRate, 96000);
        EXPECT_EQ (follower.holdLength, 1261);
        // Compared without tolerance, so the engine has to arrive at the very same double. A
        // rewritten but mathematically equal formula could already differ in the last bit.
        EXPECT_EQ (follower.attackCoefficient, 1.0 - std::exp (-1000.0 / (0.16905 * 96000)));

        // The shelves as designed afresh at 96 kHz.
        for (const auto& [shelf, frequency, gain] :
             { std::tuple { &engine.outputStage.sidechainShelves[(size_t) c], 120.0, 0.501187 },
               std::tuple { &engine.outputStage.outputShelves[(size_t) c], 320.0, 0.8175320379 } })
        {
            // The expected coefficients come from the filter's own design code, so this checks
            // which parameters reach each shelf, not whether the design itself is right.
            QSR::BiquadFilter fresh;
            fresh.setParameters (QSR::BiquadFilter::lowShelf, 96000, frequency, gain, 0.5);
            EXPECT_EQ (shelf->sampleRate, 96000.0);
            EXPECT_EQ (shelf->frequency, frequency);
            EXPECT_EQ (shelf->b0n, fresh.b0n);
            EXPECT_EQ (shelf->b1n, fresh.b1n);
            EXPECT_EQ (shelf->a1n, fresh.a1n);
            EXPECT_EQ (shelf->a2n, fresh.a2n);
        }
    }

    for (auto& gainBlock : engine.voiceGains)
    {
        EXPECT_TRUE (gainBlock.prepared);
        EXPECT_EQ (gainBlock.sampleRate, 96000.0);
        EXPECT_EQ (gainBlock.blockSize, 333);
    }

    // A voice change ramps the gain targets over 10 ms (single precision) at 96 kHz: 959 steps.
    engine.setVoice (1);
    auto& leaving = engine.voiceGains[0].gain;
    // As a float, 0.01 is slightly below its decimal value, so times 96000 it gives just under
    // 960, which is rounded down to 959. After 958 steps one is left, and the next skip lands
    // exactly on 0.
    leaving.skip (958);
    EXPECT_TRUE (leaving.isSmoothing());
    leaving.skip (1);
    EXPECT_FALSE (leaving.isSmoothing());
    EXPECT_EQ (leaving.getCurrentValue(), 0.0f);
}

class UnusableHostRate : public EngineInProcessor, public ::testing::WithParamInterface<double>
{};

TEST_P (UnusableHostRate, NeverGivesNaNAndTheNextValidRateRestoresEverything)
{
    build (48000.0, 256);
    // Leaves a pad and a reaction sounding, since 0.05 s is a quarter of their length, so the
    // unusable rate arrives while voices are active.
    play ({ 36, 52 }, 0.05, 256);

    processor->prepareToPlay (GetParam(), 256);
    // The engine must drop the bad value rather than store it.
    EXPECT_EQ (processor->engine.sampleRate, 48000.0) << "the last usable rate stays";

    juce::MidiBuffer notes;
    notes.addEvent (juce::MidiMessage::noteOn (1, 37, 1.0f), 0);
    notes.addEvent (juce::MidiMessage::noteOn (2, 53, 1.0f), 10);
    for (int block = 0; block < 20; ++block)
    {
        juce::AudioBuffer<float> buffer (2, 256);
        // Refilled for every block because processBlock writes its output over it. The steady
        // level gives the output stage a signal to work on even where no note sounds.
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 0.7f, 256);
        auto midi = block == 0 ? notes : juce::MidiBuffer();
        processor->processBlock (buffer, midi);

        // Runs over 20 blocks because a NaN that gets into a filter's state stays there and shows
        // in later output.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 256; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (c, i))) << "block " << block << ", sample " << i;
    }

    // A valid rate now: exactly what a processor prepared only at that rate does.
    processor->prepareToPlay (96000.0, 256);
    // Reads the same library from the same folders, but has never seen another rate or a note.
    VarnholdAudioProcessor fresh (temp.folders());
    fresh.prepareToPlay (96000.0, 256);

    for (int c = 0; c < 2; ++c)
    {
        const auto& stage = processor->engine.outputStage;
        const auto& expected = fresh.engine.outputStage;
        EXPECT_EQ (stage.sidechainShelves[(size_t) c].frequency, 120.0);
        EXPECT_EQ (stage.outputShelves[(size_t) c].frequency, 320.0);
        EXPECT_EQ (stage.outputShelves[(size_t) c].b0n, expected.outputShelves[(size_t) c].b0n);
        EXPECT_EQ (stage.sidechainShelves[(size_t) c].a1n, expected.sidechainShelves[(size_t) c].a1n);
        EXPECT_EQ (stage.followers[(size_t) c].holdLength, expected.followers[(size_t) c].holdLength);
    }

    // Both processors get the same sine, continuous across the blocks, and must agree in every
    // sample. Filter state or a note left over from the blocks above would show up as a
    // difference.
    for (int block = 0; block < 4; ++block)
    {
        juce::AudioBuffer<float> buffer (2, 256), reference (2, 256);
        for (auto* b : { &buffer, &reference })
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 256; ++i)
                    b->setSample (c, i, 0.6f * (float) std::sin (0.01 * (block * 256 + i)));
        // Two buffers, because processBlock takes the MIDI by reference and may change it.
        juce::MidiBuffer none, alsoNone;
        processor->processBlock (buffer, none);
        fresh.processBlock (reference, alsoNone);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 256; ++i)
                ASSERT_EQ (buffer.getSample (c, i), reference.getSample (c, i)) << "block " << block << ", sample " << i;
    }
}

// Neither a test for positive nor one for finite is enough: 0.5 and 1.0e30 pass both. NaN compares
// false with everything, so a check such as rate <= 0 would let it through.
INSTANTIATE_TEST_SUITE_P (EngineInProcessor,
                          UnusableHostRate,
                          ::testing::Values (0.0,
                                             0.5,
                                             -44100.0,
                                             std::numeric_limits<double>::quiet_NaN(),
                                             std::numeric_limits<double>::infinity(),
                                             -std::numeric_limits<double>::infinity(),
                                             1.0e30));

struct SecondNoteCase
{
    const char* name;
    int firstNote, secondNote;
};

void PrintTo (const SecondNoteCase& c, std::ostream* os) { *os << c.name; }

class ANoteWithoutASound : public EngineInProcessor, public ::testing::WithParamInterface<SecondNoteCase>
{};

TEST_P (ANoteWithoutASound, ChokesNothingOnItsChannel)
{
    const auto& c = GetParam();
    build();
    // Picks the sampler that holds the first note. Voice 0 is the selected one after build(), so
    // pads sound in voiceSamplers[0].
    auto& sampler = c.firstNote >= 52 ? processor->engine.reactionSampler : processor->engine.voiceSamplers[0];

    // Plays a tenth of the sound, so the note would still be ringing through the next call if
    // nothing choked it.
    play ({ c.firstNote }, 0.02);
    auto& first = *dynamic_cast<SamplerVoice*> (sampler.getVoice (0));
    ASSERT_TRUE (first.isVoiceActive());

    // The second note reaches the first note's sampler, on the same channel,
    // which has no sound for it; 20 ms is longer than a choke's fade.
    const auto after = play ({ c.secondNote }, 0.02);
    // The two flags are needed beside the level below: in the rows with a pad and a reaction, the
    // second note sounds from the other sampler and adds to the output itself.
    EXPECT_TRUE (first.isVoiceActive());
    EXPECT_FALSE (first.fading);
    EXPECT_GT (after.getMagnitude (0, after.getNumSamples() - 64, 64), 0.01f) << "the first note still sounds";
}

INSTANTIATE_TEST_SUITE_P (EngineInProcessor,
                          ANoteWithoutASound,
                          ::testing::Values (SecondNoteCase { "PadThenReaction", 36, 52 },
                                             SecondNoteCase { "PadThenKeyswitchOfItsOwnVoice", 36, 12 },
                                             SecondNoteCase { "ReactionThenPad", 52, 36 }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (EngineInProcessor, SysExBesideTheNotesIsIgnored)
{
    build();
    juce::MidiBuffer sysEx;
    const std::vector<juce::uint8> payload (1000, 0x11);
    sysEx.addEvent (juce::MidiMessage::createSysExMessage (payload.data(), (int) payload.size()), 0);
    // The keyswitch stands between two SysEx messages on the same sample, and the note follows
    // both. Hearing note 36 with voice 1 shows that neither message swallowed what came after it.
    sysEx.addEvent (juce::MidiMessage::noteOn (1, 13, 1.0f), 0);
    sysEx.addEvent (juce::MidiMessage::createSysExMessage (payload.data(), 20), 0);

    const auto audio = play ({ 36 }, 0.15, 512, sysEx);
    EXPECT_NEAR (frequencyOf (audio, 44100.0), frequencies.at ({ 36, 1 }), 3.0)
        << "the keyswitch and the note beside the SysEx count";
}

TEST_F (EngineInProcessor, NotesBesideSysExStartAtTheirOwnSampleAndOnlyInTheirOwnBlock)
{
    build (44100.0, 256);

    // Blocks with SysEx around their notes, one without any, and one with SysEx
    // alone. Each note on a channel of its own, so that none chokes another;
    // events of a block 32 samples or more apart, where the samplers split their render.
    struct Event
    {
        int block, sample, note, channel; // note -1: SysEx
    };
    // Block 1 has a note without SysEx and block 3 has SysEx without a note, so block 3 must leave
    // the list of sounding voices as it was.
    const Event events[] = { { 0, 0, -1, 0 }, { 0, 40, 36, 1 },  { 0, 100, -1, 0 }, { 0, 200, 52, 2 }, { 1, 10, 37, 3 },
                             { 2, 5, -1, 0 }, { 2, 128, 38, 4 }, { 2, 250, -1, 0 }, { 3, 60, -1, 0 } };
    const std::vector<juce::uint8> payload (40, 0x21);

    // (note, channel, absolute start sample) of every sounding voice.
    using Started = std::tuple<int, int, int>;
    // Grows from block to block and is never emptied: the four blocks last about 23 ms, so each
    // note started so far must still be sounding at every check.
    std::vector<Started> expected;

    for (int block = 0; block < 4; ++block)
    {
        juce::MidiBuffer midi;
        for (const auto& e : events)
        {
            if (e.block != block)
                continue;

            if (e.note < 0)
            {
                midi.addEvent (juce::MidiMessage::createSysExMessage (payload.data(), (int) payload.size()), e.sample);
            }
            else
            {
                midi.addEvent (juce::MidiMessage::noteOn (e.channel, e.note, 1.0f), e.sample);
                // Counted from the start of the first block: the note at sample 128 of block 2 is
                // expected at 2 * 256 + 128 = 640.
                expected.emplace_back (e.note, e.channel, block * 256 + e.sample);
            }
        }

        juce::AudioBuffer<float> buffer (2, 256);
        buffer.clear();
        processor->processBlock (buffer, midi);

        // A voice has played as many samples as the blocks gave it since its note.
        const auto blockEnd = (block + 1) * 256;
        std::vector<Started> sounding;
        processor->engine.forEachSampler ([&] (MonoSampler& sampler) {
            for (int i = 0; i < sampler.getNumVoices(); ++i)
            {
                auto& voice = *dynamic_cast<SamplerVoice*> (sampler.getVoice (i));
                if (! voice.isVoiceActive())
                    continue;
                // A voice only answers whether it plays a given channel, so the channels are tried
                // in turn.
                int channel = 1;
                while (channel < 16 && ! voice.isPlayingChannel (channel))
                    ++channel;
                // Going back from the block's end by the samples played gives the start. Note 36
                // starts at sample 40: its position is 216 after the first block and 472 after the
                // second, and both 256 - 216 and 512 - 472 give 40.
                sounding.emplace_back (voice.getCurrentlyPlayingNote(), channel, blockEnd - (int) voice.position);
            }
        });

        // The samplers list voices in an order of their own, so both lists are sorted before they
        // are compared.
        std::sort (expected.begin(), expected.end());
        std::sort (sounding.begin(), sounding.end());
        EXPECT_EQ (sounding, expected) << "after block " << block;
    }
}

// Backs up ProcessBlockNeverAllocates below: a counter that saw nothing would let that test pass
// whatever processBlock did.
TEST (ScopedAllocationCount, SeesAllocationsOnItsThread)
{
    test::ScopedAllocationCount count;
    auto* p = new int (3);
    void* q = std::malloc (16);
    // Taken before the expectation, whose own allocations must not count.
    const auto seen = count.count();
    delete p;
    std::free (q);
    EXPECT_GE (seen, 2u);
}

TEST_F (EngineInProcessor, ProcessBlockNeverAllocates)
{
    build (44100.0, 256);

    // Every pad, repeated notes (chokes), other channels, note-offs, the
    // three keyswitches, pad presses posted through the keyboard state, and
    // SysEx of lengths below, at and far above what a message holds inline.
    const std::vector<juce::uint8> sysExBytes (4000, 0x42);
    const int sysExLengths[] = { 1, 6, 7, 8, 64, 500, 4000 };
    // All MIDI is built ahead of the measured loop, because adding events to a buffer allocates.
    std::vector<juce::MidiBuffer> blocks (120);
    for (size_t b = 0; b < blocks.size(); ++b)
    {
        auto& midi = blocks[b];
        const auto i = (int) b;
        // The notes run through 36 to 55, the pads and reactions, and the start moves through
        // seven places between samples 0 and 180.
        midi.addEvent (juce::MidiMessage::noteOn (1, 36 + i % 20, 1.0f), i % 7 * 30);
        midi.addEvent (juce::MidiMessage::noteOn (1 + i % 3, 36 + (i * 7) % 20, 0.8f), 100);
        midi.addEvent (juce::MidiMessage::noteOff (1, 36 + (i + 5) % 20), 150);
        // Every ninth block switches the voice: block 0 sends 12, block 9 sends 13, block 18 sends
        // 14, then 12 again.
        if (i % 9 == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 12 + (i / 9) % 3, 1.0f), 10);
        if (i % 4 == 0)
            midi.addEvent (juce::MidiMessage::noteOn (2, 52 + i % 4, 1.0f), 200);
        // Every third block stays free of SysEx. The others carry two messages whose lengths are
        // three places apart in the table, so they always differ.
        if (i % 3 != 0)
        {
            midi.addEvent (juce::MidiMessage::createSysExMessage (sysExBytes.data(), sysExLengths[i % 7]), i % 5 * 30);
            midi.addEvent (juce::MidiMessage::createSysExMessage (sysExBytes.data(), sysExLengths[(i + 3) % 7]), 100);
        }
        // Reserves room beyond the events already added, so that a few more put in during
        // processBlock need not make the buffer grow.
        midi.ensureSize (16384);
    }

    juce::AudioBuffer<float> buffer (2, 256);
    std::size_t allocations = 0;
    int voicesSeen = 0;

    for (size_t b = 0; b < blocks.size(); ++b)
    {
        // Posted outside the counted scope, since only processBlock itself must not allocate.
        // Blocks 5, 15, 25 and so on press notes 41 and 51 in turn.
        if (b % 10 == 5)
            processor->keyboardState.noteOn (1, 36 + (int) b % 20, 1.0f);

        buffer.clear();
        {
            // The inner braces end the count before the checks that follow, and the total is read
            // while the counter still lives.
            test::ScopedAllocationCount count;
            processor->processBlock (buffer, blocks[b]);
            allocations += count.count();
        }

        // Keeps the highest index of an active reaction voice, plus one. A result above 1 means a
        // voice beyond the first was needed, so the run did cover overlapping notes.
        for (int i = 0; i < 10; ++i)
            voicesSeen = juce::jmax (voicesSeen, processor->engine.reactionSampler.getVoice (i)->isVoiceActive() ? i + 1 : 0);
    }

    EXPECT_EQ (allocations, 0u);
    EXPECT_GT (voicesSeen, 1) << "notes overlapped";
    // The last block must still sound, or the run without allocations could have been a run of
    // silence.
    EXPECT_GT (buffer.getMagnitude (0, 256), 0.0f);
}
} // namespace
