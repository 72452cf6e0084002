// The engine: manifest reading, voice selection, volume, gain blocks, the
// order of voices and output stage, and the host rates it takes.
#include "fixtures/WavWriter.h"
#include "processor/SamplerSound.h"
#include "processor/SamplerVoice.h"
#include "processor/SoundEngine.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <thread>

using namespace vh;

namespace
{
// Gives the counts in the order in which forEachSampler visits the samplers, which the expected
// lists rely on: the three voices first, then the reactions.
std::vector<int> soundCounts (SoundEngine& engine)
{
    std::vector<int> counts;
    engine.forEachSampler ([&counts] (MonoSampler& sampler) { counts.push_back (sampler.getNumSounds()); });
    return counts;
}

// The index must be below getNumSounds() and the sound a SamplerSound, since the cast result is
// used without a check.
int noteOf (juce::Synthesiser& sampler, int index)
{
    return dynamic_cast<SamplerSound*> (sampler.getSound (index).get())->midiNote;
}

struct ManifestCase
{
    const char* name;
    const char* text;
    std::vector<int> sounds; // "Voice 1", "Voice 2", "Voice 3", reactions
    // True when the log must hold a line that starts with the parse failure text. An entry can
    // also be skipped without one, so the counts alone do not tell the two outcomes apart.
    bool logsFailure;
};

void PrintTo (const ManifestCase& c, std::ostream* os) { *os << c.name; }

// Two samples per entry, so that an entry's further paths are read too.
#define INSTRUMENT(note) "{\"midiNote\":" #note ",\"samples\":[\"a.wav\",\"b.wav\"]}"

class Manifest : public ::testing::TestWithParam<ManifestCase>
{};

// Builds an engine from the row's text and compares the sounds it made and whether it logged a
// failure. An exception from the constructor would fail the test as well.
TEST_P (Manifest, BuildsTheSoundsItCanAndNeverThrows)
{
    const auto& c = GetParam();
    vh::test::TempFolder temp;
    // The recorder has to exist before the engine, because the manifest is read, and its failures
    // logged, while the engine is constructed.
    vh::test::LogRecorder log;

    // No wav file is written here, so the counts show which entries were accepted, not which
    // samples could be loaded.
    SoundEngine engine (c.text, temp.file ("samples"));

    EXPECT_EQ (soundCounts (engine), c.sounds);
    const auto failures = std::any_of (log.lines.begin(), log.lines.end(), [] (const juce::String& l) {
        return l.startsWith ("Failed to parse manifest file: ");
    });
    EXPECT_EQ (failures, c.logsFailure) << log.lines.joinIntoString ("\n");
    // Even a broken manifest must leave a usable selection: voice 0 is current and takes notes,
    // while voice 1 does not.
    EXPECT_EQ (engine.currentVoice.load(), 0);
    EXPECT_TRUE (engine.voiceSamplers[0].acceptsNoteOns());
    EXPECT_FALSE (engine.voiceSamplers[1].acceptsNoteOns());
}

// A wrong type has two outcomes. A container of the wrong type is passed over quietly, while a bad
// instrument, note or path logs a failure and ends the reading, keeping what came before. In
// AnInstrumentThatIsANumberStopsReading the sound for 36 is kept, the 7 stops the reader, and 38,
// the second voice and the reactions are not reached, which gives 1, 0, 0, 0. In
// APathThatIsNotAString the entry for 37 adds no sound although its first path is fine.
INSTANTIATE_TEST_SUITE_P (
    SoundEngine,
    Manifest,
    ::testing::Values (
        ManifestCase { "ThreeVoicesAndReactions",
                       "{\"voices\":[{\"instruments\":[" INSTRUMENT (36) "," INSTRUMENT (37) "]},{\"instruments\":[" INSTRUMENT (
                           36) "]},"
                               "{\"instruments\":[" INSTRUMENT (36) "]}],\"reactions\":[" INSTRUMENT (52) "]}",
                       { 2, 1, 1, 1 },
                       false },
        ManifestCase {
            "AFourthVoiceIsIgnored",
            "{\"voices\":[{\"instruments\":[]},{\"instruments\":[]},{\"instruments\":[]},{\"instruments\":[" INSTRUMENT (
                36) "]}]}",
            { 0, 0, 0, 0 },
            false },
        ManifestCase { "AnInstrumentThatIsANumberStopsReading",
                       "{\"voices\":[{\"instruments\":[" INSTRUMENT (36) ",7," INSTRUMENT (
                           38) "]},{\"instruments\":[" INSTRUMENT (36) "]}],"
                                                                       "\"reactions\":[" INSTRUMENT (52) "]}",
                       { 1, 0, 0, 0 },
                       true },
        ManifestCase { "SyntaxError", "{\"voices\":[", { 0, 0, 0, 0 }, true },
        ManifestCase { "CommentsAreNotJson", "{\"voices\":[] /* no */}", { 0, 0, 0, 0 }, true },
        ManifestCase { "RootNotAnObject", "[" INSTRUMENT (36) "]", { 0, 0, 0, 0 }, false },
        ManifestCase { "VoicesNotAnArrayReactionsStillRead",
                       "{\"voices\":{},\"reactions\":[" INSTRUMENT (52) "]}",
                       { 0, 0, 0, 1 },
                       false },
        ManifestCase { "NoReactionsKey", "{\"voices\":[{\"instruments\":[" INSTRUMENT (36) "]}]}", { 1, 0, 0, 0 }, false },
        ManifestCase { "AVoiceThatIsNotAnObjectKeepsItsIndex",
                       "{\"voices\":[3,{\"instruments\":[" INSTRUMENT (36) "]}]}",
                       { 0, 1, 0, 0 },
                       false },
        ManifestCase { "InstrumentsNotAnArray", "{\"voices\":[{\"instruments\":5}]}", { 0, 0, 0, 0 }, false },
        ManifestCase {
            "MissingOrEmptySamplesAreSkipped",
            "{\"voices\":[{\"instruments\":[{\"midiNote\":36},{\"midiNote\":37,\"samples\":[]},{\"midiNote\":38,\"samples\":\"a.wav\"}," INSTRUMENT (
                39) "]}]}",
            { 1, 0, 0, 0 },
            false },
        ManifestCase { "ANoteThatIsNotANumber",
                       "{\"voices\":[{\"instruments\":[" INSTRUMENT (36) ",{\"midiNote\":\"37\",\"samples\":[\"a.wav\"]}]}]}",
                       { 1, 0, 0, 0 },
                       true },
        ManifestCase { "APathThatIsNotAString",
                       "{\"voices\":[{\"instruments\":[" INSTRUMENT (
                           36) ",{\"midiNote\":37,\"samples\":[\"a.wav\",5]}]}],\"reactions\":[" INSTRUMENT (52) "]}",
                       { 1, 0, 0, 0 },
                       true },
        ManifestCase { "Empty", "", { 0, 0, 0, 0 }, true }),
    [] (const auto& info) { return std::string (info.param.name); });

// Three reactions cover the ways a note is read: a missing one gives -1, 53.0 is taken as the
// whole number 53, and 1e30 fits no int and gives -1 too. All three still become sounds.
TEST (SoundEngine, AnEntryWithoutANoteGetsMinusOne)
{
    vh::test::TempFolder temp;
    SoundEngine engine ("{\"reactions\":[{\"samples\":[\"a.wav\"]},{\"midiNote\":53.0,\"samples\":[\"a.wav\"]},"
                        "{\"midiNote\":1e30,\"samples\":[\"a.wav\"]}]}",
                        temp.file ("samples"));
    // Fatal, because the lines below index sounds 0 to 2.
    ASSERT_EQ (engine.reactionSampler.getNumSounds(), 3);
    EXPECT_EQ (noteOf (engine.reactionSampler, 0), -1);
    EXPECT_EQ (noteOf (engine.reactionSampler, 1), 53);
    EXPECT_EQ (noteOf (engine.reactionSampler, 2), -1) << "a note beyond any int never plays";
}

TEST (SoundEngine, TheEmbeddedManifestWithAMissingSampleFolderBuildsSilentSounds)
{
    vh::test::TempFolder temp;
    SoundEngine engine (SoundEngine::embeddedManifest(), temp.file ("does/not/exist"));

    // Sixteen notes from 36 end at 51 and four from 52 end at 55, which is what the last index of
    // a voice and of the reactions is checked for below.
    EXPECT_EQ (soundCounts (engine), (std::vector<int> { 16, 16, 16, 4 }));
    EXPECT_EQ (noteOf (engine.voiceSamplers[2], 15), 51);
    EXPECT_EQ (noteOf (engine.reactionSampler, 3), 55);
    EXPECT_EQ (engine.getSampleFile ("varnhold/x.wav"), temp.file ("does/not/exist/varnhold/x.wav"));

    // One voice sampler and the reaction sampler are played, each with the first note of its own
    // range: 36 for the voice, 52 for the reactions.
    for (auto* sampler : { &engine.voiceSamplers[0], &engine.reactionSampler })
    {
        // The engine itself is not prepared in this test, and a JUCE synthesiser needs a sample
        // rate before it can render.
        sampler->setCurrentPlaybackSampleRate (44100.0);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, sampler == &engine.reactionSampler ? 52 : 36, 1.0f), 0);
        juce::AudioBuffer<float> out (2, 64);
        out.clear();
        sampler->renderNextBlock (out, midi, 0, 64);
        EXPECT_EQ (out.getMagnitude (0, 64), 0.0f);
        EXPECT_EQ (sampler->getVoice (0)->isVoiceActive(), false) << "a sound without variations ends at once";
    }
}

// Pairs of a volume in dB and the linear gain expected for it.
class VolumeGain : public ::testing::TestWithParam<std::pair<float, float>>
{};

TEST_P (VolumeGain, ReachesEveryVoiceOfEverySampler)
{
    const auto [db, gain] = GetParam();
    SoundEngine engine ("{}", {});
    engine.volumeDb = db;
    // Setting volumeDb directly does not reach the voices in this test; this call turns it into a
    // gain and hands it to them.
    engine.updateVoiceGains();

    int samplers = 0;
    // The init capture is needed because C++17 does not let a lambda capture a structured binding
    // through its default capture.
    engine.forEachSampler ([&, gain = gain] (MonoSampler& sampler) {
        ++samplers;
        ASSERT_EQ (sampler.getNumVoices(), 10);
        // The tolerance scales with the gain: about 0.00004 at 12 dB, and zero when the gain is 0,
        // so the rows for -100 and -120 dB demand exact silence.
        for (int i = 0; i < 10; ++i)
            EXPECT_NEAR (dynamic_cast<SamplerVoice*> (sampler.getVoice (i))->gain.load(), gain, gain * 1.0e-5f);
    });
    // Three voices and the reactions. Without this count the checks in the lambda would pass
    // unnoticed if no sampler were visited.
    EXPECT_EQ (samplers, 4);
}

// The gain is 10^(dB / 20), so -60 dB gives 10^-3 = 0.001. From -100 dB down it is 0, where the
// formula alone would give 0.00001.
INSTANTIATE_TEST_SUITE_P (SoundEngine,
                          VolumeGain,
                          ::testing::Values (std::make_pair (0.0f, 1.0f),
                                             std::make_pair (-60.0f, 0.001f),
                                             std::make_pair (12.0f, 3.9810717f),
                                             std::make_pair (-100.0f, 0.0f),
                                             std::make_pair (-120.0f, 0.0f)));

// Selecting a voice starts ramps towards 1 for it and 0 for the others. Selecting it again must
// leave a running ramp alone, otherwise repeated selections would stretch the fade.
TEST (SoundEngine, SetVoiceMovesTheGainTargetsAndTheSameVoiceRestartsNothing)
{
    SoundEngine engine ("{}", {});
    engine.prepare (44100.0, 512);

    engine.setVoice (1);
    EXPECT_EQ (engine.voiceGains[0].gain.getTargetValue(), 0.0f);
    EXPECT_EQ (engine.voiceGains[1].gain.getTargetValue(), 1.0f);
    EXPECT_EQ (engine.voiceGains[2].gain.getTargetValue(), 0.0f);
    EXPECT_TRUE (engine.voiceGains[0].gain.isSmoothing());

    // Moves 100 steps into the fade-out of voice 0, so that a restart would have something to
    // disturb.
    engine.voiceGains[0].gain.skip (100);
    const auto halfway = engine.voiceGains[0].gain.getCurrentValue();
    engine.setVoice (1);
    // This alone would not reveal a restart, since a new ramp would begin at the same value. The
    // next check does: a linear ramp of 440 steps started again here would still be well above 0
    // after 340 of them.
    EXPECT_EQ (engine.voiceGains[0].gain.getCurrentValue(), halfway);
    EXPECT_NEAR (engine.voiceGains[0].gain.skip (340), 0.0f, 1.0e-6f) << "the running ramp keeps its remaining 340 steps";

    // The selection also decides which voice sampler takes new notes; the reactions take them
    // whichever voice is selected.
    EXPECT_FALSE (engine.voiceSamplers[0].acceptsNoteOns());
    EXPECT_TRUE (engine.voiceSamplers[1].acceptsNoteOns());
    EXPECT_TRUE (engine.reactionSampler.acceptsNoteOns());
}

TEST (SoundEngine, PrepareGivesTheGainBlocksTheTargetsOfTheSelectedVoice)
{
    // The selection moved on without its targets, as when a voice change
    // finds another thread setting them: prepare brings them up to date.
    SoundEngine engine ("{}", {});
    // Writing the index directly skips what setVoice does to the gain targets.
    engine.currentVoice = 2;
    engine.prepare (48000.0, 256);

    for (int v = 0; v < 3; ++v)
        EXPECT_EQ (engine.voiceGains[(size_t) v].gain.getTargetValue(), v == 2 ? 1.0f : 0.0f) << v;
}

TEST (SoundEngine, RenderPassesTheVoicesThroughTheOutputStage)
{
    // A sine, so that the stage's shelves and its gain computer change every
    // sample; the note starts inside the first block and sounds through the second.
    vh::test::TempFolder temp;
    // Fatal, because without the file both engines would render silence. The note plays for 1024 -
    // 100 = 924 samples over the two blocks, well within the 4000 written.
    ASSERT_TRUE (vh::fixtures::writeSineWav (temp.file ("samples/tone.wav"), 440.0, 4000));
    const juce::String manifest ("{\"voices\":[{\"instruments\":[{\"midiNote\":36,\"samples\":[\"tone.wav\"]}]}]}");

    // Two engines with the same sounds are needed because rendering moves the voices on: one
    // engine asked for both results would give the second from a later point of the note.
    SoundEngine engine (manifest, temp.file ("samples")), voicesOnly (manifest, temp.file ("samples"));
    OutputStage stage;
    for (auto* e : { &engine, &voicesOnly })
        e->prepare (44100.0, 512);
    // The separate stage is prepared once, outside the loop, because its state has to carry from
    // the first block to the second as it does inside the engine.
    stage.prepare (44100.0);

    for (int block = 0; block < 2; ++block)
    {
        juce::MidiBuffer midi;
        // The second block gets no events, so it shows that a sounding note and the stage's state
        // continue over the block border.
        if (block == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 36, 1.0f), 100);

        juce::AudioBuffer<float> rendered (2, 512), expected (2, 512);
        // JUCE does not clear a new buffer, and a synthesiser adds its voices to what the buffer
        // already holds.
        rendered.clear();
        expected.clear();
        engine.render (rendered, midi);
        voicesOnly.renderVoices (expected, midi);
        // Guards the comparison below, which two silent buffers would pass.
        ASSERT_GT (expected.getMagnitude (0, 512), 0.1f);
        stage.process (expected);

        // Exact equality is meant: both sides do the same float operations in the same order. The
        // fatal check stops at the first sample that differs instead of reporting up to 1024 of
        // them.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                ASSERT_EQ (rendered.getSample (c, i), expected.getSample (c, i))
                    << "block " << block << ", channel " << c << ", sample " << i;
    }
}

class RateBeyondTheStage : public ::testing::TestWithParam<double>
{};

// After a usable rate, prepare is called with one that is too large, and the engine must go on as
// if the second call had not been made.
TEST_P (RateBeyondTheStage, IsRefusedAndTheLastUsableRateStays)
{
    // The stage works at the rate as a whole number through single precision:
    // from 2^31 Hz on that number does not exist.
    SoundEngine engine ("{}", {});
    engine.prepare (48000.0, 256);
    engine.prepare (GetParam(), 256);

    // The rate is held in several places, so they are checked one by one: a refusal that came too
    // late would leave some with the new rate and some with the old.
    EXPECT_EQ (engine.sampleRate, 48000.0);
    EXPECT_EQ (engine.getConvertedSampleRate(), 48000.0);
    EXPECT_EQ (engine.outputStage.followers[0].sampleRate, 48000);
    EXPECT_EQ (engine.voiceGains[0].sampleRate, 48000.0);
}

// The first value is exactly 2^31, the smallest rate refused, as an int ends at 2^31 - 1. The last
// is also too large for a float.
INSTANTIATE_TEST_SUITE_P (SoundEngine,
                          RateBeyondTheStage,
                          ::testing::Values (2147483648.0, 3.0e9, 1.0e30, std::numeric_limits<double>::max()));

TEST (SoundEngine, TheLargestRateTheStageCanHoldIsUsed)
{
    // The float just below 2^31.
    const auto rate = (double) std::nextafter (2147483648.0f, 0.0f);
    // Floats just below 2^31 lie 128 apart, so the rate is 2147483520, which a float and an int
    // both hold exactly. Together with the first refused rate above, it pins the limit from both
    // sides.
    SoundEngine engine ("{}", {});
    engine.prepare (rate, 256);

    EXPECT_EQ (engine.sampleRate, rate);
    EXPECT_EQ (engine.outputStage.followers[0].sampleRate, (int) rate);
}

// Threads* suites run under ThreadSanitizer too.
TEST (ThreadsSoundEngine, ConcurrentVoiceChangesLeaveExactlyTheFinalVoiceAccepting)
{
    // One engine serves all the rounds, so each round starts from the selection the one before it
    // left.
    SoundEngine engine ("{}", {});

    for (int round = 0; round < 20; ++round)
    {
        std::vector<std::thread> threads;
        // The seeds, 0 to 3 in the first round and 10 to 13 in the next, differ for each thread,
        // and being fixed they make the choices repeatable, though not the interleaving.
        for (int t = 0; t < 4; ++t)
            threads.emplace_back ([&engine, seed = round * 10 + t] {
                std::mt19937 random ((unsigned) seed);
                for (int i = 0; i < 2000; ++i)
                    engine.setVoice ((int) (random() % 3));
            });
        // The checks below must wait for the joins: they read the targets with no lock, and a join
        // makes the thread's writes visible here.
        for (auto& thread : threads)
            thread.join();

        // Which voice wins depends on scheduling, so it is read and not predicted. What must hold
        // is that the note switches and the gain targets both agree with it.
        const auto final = engine.currentVoice.load();
        for (int v = 0; v < 3; ++v)
        {
            EXPECT_EQ (engine.voiceSamplers[(size_t) v].acceptsNoteOns(), v == final) << "round " << round;
            EXPECT_EQ (engine.voiceGains[(size_t) v].gain.getTargetValue(), v == final ? 1.0f : 0.0f) << "round " << round;
        }
    }
}
} // namespace
