/*
 * Converts normalised positions to parameter values and back. Nothing is clamped, so positions
 * outside 0 to 1 extrapolate, and lo and hi must differ because the inverses divide by their span.
 */
#include "dsp-blocks/RangeMappings.h"

#include <cmath>

namespace juce
{
namespace
{
double logOneAndAHalf (double value) { return std::log (value) / std::log (1.5); }
} // namespace

double OctaveRange::valueFromPosition (double position) const { return std::pow (2.0, (hi - lo) * position + lo); }

double OctaveRange::positionFromValue (double value) const { return (std::log2 (value) - lo) / (hi - lo); }

double LogarithmicRange::valueFromPosition (double position) const
{
    const auto low = logOneAndAHalf (lo);
    return std::pow (1.5, (logOneAndAHalf (hi) - low) * position + low);
}

double LogarithmicRange::positionFromValue (double value) const
{
    const auto low = logOneAndAHalf (lo);
    return (logOneAndAHalf (value) - low) / (logOneAndAHalf (hi) - low);
}

double LinearRange::valueFromPosition (double position) const { return (hi - lo) * position + lo; }

double LinearRange::positionFromValue (double value) const { return (value - lo) / (hi - lo); }

// Halves round up: 0 to 3 at position 0.5 is 1.5 and gives 2.
double IntegerRange::valueFromPosition (double position) const { return std::floor ((hi - lo) * position + lo + 0.5); }

double IntegerRange::positionFromValue (double value) const { return (value - lo) / (hi - lo); }
} // namespace juce
