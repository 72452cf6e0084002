/*
 * Sets a biquad's coefficients and clears its per-channel states for a given rate, so it has to
 * run again when the rate or channel count changes.
 */
#include "dsp-blocks/SecondOrderIIRFilter.h"

#include <cmath>

void SecondOrderIIRFilter::prepareToPlay (double sampleRate, int newNumberOfChannels)
{
    numberOfChannels = newNumberOfChannels;

    const auto zeroedStates = [n = newNumberOfChannels] { return n > 0 ? std::make_unique<double[]> ((size_t) n) : nullptr; };
    z1 = zeroedStates();
    z2 = zeroedStates();

    // An exact match uses the stored set unchanged, free of the rounding a redesign would bring.
    if (sampleRate == 48000.0)
    {
        b0 = b0At48k;
        b1 = b1At48k;
        b2 = b2At48k;
        a1 = a1At48k;
        a2 = a2At48k;
        return;
    }

    // The prototype's pre-warped frequency moved to the new rate, so that the
    // shape stays where it was.
    const auto k = std::tan (arctanK * 48000.0 / sampleRate);
    const auto k2 = k * k;
    // Dividing by this sum scales the leading feedback coefficient to 1.
    const auto c = 1.0 / (1.0 + k / Q + k2);

    b0 = (VH + VB * k / Q + VL * k2) * c;
    b1 = 2.0 * (VL * k2 - VH) * c;
    b2 = (VH - VB * k / Q + VL * k2) * c;
    a1 = 2.0 * (k2 - 1.0) * c;
    a2 = (1.0 - k / Q + k2) * c;
}
