#pragma once

#include <cmath>
#include <complex>

namespace vh::test
{
/** The coefficients of a second-order section normalised to a0 = 1, in double. */
struct SecondOrderCoefficients
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

/** |H| of a second-order section at `frequencyHz` for `sampleRate`. */
inline double magnitudeAt (const SecondOrderCoefficients& c, double frequencyHz, double sampleRate)
{
    const auto w = 2.0 * 3.14159265358979323846 * frequencyHz / sampleRate;
    const auto z1 = std::polar (1.0, -w);
    const auto z2 = z1 * z1;
    return std::abs ((c.b0 + c.b1 * z1 + c.b2 * z2) / (1.0 + c.a1 * z1 + c.a2 * z2));
}

inline double magnitudeAtDc (const SecondOrderCoefficients& c) { return std::abs ((c.b0 + c.b1 + c.b2) / (1.0 + c.a1 + c.a2)); }

inline double magnitudeAtNyquist (const SecondOrderCoefficients& c)
{
    return std::abs ((c.b0 - c.b1 + c.b2) / (1.0 - c.a1 + c.a2));
}
} // namespace vh::test
