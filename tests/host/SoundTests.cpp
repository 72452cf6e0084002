// The built bundle plays: every pad sounds, keyswitches change the voice,
// Volume scales the output, and the demo pattern plays every note it sends.
// The bundle of a test build reads the fixture library (a sine of its own
// frequency per sound).
#include "DemoPattern.h"
#include "fixtures/SampleLibraryWriter.h"
#include "fixtures/WavWriter.h"
#include "PluginHost.h"
#include "tests/support/MessagePump.h"
#include "tests/support/SignalMeasures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace
{
class BundleSound : public ::testing::Test
{
protected:
    // A skip or a fatal failure here keeps the test body from running, so the tests use `plugin`
    // without checking it again.
    void SetUp() override
    {
#ifndef VARNHOLD_TEST_SAMPLE_FOLDER
        GTEST_SKIP() << "This build reads the installed samples; configure VARNHOLD_TEST_SAMPLE_FOLDER";
#else
        juce::String error;
        plugin = host.load (juce::File (juce::String (VARNHOLD_TEST_BUNDLE)).getLinkedTarget(), rate, 512, error);
        ASSERT_NE (plugin, nullptr) << error;
#endif
    }

    void TearDown() override
    {
        // TearDown() also runs after a skipped or failed SetUp(), when there is no plug-in.
        if (plugin != nullptr)
            plugin->releaseResources();
    }

    // Plays the notes in list order, 1 ms apart (about 44 samples), so a keyswitch listed first
    // arrives before the note it should affect. An empty list renders on without new notes, which
    // lets earlier ones fade.
    juce::AudioBuffer<float> play (std::vector<int> notes, double seconds = 0.15)
    {
        std::vector<vh::host::TimedMidi> events;
        for (size_t i = 0; i < notes.size(); ++i)
            events.push_back ({ 0.001 * (double) i, juce::MidiMessage::noteOn (1, notes[i], (juce::uint8) 100) });
        return vh::host::render (*plugin, events, seconds, 512);
    }

    // Leaves out 1024 samples at either end, where onset and ending would disturb the count of
    // zero crossings. Of 6615 samples, 4567 are measured; the buffer must be longer than 2048.
    double pitch (const juce::AudioBuffer<float>& audio) const
    {
        return vh::test::zeroCrossingFrequency (audio.getReadPointer (0, 1024), audio.getNumSamples() - 2048, rate);
    }

    int sampleAt (double seconds) const { return (int) std::llround (seconds * rate); }

    static constexpr double rate = 44100.0;
    vh::host::PluginHost host;
    // Declared after the host so that it is destroyed first.
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

// The fixture library numbers the sounds: the voices' sixteen instruments in
// order, then the four reactions.
double fixturePitch (int note, int voice)
{
    // Note 36 gives 0 in voice 0 and 16 in voice 1; note 51 in voice 2 gives 47. Reactions ignore
    // the voice: notes 52 to 55 give 48 to 51.
    return vh::fixtures::fixtureFrequency (note >= 52 ? 48 + note - 52 : voice * 16 + note - 36);
}

TEST_F (BundleSound, EveryPadSoundsItsOwnRecording)
{
    // Covers the sixteen instruments (36 to 51) and the four reactions (52 to 55) in the first
    // voice, which a fresh instance has selected.
    for (int note = 36; note <= 55; ++note)
    {
        const auto audio = play ({ note });
        EXPECT_GT (vh::host::measure (audio).rms, 0.05f) << "note " << note;
        EXPECT_NEAR (pitch (audio), fixturePitch (note, 0), 5.0) << "note " << note;
        play ({}, 0.3); // let it end
    }
}

TEST_F (BundleSound, KeyswitchChangesTheInstrumentAndTheVoiceParameter)
{
    auto* voice = vh::host::findParameter (*plugin, "Voice");
    ASSERT_NE (voice, nullptr);

    const auto before = pitch (play ({ 36 }));
    play ({}, 0.3);
    // Note 13 selects the voice with index 1, and note 36 follows 1 ms later in the same render,
    // so the switch must work at once, without waiting for the message loop.
    const auto after = pitch (play ({ 13, 36 }));

    EXPECT_NEAR (before, fixturePitch (36, 0), 5.0);
    EXPECT_NEAR (after, fixturePitch (36, 1), 5.0);
    // The parameter follows on the message thread, later than the sound, so messages are pumped
    // until it shows the new voice.
    EXPECT_TRUE (vh::test::pumpMessagesUntil ([voice] { return voice->getCurrentValueAsText() == "Voice 2"; }))
        << voice->getCurrentValueAsText();
}

TEST_F (BundleSound, VolumeScalesTheOutputBelowTheCompressorThreshold)
{
    auto* volume = vh::host::findParameter (*plugin, "Volume");
    ASSERT_NE (volume, nullptr);
    auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (volume);

    auto levelAt = [&] (float db) {
        volume->setValueNotifyingHost (ranged != nullptr ? ranged->convertTo0to1 (db) : (db + 60.0f) / 72.0f);
        const auto level = vh::host::measure (play ({ 36 }), 1024, 4096).rms;
        play ({}, 0.3);
        return level;
    };

    const auto quiet = levelAt (-60.0f);
    const auto louder = levelAt (-40.0f);
    ASSERT_GT (quiet, 0.0f);
    EXPECT_NEAR (louder / quiet, 10.0f, 1.0f) << "20 dB more Volume, 20 dB more output";
}

// Every note-on of the demo sounds with its voice's recording right after the
// pattern sends it, and the last sound has ended before the render does. Each
// sound is measured where no other can be heard: after the sound before it
// has ended (a fixture lasts 0.25 s, longer than a step) and before the next
// note-on (which chokes it in its voice).
TEST_F (BundleSound, DemoPlaysEveryNoteOfItsPatternInsideTheRender)
{
    constexpr double soundSeconds = 0.25; // writeFixtureLibrary's length
    constexpr double margin = 0.01;       // the 10 ms choke fade

    struct Onset
    {
        double seconds;
        int note;
        int voice;
    };

    const auto pattern = vh::host::demoPattern();
    const auto seconds = vh::host::demoLengthSeconds();
    const auto audio = vh::host::render (*plugin, pattern, seconds, 512);
    ASSERT_EQ (audio.getNumSamples(), (int) std::ceil (seconds * rate));

    std::vector<Onset> onsets;
    for (const auto& event : pattern)
        if (event.message.isNoteOn() && event.message.getNoteNumber() >= 36)
            onsets.push_back ({ event.seconds, event.message.getNoteNumber(), -1 });
    std::stable_sort (onsets.begin(), onsets.end(), [] (auto& a, auto& b) { return a.seconds < b.seconds; });

    // The voice of each pad is the last keyswitch sent before it.
    for (auto& onset : onsets)
        for (const auto& event : pattern)
            if (event.message.isNoteOn() && event.message.getNoteNumber() >= 12 && event.message.getNoteNumber() <= 14
                && event.seconds <= onset.seconds)
                onset.voice = event.message.getNoteNumber() - 12;

    // All sixteen pads of each voice after its keyswitch, and the four reactions.
    std::set<std::pair<int, int>> played;
    for (const auto& onset : onsets)
        played.insert ({ onset.note >= 52 ? -1 : onset.voice, onset.note });
    for (int voice = 0; voice < 3; ++voice)
        for (int note = 36; note <= 51; ++note)
            EXPECT_EQ (played.count ({ voice, note }), 1u) << "voice " << voice + 1 << ", note " << note;
    for (int note = 52; note <= 55; ++note)
        EXPECT_EQ (played.count ({ -1, note }), 1u) << "reaction note " << note;

    for (size_t i = 0; i < onsets.size(); ++i)
    {
        const auto& onset = onsets[i];
        const auto what = "note " + juce::String (onset.note)
                          + (onset.note >= 52 ? "" : " of voice " + juce::String (onset.voice + 1)) + " at "
                          + juce::String (onset.seconds, 2) + " s";

        if (onset.seconds + soundSeconds + margin >= seconds)
        {
            ADD_FAILURE() << what << " does not end inside the render of " << seconds << " s";
            continue;
        }

        const auto from = std::max (onset.seconds, i > 0 ? onsets[i - 1].seconds + soundSeconds : 0.0) + margin;
        const auto to = std::min (onset.seconds + soundSeconds, i + 1 < onsets.size() ? onsets[i + 1].seconds : seconds) - margin;
        SCOPED_TRACE (what.toStdString());
        ASSERT_GT (to - from, 0.05) << "no window that only this sound covers";

        const auto start = sampleAt (from);
        const auto length = sampleAt (to) - start;
        EXPECT_GT (vh::host::measure (audio, start, length).rms, 0.05f);
        EXPECT_NEAR (vh::test::zeroCrossingFrequency (audio.getReadPointer (0, start), length, rate),
                     fixturePitch (onset.note, onset.voice),
                     5.0);
    }

    // Past the last sound's end the render holds only its silent tail.
    ASSERT_FALSE (onsets.empty());
    const auto lastEnd = onsets.back().seconds + soundSeconds;
    ASSERT_LT (lastEnd + margin, seconds) << "the last sound is cut off";
    EXPECT_LT (vh::host::measure (audio, sampleAt (lastEnd + margin)).peak, 1.0e-3f) << "still sounding at the end";
}
} // namespace
