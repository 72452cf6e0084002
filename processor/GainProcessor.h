#pragma once

#include "processor/QSRProcessorBase.h"

namespace QSR
{
/** A gain whose target is reached over a short linear ramp. */
class GainProcessor : public juce::QSRProcessorBase
{
public:
    GainProcessor();
    ~GainProcessor() override;

    void prepare (int newBlockSize, double newSampleRate) override;
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    using juce::QSRProcessorBase::processSamples;
    void processSamples (const float** input, float** output, int numSamples, int, int numChannels) override;

    /** Sets the gain target; a target approximately equal to the present one changes nothing. */
    void setGain (float linearGain);

    // 10 ms in single precision, so a ramp is floor (0.01f x rate) samples: 440 at 44.1 kHz.
    float rampTime = 0.01f;
    float amount = 1.0f;
    juce::LinearSmoothedValue<float> gain { 1.0f };
};
} // namespace QSR
