// The processing-block base and the gain block.
#include "processor/GainProcessor.h"

#include <gtest/gtest.h>

namespace
{
// Buffers filled with ones go through a gain block and through a small subclass of its base, so
// each output sample equals the factor applied to it. The gain tests call processSamples with raw
// channel pointers, while the base tests call process with a replacing context that works in
// place. The ramps under test advance with the samples processed, so the expected values follow
// from step counts: prepare sets 440 steps at 44100 Hz.
juce::AudioBuffer<float> ones (int channels, int samples)
{
    juce::AudioBuffer<float> b (channels, samples);
    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::fill (b.getWritePointer (c), 1.0f, samples);
    return b;
}

void runGain (QSR::GainProcessor& gain, juce::AudioBuffer<float>& buffer)
{
    gain.processSamples (const_cast<const float**> (buffer.getArrayOfReadPointers()),
                         const_cast<float**> (buffer.getArrayOfWritePointers()),
                         buffer.getNumSamples(),
                         0,
                         buffer.getNumChannels());
}

TEST (GainProcessor, RampsToANewTargetOver440SamplesAtTheCdRate)
{
    QSR::GainProcessor gain;
    gain.prepare (512, 44100.0);
    gain.setGain (0.0f);

    auto buffer = ones (2, 440);
    runGain (gain, buffer);
    // The first output already carries one step. After 220 steps, index 219 holds 1 - 220/440 =
    // 0.5, and the last sample must land on the target exactly.
    EXPECT_NEAR (buffer.getSample (0, 0), 1.0f - 1.0f / 440.0f, 1.0e-6f);
    EXPECT_NEAR (buffer.getSample (1, 219), 0.5f, 1.0e-5f);
    EXPECT_EQ (buffer.getSample (0, 439), 0.0f);
    EXPECT_FALSE (gain.gain.isSmoothing());

    gain.setGain (0.0f);
    EXPECT_FALSE (gain.gain.isSmoothing()) << "the same target again changes nothing";
}

TEST (GainProcessor, BeforePrepareAGainChangeJumps)
{
    QSR::GainProcessor gain;
    gain.setGain (0.25f);
    // Without prepare there is no ramp length, so the new value has to be current at once.
    EXPECT_EQ (gain.gain.getCurrentValue(), 0.25f);
    EXPECT_FALSE (gain.gain.isSmoothing());
}

TEST (GainProcessor, AmountScalesHowMuchOfTheGainIsApplied)
{
    QSR::GainProcessor gain;
    gain.setGain (0.0f);
    // With gain 0 and amount 0.5, half of the input stays: 1 * 0.5 + 0 * 0.5 = 0.5.
    gain.amount = 0.5f;
    auto buffer = ones (1, 4);
    runGain (gain, buffer);
    EXPECT_EQ (buffer.getSample (0, 3), 0.5f);

    juce::AudioBuffer<float> none;
    gain.prepare (64, 44100.0);
    gain.setGain (1.0f);
    // Null channel arrays are allowed here because the channel count is 0; the 100 samples still
    // count as ramp steps.
    gain.processSamples (nullptr, nullptr, 100, 0, 0);
    EXPECT_NEAR (gain.gain.getCurrentValue(), 100.0f / 440.0f, 1.0e-5f) << "the ramp advances without channels";
}

TEST (QSRProcessorBase, TempoZeroIsNeverStored)
{
    QSR::GainProcessor block;
    block.setTempo (90.0);
    block.setTempo (0.0);
    EXPECT_EQ (block.tempo, 90.0);
}

/** A block that multiplies by 3 in its block hook. */
struct Triple : juce::QSRProcessorBase
{
    void processContext (const juce::dsp::ProcessContextReplacing<float>& context) override
    {
        context.getOutputBlock().multiplyBy (3.0f);
    }
    // Counts the hook calls, so a test can tell one call from a repeated one.
    int fadeOuts = 0;
    void fadeOutFinished() override { ++fadeOuts; }
};

TEST (QSRProcessorBase, ADisabledBlockWithoutACrossfadeLeavesTheAudio)
{
    Triple block;
    block.prepare (64, 44100.0);
    block.setEnabledWithoutRamp (false);

    auto buffer = ones (2, 64);
    juce::dsp::AudioBlock<float> audio (buffer);
    block.process (juce::dsp::ProcessContextReplacing<float> (audio));
    EXPECT_EQ (buffer.getSample (1, 10), 1.0f);

    // The buffer still holds ones, so a single pass of the re-enabled block gives 3.
    block.setEnabledWithoutRamp (true);
    block.process (juce::dsp::ProcessContextReplacing<float> (audio));
    EXPECT_EQ (buffer.getSample (1, 10), 3.0f);
}

TEST (QSRProcessorBase, SwitchingOffCrossfadesFromProcessedToUnprocessed)
{
    Triple block;
    block.prepare (64, 44100.0);
    block.setEnabled (false);
    ASSERT_TRUE (block.enableRamp.isSmoothing());

    auto buffer = ones (1, 64);
    juce::dsp::AudioBlock<float> audio (buffer);
    block.process (juce::dsp::ProcessContextReplacing<float> (audio));

    // The processed share after 1 step and after 64 steps, about 0.9977 and 0.8545. Within the
    // block it runs linearly from s towards e, so index 32 has 0.9261 and the output is 0.0739 + 3
    // * 0.9261 = 2.8523.
    const float s = 1.0f - 1.0f / 440.0f, e = 1.0f - 64.0f / 440.0f;
    EXPECT_NEAR (buffer.getSample (0, 0), 1.0f * (1.0f - s) + 3.0f * s, 1.0e-5f);
    EXPECT_NEAR (
        buffer.getSample (0, 32), 1.0f * (1.0f - s + 32.0f * (s - e) / 64.0f) + 3.0f * (s + 32.0f * (e - s) / 64.0f), 1.0e-5f);
    EXPECT_EQ (block.fadeOuts, 0);

    // The 440 steps end in the seventh block overall (448 samples). The eighth block shows that
    // the hook is not called again.
    for (int i = 0; i < 7; ++i)
    {
        auto more = ones (1, 64);
        juce::dsp::AudioBlock<float> next (more);
        block.process (juce::dsp::ProcessContextReplacing<float> (next));
    }
    EXPECT_EQ (block.fadeOuts, 1) << "the crossfade to disabled completed";
}
} // namespace
