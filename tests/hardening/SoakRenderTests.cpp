// Ten minutes of dense random MIDI at 48 kHz in blocks of random size with
// random automation of both parameters: the output stays finite and within
// the output stage's clipper, nothing sounds on after the last note, and the
// heap does not grow once the processor has warmed up.
#include "tests/hardening/HeapUsage.h"
#include "tests/hardening/VoiceProbe.h"
#include "tests/support/SampleLibrary.h"

#include "processor/SharedConstants.h"
#include "processor/VarnholdAudioProcessor.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int maxBlockSize = 4096;
constexpr double playedSeconds = 600.0;
constexpr double warmUpSeconds = 60.0;
// Longer than any one-shot recording, so every note has ended by then.
constexpr double silentSeconds = 30.0;
// The soft clipper z / (1 + z^2 / 4) peaks at exactly 1 (z = 2).
constexpr float clipperBound = 1.0f;
// Left for buffers that first grow to their working size late in the run.
constexpr std::size_t heapGrowthTolerance = 256 * 1024;

class SoakRender : public ::testing::Test
{
protected:
    SoakRender()
    {
        processor.prepareToPlay (sampleRate, maxBlockSize);
        midi.ensureSize (4096);
    }

    /** Renders `seconds` of audio; `dense` adds random notes, keyswitches and
        automation to every block. Returns the largest magnitude seen. */
    float render (double seconds, bool dense)
    {
        const auto total = (juce::int64) (seconds * sampleRate);
        float peak = 0.0f;

        for (juce::int64 done = 0; done < total;)
        {
            const auto numSamples = (int) juce::jmin ((juce::int64) random.nextInt ({ 1, maxBlockSize + 1 }), total - done);
            buffer.setSize (2, numSamples, false, false, true);
            buffer.clear();
            midi.clear();

            if (dense)
                addRandomEvents (numSamples);

            processor.processBlock (buffer, midi);
            peak = juce::jmax (peak, checkedPeak (numSamples));
            done += numSamples;

            // The message thread: the keyswitch hand-over and the tree's flush.
            if ((samplesSincePump += numSamples) >= (int) sampleRate / 2)
            {
                juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
                samplesSincePump = 0;
            }
        }

        return peak;
    }

    void addRandomEvents (int numSamples)
    {
        // About one note every 5 ms, on a few channels, with note-offs too.
        const auto notes = (numSamples + random.nextInt (240)) / 240;
        for (int i = 0; i < notes; ++i)
        {
            const auto channel = 1 + random.nextInt (3);
            const auto note = 36 + random.nextInt (20);
            midi.addEvent (juce::MidiMessage::noteOn (channel, note, (juce::uint8) random.nextInt ({ 1, 128 })),
                           random.nextInt (numSamples));
            if (random.nextInt (3) == 0)
                midi.addEvent (juce::MidiMessage::noteOff (channel, note), random.nextInt (numSamples));
        }

        if (random.nextInt (50) == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 12 + random.nextInt (3), (juce::uint8) 100),
                           random.nextInt (numSamples));

        if (random.nextInt (10) == 0)
        {
            auto& parameter = random.nextInt (4) == 0 ? voice : volume;
            parameter.setValueNotifyingHost (random.nextFloat());
        }
    }

    float checkedPeak (int numSamples)
    {
        float peak = 0.0f;

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (auto *sample = buffer.getReadPointer (channel), *end = sample + numSamples; sample != end; ++sample)
            {
                if (! std::isfinite (*sample))
                    ++nonFiniteSamples;
                else
                    peak = juce::jmax (peak, std::abs (*sample));
            }

        return peak;
    }

    vh::test::TempFolder temp;
    vh::test::SampleLibrary library { temp, 0.25 };
    VarnholdAudioProcessor processor { temp.folders() };
    juce::RangedAudioParameter& volume = *processor.parameterTree.getParameter (IDs::paramVolume.toString());
    juce::RangedAudioParameter& voice = *processor.parameterTree.getParameter (IDs::paramVoice.toString());
    juce::Random random { 20261221 };
    juce::AudioBuffer<float> buffer { 2, maxBlockSize };
    juce::MidiBuffer midi;
    int samplesSincePump = 0;
    juce::int64 nonFiniteSamples = 0;
};

TEST_F (SoakRender, TenMinutesOfDenseMidiStayBoundedEndSilentAndDoNotGrowTheHeap)
{
    const auto warmUpPeak = render (warmUpSeconds, true);
    const auto heapAfterWarmUp = vh::test::heapBytesInUse();

    const auto playedPeak = render (playedSeconds - warmUpSeconds, true);
    const auto heapAfterPlaying = vh::test::heapBytesInUse();

    render (silentSeconds - 1.0, false);
    const auto tailPeak = render (1.0, false);

    EXPECT_EQ (nonFiniteSamples, 0);
    EXPECT_LE (juce::jmax (warmUpPeak, playedPeak), clipperBound);
    EXPECT_LE (tailPeak, 1.0e-5f) << "something still sounds " << silentSeconds << " s after the last note";
    EXPECT_LE (heapAfterPlaying, heapAfterWarmUp + heapGrowthTolerance)
        << "heap grew from " << heapAfterWarmUp << " to " << heapAfterPlaying << " bytes";

    EXPECT_EQ (vh::test::activeSamplerVoices (processor), 0);
}
} // namespace
