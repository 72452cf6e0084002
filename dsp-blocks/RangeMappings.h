#pragma once

namespace juce
{
// Mappings between a parameter's normalised position p (0 to 1) and its value.

/** Powers of two: lo and hi are the exponents; value = 2^((hi - lo) p + lo). */
struct OctaveRange
{
    double lo = 0.0;
    double hi = 1.0;

    double valueFromPosition (double position) const;
    double positionFromValue (double value) const;
};

/** Logarithmic between the values lo and hi (evenly spaced in log base 1.5). */
struct LogarithmicRange
{
    double lo = 1.0;
    double hi = 2.0;

    double valueFromPosition (double position) const;
    double positionFromValue (double value) const;
};

/** Linear between lo and hi. */
struct LinearRange
{
    double lo = 0.0;
    double hi = 1.0;

    double valueFromPosition (double position) const;
    double positionFromValue (double value) const;
};

/** Linear between lo and hi, with values rounded to the nearest integer. */
struct IntegerRange
{
    double lo = 0.0;
    double hi = 1.0;

    double valueFromPosition (double position) const;
    double positionFromValue (double value) const;
};
} // namespace juce
