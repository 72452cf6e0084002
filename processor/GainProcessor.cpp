/*
 * Scales the output buffers in place by a gain that glides to its target. The ramp length comes
 * from the sample rate, so prepare must precede processing for the right timing; it also ends a
 * running ramp at its target.
 */
#include "processor/GainProcessor.h"

namespace QSR
{
GainProcessor::GainProcessor() { setGain (juce::Decibels::decibelsToGain (0.0f)); }

GainProcessor::~GainProcessor() = default;

void GainProcessor::prepare (int newBlockSize, double newSampleRate)
{
    juce::QSRProcessorBase::prepare (newBlockSize, newSampleRate);
    gain.reset (newSampleRate, (double) rampTime);
}

void GainProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    delayLine.prepare (spec);
    channelCount = (int) spec.numChannels;
    prepare ((int) spec.maximumBlockSize, spec.sampleRate);
}

void GainProcessor::reset() { delayLine.reset(); }

void GainProcessor::setGain (float linearGain)
{
    if (juce::approximatelyEqual (linearGain, gain.getTargetValue()))
        return;

    gain.setTargetValue (linearGain);
}

void GainProcessor::processSamples (const float**, float** output, int numSamples, int, int numChannels)
{
    for (int i = 0; i < numSamples; ++i)
    {
        // Advanced once per sample, outside the channel loop, so all channels share one ramp.
        const auto g = gain.getNextValue();
        // With amount 0.5 and g 0.5 the factor is 0.75.
        const auto factor = 1.0f + amount * (g - 1.0f);

        for (int c = 0; c < numChannels; ++c)
            output[c][i] *= factor;
    }
}
} // namespace QSR
