#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

namespace juce
{
/** The base of small processing blocks: the processing context, an enabled
    flag whose changes are crossfaded, and a delay line for the unprocessed
    path. A subclass overrides one of the processing hooks. */
class QSRProcessorBase
{
public:
    QSRProcessorBase();
    virtual ~QSRProcessorBase();

    virtual void prepare (int newBlockSize, double newSampleRate);
    virtual void prepare (const dsp::ProcessSpec& spec);
    virtual void setBlockSize (int newBlockSize);
    virtual void reset();
    virtual void process (const dsp::ProcessContextReplacing<float>& context);
    virtual void setTempo (double bpm);
    virtual void setEnabledWithoutRamp (bool shouldBeEnabled);
    virtual void setEnabled (bool on);
    // The unnamed int of the processing operations is read by no implementation;
    // it stays so that overriding blocks keep one signature.
    virtual void processDelay (const float** input, float** output, int numSamples, int, int numChannels);
    // Nothing calls this slot or the second one below; they keep every later
    // operation in its place for blocks written against this base.
    virtual void unusedHookA() {}
    virtual void processSample (float& sample, int channel);
    virtual void processSamples (float** channels, int numSamples, int, int numChannels);
    virtual void processSamples (const float** input, float** output, int numSamples, int, int numChannels);
    virtual void processContext (const dsp::ProcessContextReplacing<float>& context);
    virtual void unusedHookB() {} // the same: a kept slot that nothing calls
    virtual void fadeOutFinished() {}

    /** Like process, on channel arrays, with the dry path optionally delayed. */
    void processWithBypassRamp (const float** input, float** output, int numSamples, int unused, int numChannels);

    bool prepared = false;
    double sampleRate = 44100.0;
    double samplePeriod = 1.0 / 44100.0;
    int blockSize = 64;
    int channelCount = 2;
    bool enabled = true;
    double tempo = 120.0;
    bool dryDelayOn = false;
    float rampTimeOn = 0.01f;
    float rampTimeOff = 0.01f;
    LinearSmoothedValue<float> enableRamp { 1.0f };
    dsp::DelayLine<float> delayLine { 22000 };

private:
    float currentRampTime() const noexcept { return enabled ? rampTimeOn : rampTimeOff; }
    void mixCrossfade (const AudioBuffer<float>& dry,
                       const AudioBuffer<float>& wet,
                       float** output,
                       int numSamples,
                       int numChannels);

    JUCE_DECLARE_NON_COPYABLE (QSRProcessorBase)
};
} // namespace juce
