/*
 * Stateless curves that map one sample to one sample.
 */
#include "dsp-blocks/ShapingFunctions.h"

#include <algorithm>
#include <cmath>

namespace juce
{
float shapeIdentity (float x) { return x; }

float shapeAbs (float x) { return std::abs (x); }

float shapeHalfWaveDouble (float x) { return 2.0f * std::max (x, 0.0f); }

float shapeExpCurve (float x)
{
    // The constant is the float nearest 1 / 0.518.
    return 5.0f * (std::exp (1.9305019f * x) - 1.0f);
}

float shapeHardClip (float x) { return std::clamp (x, -1.0f, 1.0f); }

// At x = 1 the cubic reaches 1.5 x (1 - 1/3) = 1 with zero slope, so it joins the flat limits
// without a corner.
float shapeCubicSoftClip (float x)
{
    if (x > 1.0f)
        return 1.0f;
    if (x < -1.0f)
        return -1.0f;
    return 1.5f * (x - x * x * x / 3.0f);
}

float shapeTanh (float x) { return std::tanh (x); }
} // namespace juce
