/*
 * Mixes one variation of a sound into the output, block by block, until it runs out or a choke
 * fade reaches zero. startNote picks the buffer and resets the position and fade; renderNextBlock
 * then takes a per-sample path while the fade moves and a bulk path while it is constant. Both
 * paths read channel 0 only, add it to each output channel, and end the note at the same position.
 * endNote is the common exit that frees the voice.
 */
#include "processor/SamplerVoice.h"

#include "processor/SamplerSound.h"

#include <cmath>

namespace vh
{
namespace
{
// 10 ms, given in single precision: 440 samples at 44.1 kHz.
constexpr float fadeSeconds = 0.01f;
} // namespace

SamplerVoice::SamplerVoice (juce::Random& variationChoice)
    : random (variationChoice)
{}
SamplerVoice::~SamplerVoice() = default;

bool SamplerVoice::canPlaySound (juce::SynthesiserSound* sound) { return dynamic_cast<SamplerSound*> (sound) != nullptr; }

void SamplerVoice::startNote (int, float, juce::SynthesiserSound* sound, int)
{
    // Cleared first, so an unsuitable sound or one without variations leaves null, which renders
    // as length 0 and ends in the first non-empty block.
    sampleBuffer = nullptr;

    if (auto* samplerSound = dynamic_cast<SamplerSound*> (sound))
    {
        const auto n = samplerSound->getNumVariations();

        if (n == 1)
        {
            sampleBuffer = &samplerSound->getVariation (0);
        }
        else if (n > 1)
        {
            // The last choice is stored in the sound, so voices playing the same sound share it.
            samplerSound->lastVariation = chooseVariation (n, samplerSound->lastVariation);
            sampleBuffer = &samplerSound->getVariation (samplerSound->lastVariation);
        }
    }

    position = 0.0f;
    // Cancels a fade left from the previous note, so a reused voice starts at full level.
    fadeGain.setCurrentAndTargetValue (1.0f);
    fading = false;
}

// Adding n - 1 steps back without going negative: with n = 4 and last = 3 the result is 0 or 2.
// With n = 2 both steps agree, so the two alternate.
int SamplerVoice::chooseVariation (int n, int last) noexcept
{
    // The next or the previous one of the variation played last, never the
    // same twice in a row; the first choice (last = -1) is 0 or n - 2.
    return (last + (random.nextBool() ? 1 : n - 1)) % n;
}

void SamplerVoice::stopNote (float, bool allowTailOff)
{
    // With a tail allowed, the release is ignored and the sample plays on.
    if (! allowTailOff)
        endNote();
}

bool SamplerVoice::isVoiceActive() const { return getCurrentlyPlayingNote() >= 0; }

void SamplerVoice::pitchWheelMoved (int) {}

void SamplerVoice::controllerMoved (int, int) {}

void SamplerVoice::setCurrentPlaybackSampleRate (double newRate)
{
    juce::SynthesiserVoice::setCurrentPlaybackSampleRate (newRate);

    // A synthesiser hands its voices rate 0 until it has a rate of its own.
    fadeLength = newRate > 0.0 ? (int) std::floor ((double) fadeSeconds * newRate) : 0;
    // Sets the step count for the next choke and jumps to the current target. With a length of 0,
    // a choke drops to silence at once.
    fadeGain.reset (fadeLength);
}

void SamplerVoice::choke() noexcept
{
    if (fading)
        return;

    fading = true;
    fadeGain.setTargetValue (0.0f);
}

void SamplerVoice::endNote()
{
    sampleBuffer = nullptr;
    clearCurrentNote();
}

void SamplerVoice::renderNextBlock (juce::AudioBuffer<float>& output, int startSample, int numSamples)
{
    if (! isVoiceActive())
        return;

    const auto length = sampleBuffer != nullptr ? sampleBuffer->getNumSamples() : 0;

    if (fadeGain.isSmoothing())
        renderFading (output, startSample, numSamples, length);
    else
        renderSteady (output, startSample, numSamples, length);

    if (fading && ! fadeGain.isSmoothing() && fadeGain.getCurrentValue() == 0.0f)
    {
        // The render call may already have ended the note at the end of the sample.
        if (isVoiceActive())
            endNote();
        fading = false;
    }
}

void SamplerVoice::renderFading (juce::AudioBuffer<float>& output, int startSample, int numSamples, int length)
{
    const auto* source = length > 0 ? sampleBuffer->getReadPointer (0) : nullptr;
    const auto channels = output.getNumChannels();
    const auto g = gain.load (std::memory_order_relaxed);

    for (int t = startSample; t < startSample + numSamples; ++t)
    {
        float s = 0.0f;
        if ((int) position != length)
        {
            s = source[(int) position];
            position += 1.0f;
        }

        s = s * g * fadeGain.getNextValue();

        for (int c = 0; c < channels; ++c)
            output.addSample (c, t, s);

        // Tested after the step, so a variation of 100 samples plays 0 to 98, while one of a
        // single sample still plays it.
        if ((int) position >= length - 1)
        {
            endNote();
            return;
        }
    }
}

void SamplerVoice::renderSteady (juce::AudioBuffer<float>& output, int startSample, int numSamples, int length)
{
    // The fade is constant here, so the block is one scaled copy per channel.
    const auto start = (int) position;
    // Matches the end test in renderFading: with length 1000 and start 900, 99 samples remain, so
    // a block of 512 adds 99 and ends the note. The minimum of 1 lets an empty variation end too.
    const auto untilEnd = juce::jmax (1, length - 1 - start);
    const auto count = juce::jmin (numSamples, untilEnd);
    const auto factor = gain.load (std::memory_order_relaxed) * fadeGain.getCurrentValue();

    if (start != length)
    {
        const auto* source = sampleBuffer->getReadPointer (0, start);
        const auto readable = juce::jmin (count, length - start);

        for (int c = 0; c < output.getNumChannels(); ++c)
            output.addFrom (c, startSample, source, readable, factor);

        position += (float) readable;
    }

    if (count == untilEnd)
        endNote();
}
} // namespace vh
