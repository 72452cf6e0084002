#pragma once

#include "dsp-blocks/Biquad.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace juce
{
/** A parametric EQ band on Biquad: smoothed frequency, Q and linear gain, a
    replaceable coefficient designer, and a switch between bypass and
    processing that is crossfaded over one block.

    Set the smoothers' targets, `coefficientDesigner` and the flags between
    blocks; a switch is asked for by setting `switchPending`. */
class EQFilter : public Biquad
{
public:
    EQFilter();

    /** Clears the state, shortens the parameter ramps by 500 steps and designs
        the coefficients for the new rate. */
    void prepare (double newSampleRate) override;

    /** Filters, passes or crossfades the block by `active` and `switchPending`;
        while a ramp runs the coefficients are redesigned on every sample. */
    void processBlock (float* samples, int numSamples) override;

    // The designers write b0, b1, b2, a1 and a2 for `designRate`; f in Hz, gain linear.
    void designPeak (float frequencyHz, float quality, float linearGain);
    void designNotch (float frequencyHz, float quality, float linearGain);
    void designLowShelf (float frequencyHz, float quality, float linearGain);
    void designHighShelf (float frequencyHz, float quality, float linearGain);
    void designLowPass (float frequencyHz, float quality, float linearGain);
    void designHighPass (float frequencyHz, float quality, float linearGain);

    using Designer = std::function<void (float frequencyHz, float quality, float linearGain)>;
    using DesignMember = void (EQFilter::*) (float, float, float);

    /** A designer value that calls `design` on this band. */
    Designer bound (DesignMember design);

    LinearSmoothedValue<float> frequency;
    LinearSmoothedValue<float> q;
    LinearSmoothedValue<float> gain;
    Designer coefficientDesigner;
    bool active = false;
    bool switchPending = false;
    float designRate = 48000.0f;

    static constexpr int rampSteps = 500;

private:
    void followRamps();
    void setCoefficients (float b0, float b1, float b2, float a1, float a2, float normaliser) noexcept;
};
} // namespace juce
