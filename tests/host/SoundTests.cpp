// The built bundle plays: every pad sounds, keyswitches change the voice, and
// Volume scales the output. The bundle of a test build reads the fixture
// library (a sine of its own frequency per sound).
#include "fixtures/SampleLibraryWriter.h"
#include "fixtures/WavWriter.h"
#include "PluginHost.h"
#include "tests/support/MessagePump.h"
#include "tests/support/SignalMeasures.h"

#include <gtest/gtest.h>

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
        // Without a ranged parameter the dB value is mapped by hand over -60 to 12: -60 gives 0
        // and -40 gives 20 / 72, about 0.28.
        volume->setValueNotifyingHost (ranged != nullptr ? ranged->convertTo0to1 (db) : (db + 60.0f) / 72.0f);
        const auto level = vh::host::measure (play ({ 36 }), 1024, 4096).rms;
        play ({}, 0.3);
        return level;
    };

    const auto quiet = levelAt (-60.0f);
    const auto louder = levelAt (-40.0f);
    // Guards the division below and shows that the lowest Volume still lets sound through.
    ASSERT_GT (quiet, 0.0f);
    // 20 dB is a factor of 10 in amplitude (10 to the power 20 / 20); a ratio from 9 to 11 passes.
    EXPECT_NEAR (louder / quiet, 10.0f, 1.0f) << "20 dB more Volume, 20 dB more output";
}
} // namespace
