#pragma once

namespace juce
{
// Shaping functions for a biquad's state path (any of them can be installed as
// Biquad::stateShaper), so that one filter can saturate or rectify inside its
// feedback loop.

/** x: the default, a plain linear filter. */
float shapeIdentity (float x);

/** |x|. */
float shapeAbs (float x);

/** 2 max (x, 0). */
float shapeHalfWaveDouble (float x);

/** 5 (exp (1.9305019 x) - 1). */
float shapeExpCurve (float x);

/** x limited to [-1, 1]. */
float shapeHardClip (float x);

/** 1.5 (x - x^3 / 3) on [-1, 1], and +-1 outside. */
float shapeCubicSoftClip (float x);

/** tanh (x). */
float shapeTanh (float x);
} // namespace juce
