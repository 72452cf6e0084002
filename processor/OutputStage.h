#pragma once

#include "processor/BiquadFilter.h"
#include "processor/EnvelopeFollower.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace vh
{
/** The fixed chain at the end of every block: a peak compressor whose detector
    listens through a low shelf, make-up gain, an output low shelf and a soft
    clipper. Each of the (at most two) channels has its own detector. */
class OutputStage
{
public:
    static constexpr int maxChannels = 2;

    OutputStage();

    /** Re-derives everything that depends on the rate and clears all states. */
    void prepare (double sampleRate);

    /** Processes the first two channels of the buffer in place; further
        channels pass unchanged. */
    void process (juce::AudioBuffer<float>& buffer) noexcept;

    /** One sample of channel `channel` (0 or 1). */
    float processSample (float x, int channel) noexcept;

    float mix = 1.0f;
    float inputGain = 1.0f;
    // -30 dB to ten digits, the value the stage's levels are stated with.
    double threshold = 0.0316227766;
    double makeupGain;
    bool softClip = true;
    std::array<QSR::EnvelopeFollower, maxChannels> followers;
    std::array<QSR::BiquadFilter, maxChannels> sidechainShelves;
    std::array<QSR::BiquadFilter, maxChannels> outputShelves;
};
} // namespace vh
