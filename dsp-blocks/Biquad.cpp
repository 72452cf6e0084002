/*
 * Filters samples one at a time through two shaped state values; processBlock goes through the
 * virtual processSample, so an override there also serves blocks.
 */
#include "dsp-blocks/Biquad.h"

#include "dsp-blocks/ShapingFunctions.h"

namespace juce
{
Biquad::Biquad()
    : a (std::make_unique<float[]> (3)),
      b (std::make_unique<float[]> ((size_t) defaultOrder + 1)),
      state (std::make_unique<float[]> ((size_t) defaultOrder + 1)),
      stateShaper (shapeIdentity)
{}

Biquad::~Biquad() = default;

void Biquad::prepare (double newSampleRate)
{
    for (int i = 0; i <= order; ++i)
        state[(size_t) i] = 0.0f;
    sampleRate = (float) newSampleRate;
}

float Biquad::processSample (float x)
{
    auto& s1 = state[1];
    auto& s2 = state[2];

    const auto y = b[0] * x + s1;
    // s1 takes in the old s2, so it has to be updated before s2 is overwritten.
    s1 = stateShaper (b[1] * x + s2 - a[1] * y);
    s2 = stateShaper (b[2] * x - a[2] * y);
    return y;
}

void Biquad::processBlock (float* samples, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = processSample (samples[i]);
}
} // namespace juce
