// Samplers and voices: choke, fades, one-shot lengths, variation order.
#include "tests/processor/SamplerTestHelpers.h"

using namespace vh;
using namespace vh::test;

namespace
{
// Two notes in a row and whether the second one has to cut the voice of the first.
// `secondOnOtherSampler` sends the second note to a separate sampler instead.
struct ChokeCase
{
    const char* name;
    int firstChannel, firstNote;
    int secondChannel, secondNote;
    bool secondOnOtherSampler;
    bool choked;
};

void PrintTo (const ChokeCase& c, std::ostream* os) { *os << c.name; }

class Choke : public ::testing::TestWithParam<ChokeCase>
{};

// Works to the sample: the first note plays for 100, the second starts the fade and runs for 439,
// and one more sample completes the 440 of a fade at 44100 Hz. The sounds last 10000 samples, so a
// voice that ends within these 540 was choked and did not simply run out.
TEST_P (Choke, OnlyTheSameSamplerAndChannelIsCut)
{
    const auto& c = GetParam();
    TempFolder temp;
    auto sampler = makeSampler();
    auto other = makeSampler();
    for (int note : { 36, 37, 40 })
        sampler->addSound (makeConstantSound (temp, note, 1, 10000));
    other->addSound (makeConstantSound (temp, 52, 1, 10000));

    // With all voices free the first note takes voice 0, which is the one watched below.
    renderSampler (*sampler, noteOn (c.firstChannel, c.firstNote), 100);
    auto& target = c.secondOnOtherSampler ? *other : *sampler;
    renderSampler (target, noteOn (c.secondChannel, c.secondNote), 439);

    EXPECT_EQ (voiceAt (*sampler, 0).fading, c.choked);
    EXPECT_TRUE (voiceAt (*sampler, 0).isVoiceActive()) << "a choked voice is still fading after 439 samples";

    // An empty MIDI buffer, so that time passes without a new note.
    renderSampler (*sampler, {}, 1);
    EXPECT_EQ (voiceAt (*sampler, 0).isVoiceActive(), ! c.choked) << "the 440th fade sample ends a choked voice";
}

// Channel and sampler both have to match, while the note number does not matter. Note 99 has no
// sound and therefore cuts nothing, even on the same channel.
INSTANTIATE_TEST_SUITE_P (SamplerVoice,
                          Choke,
                          ::testing::Values (ChokeCase { "SameNoteSameChannel", 1, 36, 1, 36, false, true },
                                             ChokeCase { "OtherNoteSameChannel", 1, 36, 1, 40, false, true },
                                             ChokeCase { "OtherChannel", 1, 36, 2, 37, false, false },
                                             ChokeCase { "OtherSampler", 1, 36, 1, 52, true, false },
                                             ChokeCase { "NoteWithoutASoundSameChannel", 1, 36, 1, 99, false, false }),
                          [] (const auto& info) { return std::string (info.param.name); });

// The playback rate and the number of samples a fade takes at it.
class FadeLength : public ::testing::TestWithParam<std::pair<double, int>>
{};

// The single-precision number nearest to 0.01 is slightly too small, so 44100 times it is
// 440.99999 and only 440 whole samples fit, not 441. In the same way 48000 gives 479 and 96000
// gives 959. Computing in double precision would change these lengths by one.
TEST_P (FadeLength, ChokeTakesTenMillisecondsInSinglePrecision)
{
    const auto [rate, expected] = GetParam();
    TempFolder temp;
    auto sampler = makeSampler (rate);
    sampler->addSound (makeConstantSound (temp, 36, 1, 100000));

    auto& voice = voiceAt (*sampler, 0);
    EXPECT_EQ (voice.fadeLength, expected);

    renderSampler (*sampler, noteOn (1, 36), 10);
    // Called directly and not through a second note, so no other voice plays during the fade.
    voice.choke();
    renderSampler (*sampler, {}, expected - 1);
    EXPECT_TRUE (voice.isVoiceActive());
    // One sample before the end the gain has not yet reached zero, so the voice ends with the ramp
    // and not ahead of it.
    EXPECT_GT (voice.fadeGain.getCurrentValue(), 0.0f);
    renderSampler (*sampler, {}, 1);
    EXPECT_FALSE (voice.isVoiceActive());
}

INSTANTIATE_TEST_SUITE_P (SamplerVoice,
                          FadeLength,
                          ::testing::Values (std::make_pair (44100.0, 440),
                                             std::make_pair (48000.0, 479),
                                             std::make_pair (96000.0, 959)));

TEST (SamplerVoice, AVoiceWithoutARateDropsToSilenceAtOnceWhenChoked)
{
    juce::Random random;
    SamplerVoice voice (random);
    // No sampler has given this voice a rate, so there is no length to fade over. A choke then has
    // to set the gain to zero in one step instead of starting a ramp.
    EXPECT_EQ (voice.fadeLength, 0);
    voice.choke();
    EXPECT_FALSE (voice.fadeGain.isSmoothing());
    EXPECT_EQ (voice.fadeGain.getCurrentValue(), 0.0f);
}

struct LengthCase
{
    int fileLength;
    int busySamples; // output samples the voice plays before it is free
    // Output samples that are not zero. This differs from `busySamples` only for the empty file,
    // which keeps the voice for one sample but has nothing to play.
    int soundingSamples;
};

class OneShotLength : public ::testing::TestWithParam<LengthCase>
{};

// The voice is free after fileLength - 1 samples, but not before one: 1000 gives 999, 2 gives 1,
// and lengths 1 and 0 both give 1.
TEST_P (OneShotLength, PlaysAllButTheLastSampleThenFrees)
{
    const auto& c = GetParam();
    TempFolder temp;
    auto sampler = makeSampler();
    sampler->addSound (makeConstantSound (temp, 36, 1, c.fileLength));

    auto& voice = voiceAt (*sampler, 0);
    // Ten samples of room after the expected end, so that output from a voice that runs on would
    // be counted.
    juce::AudioBuffer<float> out (2, c.busySamples + 10);
    out.clear();

    const auto midi = noteOn (1, 36);
    if (c.busySamples > 1)
    {
        // Stops one sample short of the end, where the voice must still be active. For the
        // 1000-sample file that is after 998 samples.
        sampler->renderNextBlock (out, midi, 0, c.busySamples - 1);
        EXPECT_TRUE (voice.isVoiceActive());
        // Starts with the last busy sample and fills the rest of the buffer: busySamples - 1 + 11
        // is its full length. The MIDI is empty, as passing the note again would restart the
        // sound.
        sampler->renderNextBlock (out, {}, c.busySamples - 1, 11);
    }
    else
    {
        // With a single busy sample there is no earlier point at which to look at the voice, so
        // the buffer is rendered in one go.
        sampler->renderNextBlock (out, midi, 0, out.getNumSamples());
    }

    EXPECT_FALSE (voice.isVoiceActive());

    int sounding = 0;
    for (int i = 0; i < out.getNumSamples(); ++i)
    {
        // The recording is a constant 0.1, so a zero always means that the voice was not playing.
        sounding += out.getSample (0, i) != 0.0f ? 1 : 0;
        EXPECT_EQ (out.getSample (0, i), out.getSample (1, i));
    }
    EXPECT_EQ (sounding, c.soundingSamples);
}

INSTANTIATE_TEST_SUITE_P (
    SamplerVoice,
    OneShotLength,
    ::testing::Values (LengthCase { 1000, 999, 999 }, LengthCase { 2, 1, 1 }, LengthCase { 1, 1, 1 }, LengthCase { 0, 1, 0 }));

/** The variation each started note chose, by index. */
std::vector<int> playedVariations (int variations, int notes)
{
    TempFolder temp;
    auto sampler = makeSampler();
    auto sound = makeConstantSound (temp, 36, variations, 20000);
    auto* samplerSound = dynamic_cast<SamplerSound*> (sound.get());
    sampler->addSound (sound);

    std::vector<int> order;
    for (int n = 0; n < notes; ++n)
    {
        // One sample is enough to start the note, while the voice of the note before it has just
        // begun its fade.
        renderSampler (*sampler, noteOn (1, 36), 1);
        for (int i = 0; i < sampler->getNumVoices(); ++i)
        {
            auto& v = voiceAt (*sampler, i);
            // Active and not fading singles out the newest note, since the earlier one on the same
            // channel was choked. That gives one entry per note, which the callers check through
            // the size of the result.
            if (v.isVoiceActive() && ! v.fading)
                for (int k = 0; k < samplerSound->getNumVariations(); ++k)
                    if (v.sampleBuffer == &samplerSound->getVariation (k))
                        order.push_back (k);
        }
        // Longer than the 440 samples of a fade, so the choked voice is free again before the next
        // note. The recording of 20000 samples is still playing by then, so each new note has one
        // to choke.
        renderSampler (*sampler, {}, 500);
    }
    return order;
}

TEST (SamplerVoice, ThreeVariationsNeverRepeatOnConsecutiveNotes)
{
    const auto order = playedVariations (3, 30);
    ASSERT_EQ (order.size(), 30u);
    // The first note has no predecessor to differ from; variations 0 and 1 are accepted for it, 2
    // is not.
    EXPECT_TRUE (order[0] == 0 || order[0] == 1) << order[0];
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_NE (order[i], order[i - 1]) << "note " << i;
}

TEST (SamplerVoice, ManyNotesChooseBothNeighboursOfTheLastVariation)
{
    const auto order = playedVariations (3, 300);
    ASSERT_EQ (order.size(), 300u);

    // From each variation, the next and the previous one both follow it.
    int steps[3][3] = {};
    // Turns each pair of neighbours into a step around the circle of three: 0 is a repeat, 1 the
    // next and 2 the previous one. From 2 to 0 gives (0 - 2 + 3) % 3 = 1. Adding 3 keeps the
    // remainder from being negative.
    for (size_t i = 1; i < order.size(); ++i)
        ++steps[order[i - 1]][(order[i] - order[i - 1] + 3) % 3];

    for (int from = 0; from < 3; ++from)
    {
        EXPECT_EQ (steps[from][0], 0) << "a repeat after " << from;
        // The 299 steps spread over six possible moves, about 50 each if evenly chosen, so 10
        // leaves a wide margin. The fixed seed makes the outcome the same on each run.
        EXPECT_GT (steps[from][1], 10) << "next after " << from;
        EXPECT_GT (steps[from][2], 10) << "previous after " << from;
    }
}

TEST (SamplerVoice, TwoVariationsAlternateFromTheFirst)
{
    // With two variations the next and the previous one are the same, so the random choice has no
    // effect and the order can be written down in full.
    const auto order = playedVariations (2, 8);
    EXPECT_EQ (order, (std::vector<int> { 0, 1, 0, 1, 0, 1, 0, 1 }));
}

TEST (SamplerVoice, VoicesPlayTheVolumeGainOnEveryChannel)
{
    TempFolder temp;
    auto sampler = makeSampler();
    sampler->addSound (makeConstantSound (temp, 36, 1, 1000));
    // The gain belongs to the voice and not to the sampler, so it is set on each of them,
    // whichever the note will take.
    for (int i = 0; i < sampler->getNumVoices(); ++i)
        voiceAt (*sampler, i).gain = 0.5f;

    const auto out = renderSampler (*sampler, noteOn (1, 36), 16);
    // The recording's 0.1 times the gain of 0.5.
    EXPECT_FLOAT_EQ (out.getSample (0, 5), 0.05f);
    EXPECT_FLOAT_EQ (out.getSample (1, 5), 0.05f);

    // The same note carries on into a buffer with one channel, so the voice has to cope with fewer
    // outputs than before.
    juce::AudioBuffer<float> mono (1, 16);
    mono.clear();
    sampler->renderNextBlock (mono, {}, 0, 16);
    EXPECT_FLOAT_EQ (mono.getSample (0, 3), 0.05f);
}

TEST (SamplerVoice, AChokeFadesFromTheVolumeLevelNeverAbove)
{
    TempFolder temp;
    auto sampler = makeSampler();
    sampler->addSound (makeConstantSound (temp, 36, 1, 10000)); // 0.1 throughout
    vh::fixtures::writeConstantWav (temp.file ("silent.wav"), 10000, 0.0f);
    // Lets a second note choke the first while adding nothing but zeros itself, so the output is
    // the fade alone.
    sampler->addSound (new SamplerSound (37, temp.file ("silent.wav"), 44100.0));

    // -60 dB is a factor of 0.001, so the note plays at 0.0001.
    const auto gain = juce::Decibels::decibelsToGain (-60.0f);
    for (int i = 0; i < sampler->getNumVoices(); ++i)
        voiceAt (*sampler, i).gain = gain;

    const auto before = renderSampler (*sampler, noteOn (1, 36), 100);
    const auto level = before.getSample (0, 50);
    ASSERT_FLOAT_EQ (level, 0.1f * gain);

    // A silent note on the same channel chokes the first: only its fade is heard.
    const auto fade = renderSampler (*sampler, noteOn (1, 37), 440);
    EXPECT_FALSE (voiceAt (*sampler, 0).isVoiceActive()) << "the fade has ended";
    EXPECT_GT (fade.getSample (0, 0), 0.0f) << "the choke fades rather than cuts";
    // The fade has to be multiplied with the volume gain and not take its place. A ramp starting
    // from full level would peak near 0.1, a thousand times louder than the note was.
    EXPECT_LE (fade.getMagnitude (0, 0, 440), level);
    EXPECT_LE (fade.getMagnitude (1, 0, 440), level);
}

TEST (SamplerVoice, AStereoRecordingIsHeardByItsFirstChannelOnBothOutputs)
{
    TempFolder temp;
    juce::AudioBuffer<float> stereo (2, 1000);
    juce::FloatVectorOperations::fill (stereo.getWritePointer (0), 0.3f, 1000);
    juce::FloatVectorOperations::fill (stereo.getWritePointer (1), 0.7f, 1000);
    vh::fixtures::writeWav (temp.file ("stereo.wav"), stereo, 44100.0);

    auto sampler = makeSampler();
    sampler->addSound (new SamplerSound (36, temp.file ("stereo.wav"), 44100.0));
    const auto out = renderSampler (*sampler, noteOn (1, 36), 500);

    for (int c = 0; c < 2; ++c)
    {
        // The left value on both outputs. A mix of the two channels would give 0.5 and a true
        // stereo playback 0.7 on the right. The last index checks that it stays so through the
        // block.
        EXPECT_FLOAT_EQ (out.getSample (c, 0), 0.3f) << "channel " << c;
        EXPECT_FLOAT_EQ (out.getSample (c, 499), 0.3f) << "channel " << c;
    }
}

TEST (MonoSampler, NoteOffsAndZeroVelocityNoteOnsStopNothing)
{
    TempFolder temp;
    auto sampler = makeSampler();
    sampler->addSound (makeConstantSound (temp, 36, 1, 10000));
    renderSampler (*sampler, noteOn (1, 36), 10);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOff (1, 36), 0);
    midi.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 0), 1);
    // The third way of ending notes in MIDI, next to the note-off and the note-on with velocity 0.
    midi.addEvent (juce::MidiMessage::allNotesOff (1), 2);
    renderSampler (*sampler, midi, 10);

    // Exactly one voice: the first note plays on, and the note-on with velocity 0 has not started
    // a second.
    EXPECT_EQ (activeVoices (*sampler), 1);
    EXPECT_FALSE (voiceAt (*sampler, 0).fading);
}

TEST (MonoSampler, ADisabledSamplerIgnoresNoteOnsButLetsNotesRingOut)
{
    TempFolder temp;
    auto sampler = makeSampler();
    sampler->addSound (makeConstantSound (temp, 36, 1, 1000));
    renderSampler (*sampler, noteOn (1, 36), 10);

    // Switched off in the middle of a note, which must affect new notes and not the one already
    // playing.
    sampler->enabled = false;
    renderSampler (*sampler, noteOn (1, 36), 10);
    EXPECT_EQ (activeVoices (*sampler), 1);
    EXPECT_FALSE (voiceAt (*sampler, 0).fading) << "an ignored note-on chokes nothing";

    // The sound is 1000 samples long and 20 have been played, so this is more than enough for it
    // to end by itself.
    renderSampler (*sampler, {}, 1000);
    EXPECT_EQ (activeVoices (*sampler), 0);
}

TEST (MonoSampler, AStolenFadingVoiceRestartsAtFullLevelAndCanBeChokedAgain)
{
    TempFolder temp;
    // Two voices only, so that a third note finds none free.
    auto sampler = makeSampler (44100.0, 2);
    sampler->addSound (makeConstantSound (temp, 36, 1, 10000));

    renderSampler (*sampler, noteOn (1, 36), 10);
    renderSampler (*sampler, noteOn (1, 36), 10);
    // The second note has choked the first, but 10 samples are far fewer than the 440 of the fade,
    // so both voices are still busy.
    ASSERT_EQ (activeVoices (*sampler), 2);

    // Both voices busy, one of them fading: the third note steals one.
    const auto out = renderSampler (*sampler, noteOn (1, 36), 1);
    int fresh = -1;
    // The third note chokes the second as well, so the voice that is not fading is the one that
    // was taken over for it.
    for (int i = 0; i < 2; ++i)
        if (! voiceAt (*sampler, i).fading)
            fresh = i;
    ASSERT_GE (fresh, 0);
    // Whatever was left of an earlier fade has to be wiped when a voice starts again; otherwise
    // the new note would begin too quietly or go on fading.
    EXPECT_EQ (voiceAt (*sampler, fresh).fadeGain.getCurrentValue(), 1.0f);

    // One sample has been rendered, so position 1 means that the voice started from the beginning
    // and did not go on from where the stolen note was.
    EXPECT_FLOAT_EQ (voiceAt (*sampler, fresh).position, 1.0f);
    juce::ignoreUnused (out);

    // A free voice for the next note, so that nothing is stolen this time.
    auto* spare = new SamplerVoice (sampler->random);
    spare->setCurrentPlaybackSampleRate (44100.0);
    // The sampler takes ownership of the voice, so the test does not delete it.
    sampler->addVoice (spare);
    renderSampler (*sampler, noteOn (1, 36), 1);
    // The restarted voice must answer a choke like a new one, so its earlier fade may not leave it
    // marked as already choked.
    EXPECT_TRUE (voiceAt (*sampler, fresh).fading);
}
} // namespace
