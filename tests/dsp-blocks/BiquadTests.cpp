// The shaped biquad: its transposed direct form with the shaper on the state path.
#include "dsp-blocks/Biquad.h"
#include "dsp-blocks/ShapingFunctions.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
// The feedback terms are subtracted in the state updates, so a1 = -0.5 adds half the output to the
// first state. a[0] is left as it is.
void setCoefficients (juce::Biquad& filter, float b0, float b1, float b2, float a1, float a2)
{
    filter.b[0] = b0;
    filter.b[1] = b1;
    filter.b[2] = b2;
    filter.a[1] = a1;
    filter.a[2] = a2;
}

struct ShapedRunCase
{
    const char* name;
    float (*shaper) (float);
    std::vector<float> expected;
};

// b = (0.5, 0.25, 0.125), a1 = -0.5, a2 = 0.25 on the input 1, -1, 0, worked by hand:
// the identity keeps the states 0.5, 0 / -0.25, -0.125 and the output -0.25 at the
// third sample; rectifying the states turns them into 0.25, 0.125 and the output 0.25.
const ShapedRunCase shapedRunCases[] = {
    { "identity", juce::shapeIdentity, { 0.5f, 0.0f, -0.25f } },
    { "abs", juce::shapeAbs, { 0.5f, 0.0f, 0.25f } },
    { "half-wave doubled", juce::shapeHalfWaveDouble, { 0.5f, 0.5f, 0.0f } },
};

TEST (Biquad, ShaperActsOnBothStateUpdates)
{
    for (const auto& c : shapedRunCases)
    {
        // A new filter for each case, so that no state carries over from the previous shaper.
        juce::Biquad filter;
        filter.prepare (48000.0);
        setCoefficients (filter, 0.5f, 0.25f, 0.125f, -0.5f, 0.25f);
        filter.stateShaper = c.shaper;

        std::vector<float> samples { 1.0f, -1.0f, 0.0f };
        filter.processBlock (samples.data(), (int) samples.size());
        // Exact comparison works because these values are short sums of powers of two, which float
        // holds without rounding.
        EXPECT_EQ (samples, c.expected) << c.name;
    }
}

// Only the states are bounded. From rest, an input of 10 gives the output 40 and a raw first state
// of 80 + 76 = 156, which the shaper cuts to 1.
TEST (Biquad, HardClipKeepsTheStateInsideUnity)
{
    juce::Biquad filter;
    filter.prepare (48000.0);
    // A resonant section with a large gain, driven hard.
    setCoefficients (filter, 4.0f, 8.0f, 4.0f, -1.9f, 0.95f);
    filter.stateShaper = juce::shapeHardClip;

    juce::Random random (7);
    for (int i = 0; i < 10000; ++i)
    {
        filter.processSample (random.nextFloat() * 20.0f - 10.0f);
        ASSERT_LE (std::abs (filter.state[1]), 1.0f) << i;
        ASSERT_LE (std::abs (filter.state[2]), 1.0f) << i;
    }
}

TEST (Biquad, PrepareClearsTheStateAndStoresTheRate)
{
    juce::Biquad filter;
    filter.prepare (48000.0);
    setCoefficients (filter, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f);
    filter.processSample (1.0f);
    // Without a state to clear, the zero checks below would prove nothing.
    ASSERT_NE (filter.state[1], 0.0f);

    filter.prepare (44100.0);
    EXPECT_EQ (filter.sampleRate, 44100.0f);
    EXPECT_EQ (filter.state[0], 0.0f);
    EXPECT_EQ (filter.state[1], 0.0f);
    EXPECT_EQ (filter.state[2], 0.0f);
    // A first state left over from the earlier sample would be added to this output.
    EXPECT_EQ (filter.processSample (0.0f), 0.0f);
}

// These coefficients keep the states at zero, yet the shaper is still called, so a filter needs a
// callable one even when it shapes nothing.
TEST (Biquad, AnEmptyShaperIsABadFunctionCall)
{
    juce::Biquad filter;
    filter.prepare (48000.0);
    setCoefficients (filter, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    filter.stateShaper = nullptr;
    EXPECT_THROW (filter.processSample (1.0f), std::bad_function_call);
}

struct ShapeCase
{
    const char* name;
    float (*shape) (float);
    float x;
    float expected;
};

// The cubic rows follow 1.5x - 0.5x^3 inside -1 to 1: at 0.5 that is 0.75 - 0.0625 = 0.6875.
// Outside, the value stays at -1 or 1.
const ShapeCase shapeCases[] = {
    { "identity", juce::shapeIdentity, -0.3f, -0.3f },
    { "abs", juce::shapeAbs, -0.3f, 0.3f },
    { "half-wave below 0", juce::shapeHalfWaveDouble, -0.3f, 0.0f },
    { "half-wave above 0", juce::shapeHalfWaveDouble, 0.4f, 0.8f },
    { "exp curve at 0", juce::shapeExpCurve, 0.0f, 0.0f },
    { "exp curve at -0.518", juce::shapeExpCurve, -0.518f, (float) (5.0 * (std::exp (-1.0) - 1.0)) },
    { "exp curve at 0.518", juce::shapeExpCurve, 0.518f, (float) (5.0 * (std::exp (1.0) - 1.0)) },
    { "hard clip above", juce::shapeHardClip, 2.0f, 1.0f },
    { "hard clip below", juce::shapeHardClip, -3.0f, -1.0f },
    { "hard clip inside", juce::shapeHardClip, 0.25f, 0.25f },
    { "cubic at 0.5", juce::shapeCubicSoftClip, 0.5f, 0.6875f },
    { "cubic meets 1 at 1", juce::shapeCubicSoftClip, 1.0f, 1.0f },
    { "cubic above 1", juce::shapeCubicSoftClip, 2.0f, 1.0f },
    { "cubic below -1", juce::shapeCubicSoftClip, -1.5f, -1.0f },
    { "tanh", juce::shapeTanh, 0.5f, 0.46211716f },
};

TEST (ShapingFunctions, MatchTheirClosedForms)
{
    // The tolerance is absolute up to 1 and relative above it, so the exp curve's 8.59 may differ
    // by about 1.7e-5.
    for (const auto& c : shapeCases)
        EXPECT_NEAR (c.shape (c.x), c.expected, 2.0e-6f * std::max (1.0f, std::abs (c.expected))) << c.name;
}
} // namespace
