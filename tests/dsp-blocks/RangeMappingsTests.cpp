// Mappings between normalised positions and parameter values.
#include "dsp-blocks/RangeMappings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
// Runs each range type through one table of position and value pairs, in both directions.
// `mapping` wraps a range's two conversions in plain functions, so that unrelated range types fit
// in the same row type. Rounding to whole steps has its own test, as it cannot be inverted.
struct MappingCase
{
    const char* name;
    std::function<double (double)> valueFrom;
    std::function<double (double)> positionFrom;
    double position;
    double value;
};

const juce::OctaveRange octaves { 4.0, 14.0 }; // 16 Hz to 16384 Hz
const juce::LogarithmicRange decades { 20.0, 20000.0 };
const juce::LinearRange linear { -24.0, 24.0 };
const juce::IntegerRange steps { 1.0, 8.0 };

template <typename Range>
MappingCase mapping (const char* name, const Range& range, double position, double value)
{
    // The lambdas hold their own copy of the range, so a row does not depend on the lifetime of
    // the argument.
    return { name,
             [range] (double p) { return range.valueFromPosition (p); },
             [range] (double v) { return range.positionFromValue (v); },
             position,
             value };
}

const MappingCase mappingCases[] = {
    mapping ("octave bottom", octaves, 0.0, 16.0),
    mapping ("octave middle", octaves, 0.5, 512.0),
    mapping ("octave top", octaves, 1.0, 16384.0),
    mapping ("log bottom", decades, 0.0, 20.0),
    mapping ("log middle is the geometric mean", decades, 0.5, std::sqrt (20.0 * 20000.0)),
    mapping ("log top", decades, 1.0, 20000.0),
    mapping ("linear", linear, 0.25, -12.0),
    mapping ("integer", steps, 4.0 / 7.0, 5.0),
    mapping ("integer top", steps, 1.0, 8.0),
};

TEST (RangeMappings, MapBothWays)
{
    for (const auto& c : mappingCases)
    {
        // The tolerance is relative above 1 and absolute below: 2e-5 at 20000, 1.2e-8 at -12.
        EXPECT_NEAR (c.valueFrom (c.position), c.value, 1.0e-9 * std::max (1.0, std::abs (c.value))) << c.name;
        EXPECT_NEAR (c.positionFrom (c.value), c.position, 1.0e-12) << c.name;
    }
}

TEST (RangeMappings, IntegerRangeRoundsToTheNearestStep)
{
    // 1 + 7 p: 0.2 gives 2.4, 0.22 gives 2.54, 0.5 gives 4.5 (rounded up).
    EXPECT_EQ (steps.valueFromPosition (0.2), 2.0);
    EXPECT_EQ (steps.valueFromPosition (0.22), 3.0);
    // 3.5 / 7 is exactly 0.5, so this is a true tie; rounding halves to even would give 4.
    EXPECT_EQ (steps.valueFromPosition (3.5 / 7.0), 5.0);
}
} // namespace
