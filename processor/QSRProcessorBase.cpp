/*
 * Runs audio through overridable processing hooks and crossfades between the processed and
 * unprocessed signal when the block is switched on or off. setEnabled moves the target of
 * enableRamp; process and processWithBypassRamp check that ramp once per block and either follow
 * the enabled flag alone or render dry and wet copies for mixCrossfade. By default processContext
 * and processSample change nothing. A prepare overload has to run before audio, and it must be the
 * one taking a spec if the delay line is used, since only that one prepares it.
 */
#include "processor/QSRProcessorBase.h"

namespace juce
{
QSRProcessorBase::QSRProcessorBase() = default;
QSRProcessorBase::~QSRProcessorBase() = default;

void QSRProcessorBase::prepare (int newBlockSize, double newSampleRate)
{
    prepared = true;
    sampleRate = newSampleRate;
    samplePeriod = 1.0 / newSampleRate;
    blockSize = newBlockSize;
    // The reset also jumps the ramp to its target, so a fade under way ends here. The length is
    // rounded down to whole steps: 0.01f lies just below 0.01, so 48000 Hz gives 479 steps.
    enableRamp.reset (sampleRate, (double) currentRampTime());
}

void QSRProcessorBase::prepare (const dsp::ProcessSpec& spec)
{
    delayLine.prepare (spec);
    channelCount = (int) spec.numChannels;
    // The call is virtual, so a subclass that overrides only the two-argument form still gets its
    // own version run.
    prepare ((int) spec.maximumBlockSize, spec.sampleRate);
}

void QSRProcessorBase::setBlockSize (int newBlockSize) { blockSize = newBlockSize; }

void QSRProcessorBase::reset() { delayLine.reset(); }

void QSRProcessorBase::setTempo (double bpm)
{
    // Zero is ignored and the previous tempo, 120 at first, stays.
    if (bpm != 0.0)
        tempo = bpm;
}

// Only the flag changes; the ramp keeps its value and target. With no fade running, the next block
// switches at once.
void QSRProcessorBase::setEnabledWithoutRamp (bool shouldBeEnabled) { enabled = shouldBeEnabled; }

void QSRProcessorBase::setEnabled (bool on)
{
    enabled = on;

    // Unequal times need a new ramp length for the new direction, and enabled is assigned first
    // because currentRampTime reads it. This reset jumps to the old target, while with equal times
    // a switch during a fade turns back from the value reached.
    if (! approximatelyEqual (rampTimeOn, rampTimeOff))
        enableRamp.reset (sampleRate, (double) currentRampTime());

    const auto target = on ? 1.0f : 0.0f;
    if (! approximatelyEqual (target, enableRamp.getTargetValue()))
        enableRamp.setTargetValue (target);
}

void QSRProcessorBase::processDelay (const float**, float** output, int numSamples, int, int numChannels)
{
    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
        {
            // The signal is taken from output, not from the input argument. Pushing before popping
            // lets a delay of zero return the same sample.
            delayLine.pushSample (c, output[c][i]);
            output[c][i] = delayLine.popSample (c);
        }
}

void QSRProcessorBase::processSample (float&, int) {}

void QSRProcessorBase::processSamples (float** channels, int numSamples, int, int numChannels)
{
    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
            processSample (channels[c][i], c);
}

void QSRProcessorBase::processSamples (const float**, float** output, int numSamples, int unused, int numChannels)
{
    // Works in place on output, which must already hold the signal; a subclass may override this
    // form, the in-place one or processSample.
    processSamples (output, numSamples, unused, numChannels);
}

void QSRProcessorBase::processContext (const dsp::ProcessContextReplacing<float>&) {}

void QSRProcessorBase::mixCrossfade (const AudioBuffer<float>& dry,
                                     const AudioBuffer<float>& wet,
                                     float** output,
                                     int numSamples,
                                     int numChannels)
{
    // The two calls advance the ramp by numSamples steps in total. Four steps from 0 to 1 over
    // four samples give s = 0.25 and e = 1, so the wet gains are 0.25, 0.4375, 0.625 and 0.8125,
    // and each dry gain is the remainder to 1.
    const auto s = enableRamp.getNextValue();
    const auto e = numSamples > 1 ? enableRamp.skip (numSamples - 1) : s;

    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
        {
            const auto dryGain = 1.0f - s + (float) i * (s - e) / (float) numSamples;
            const auto wetGain = s + (float) i * (e - s) / (float) numSamples;
            output[c][i] = dry.getSample (c, i) * dryGain + wet.getSample (c, i) * wetGain;
        }
}

void QSRProcessorBase::process (const dsp::ProcessContextReplacing<float>& context)
{
    if (! enableRamp.isSmoothing())
    {
        if (enabled)
            processContext (context);
        return;
    }

    auto& block = context.getOutputBlock();
    const auto numChannels = (int) block.getNumChannels();
    const auto numSamples = (int) block.getNumSamples();

    AudioBuffer<float> dry (numChannels, numSamples);
    AudioBuffer<float> wet (numChannels, numSamples);
    for (int c = 0; c < numChannels; ++c)
    {
        dry.copyFrom (c, 0, block.getChannelPointer ((size_t) c), numSamples);
        wet.copyFrom (c, 0, block.getChannelPointer ((size_t) c), numSamples);
    }

    dsp::AudioBlock<float> wetBlock (wet);
    processContext (dsp::ProcessContextReplacing<float> (wetBlock));

    AudioBuffer<float> mixed (numChannels, numSamples);
    mixCrossfade (dry, wet, const_cast<float**> (mixed.getArrayOfWritePointers()), numSamples, numChannels);

    for (int c = 0; c < numChannels; ++c)
        FloatVectorOperations::copy (block.getChannelPointer ((size_t) c), mixed.getReadPointer (c), numSamples);

    // Reached once per completed fade-out, because later blocks leave at the early return above.
    if (! enableRamp.isSmoothing() && ! enabled)
        fadeOutFinished();
}

void QSRProcessorBase::processWithBypassRamp (const float** input, float** output, int numSamples, int unused, int numChannels)
{
    if (! enableRamp.isSmoothing())
    {
        if (enabled)
        {
            // The delay runs on a copy taken before processing, so its history holds the
            // unprocessed signal and is ready when a fade needs it.
            if (dryDelayOn)
            {
                AudioBuffer<float> copy;
                copy.makeCopyOf (AudioBuffer<float> (output, numChannels, numSamples));
                processDelay (input, const_cast<float**> (copy.getArrayOfWritePointers()), numSamples, unused, numChannels);
            }
            processSamples (input, output, numSamples, unused, numChannels);
        }
        else if (dryDelayOn)
        {
            // The mirror case: processing runs on a copy that is dropped, which keeps a subclass's
            // state moving while the delayed dry signal is heard.
            AudioBuffer<float> copy;
            copy.makeCopyOf (AudioBuffer<float> (output, numChannels, numSamples));
            processSamples (input, const_cast<float**> (copy.getArrayOfWritePointers()), numSamples, unused, numChannels);
            processDelay (input, output, numSamples, unused, numChannels);
        }
        return;
    }

    // Both copies own their samples, so output may share memory with input when the mix is
    // written.
    AudioBuffer<float> dry;
    AudioBuffer<float> wet;
    dry.makeCopyOf (AudioBuffer<float> (const_cast<float**> (input), numChannels, numSamples));
    wet.makeCopyOf (dry);

    if (dryDelayOn)
        processDelay (input, const_cast<float**> (dry.getArrayOfWritePointers()), numSamples, unused, numChannels);

    processSamples (input, const_cast<float**> (wet.getArrayOfWritePointers()), numSamples, unused, numChannels);
    mixCrossfade (dry, wet, output, numSamples, numChannels);

    if (! enableRamp.isSmoothing() && ! enabled)
        fadeOutFinished();
}
} // namespace juce
