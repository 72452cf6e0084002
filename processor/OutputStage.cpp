#include "processor/OutputStage.h"

#include <algorithm>
#include <cmath>

namespace vh
{
namespace
{
constexpr int constructionRate = 44100;

constexpr double attackMs = 0.16905;
constexpr double releaseMs = 28.0035;
constexpr double holdMs = 13.138125;
constexpr double floorDb = -96.0;

// The shelf gains as written, rounded (0.501187 is -6 dB to six digits,
// 0.8175320379 is -1.75 dB to ten): the stage's levels are stated with them.
constexpr double sidechainFrequency = 120.0;
constexpr double sidechainGain = 0.501187;
constexpr double outputFrequency = 320.0;
constexpr double outputGain = 0.8175320379;
constexpr double shelfQ = 0.5;
} // namespace

// +27 dB computed in single precision (22.38721), the make-up the stage's
// settled levels are stated with.
OutputStage::OutputStage()
    : makeupGain ((double) std::pow (10.0f, 1.35f))
{
    for (int c = 0; c < maxChannels; ++c)
    {
        followers[(size_t) c].setup (constructionRate, attackMs, releaseMs, holdMs, floorDb);
        sidechainShelves[(size_t) c].setParameters (
            QSR::BiquadFilter::lowShelf, constructionRate, sidechainFrequency, sidechainGain, shelfQ);
        outputShelves[(size_t) c].setParameters (
            QSR::BiquadFilter::lowShelf, constructionRate, outputFrequency, outputGain, shelfQ);
    }
}

void OutputStage::prepare (double sampleRate)
{
    // The rate through single precision, then truncated: 44,100.7 Hz works as 44,100.
    jassert (sampleRate >= 1.0);
    const auto fs = (int) (float) sampleRate;

    auto redesign = [fs] (QSR::BiquadFilter& f) {
        f.setParameters (f.type, fs, f.frequency, f.gain, f.q);
        f.clearState();
    };

    for (int c = 0; c < maxChannels; ++c)
    {
        redesign (sidechainShelves[(size_t) c]);
        followers[(size_t) c].setSampleRate (fs);
        redesign (outputShelves[(size_t) c]);
    }
}

float OutputStage::processSample (float x, int channel) noexcept
{
    const auto c = (size_t) channel;
    const double xg = (double) (x * inputGain);

    const double s = sidechainShelves[c].processSample (xg);
    const double env = followers[c].processSample (s);
    const double g = env > threshold ? std::max (threshold / env, threshold) : 1.0;

    // Double precision throughout, rounded to single precision after the gain,
    // the make-up, the shelf and the clipper, where the stage's levels are stated.
    float y = (float) (xg * g);
    y = (float) ((double) y * makeupGain);

    float z = (float) outputShelves[c].processSample ((double) y);

    if (softClip)
    {
        const float zz = z * z;
        z = (float) ((double) z / (1.0 + 0.25 * (double) zz));
    }

    return z * mix + x * (1.0f - mix);
}

void OutputStage::process (juce::AudioBuffer<float>& buffer) noexcept
{
    const auto channels = std::min (buffer.getNumChannels(), maxChannels);
    const auto numSamples = buffer.getNumSamples();

    for (int c = 0; c < channels; ++c)
    {
        auto* data = buffer.getWritePointer (c);

        for (int n = 0; n < numSamples; ++n)
            data[n] = processSample (data[n], c);
    }
}
} // namespace vh
