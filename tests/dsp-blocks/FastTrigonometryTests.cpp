// The rational approximations of sin, cos and tan the EQ band designs with:
// their formulas, and their error against the library functions.
#include "dsp-blocks/FastTrigonometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
// Sweeps each approximation over its range, keeps the worst error against the standard library in
// double, and compares it with the row's bound, which is absolute or relative as the row says. A
// separate test demands exact results at zero.
struct ApproximationCase
{
    const char* name;
    std::function<float (float)> approximation;
    double (*exact) (double);
    double from, to;
    bool relative;
    double bound;
};

constexpr double pi = 3.14159265358979323846;

const ApproximationCase approximationCases[] = {
    { "sin on -pi..pi", juce::FastTrigonometry::sin, std::sin, -pi, pi, false, 2.0e-5 },
    { "cos on -pi..pi", juce::FastTrigonometry::cos, std::cos, -pi, pi, false, 1.0e-4 },
    { "tan on -pi/4..pi/4", juce::FastTrigonometry::tan, std::tan, -pi / 4.0, pi / 4.0, false, 5.0e-7 },
    // Toward pi/2 (a corner near Nyquist) tan grows without bound; its relative error stays small.
    { "tan on -1.5..1.5, relative", juce::FastTrigonometry::tan, std::tan, -1.5, 1.5, true, 1.0e-5 },
};

TEST (FastTrigonometry, ErrorStaysWithinBoundOverTheRange)
{
    for (const auto& c : approximationCases)
    {
        double worst = 0.0;
        constexpr int steps = 100000;
        for (int i = 0; i <= steps; ++i)
        {
            // The point is rounded to float first and the exact function is taken at that rounded
            // value, so input rounding does not count as error.
            const auto x = (float) (c.from + (c.to - c.from) * i / steps);
            const auto exact = c.exact ((double) x);
            auto error = std::abs ((double) c.approximation (x) - exact);
            // The range -1.5..1.5 hits 0 at its middle step, where a relative error would divide
            // by zero; the absolute error stands there.
            if (c.relative && exact != 0.0)
                error /= std::abs (exact);
            worst = std::max (worst, error);
        }
        EXPECT_LT (worst, c.bound) << c.name;
    }
}

// The approximations as written, in float, operation for operation.
float writtenSin (float x)
{
    const auto x2 = x * x;
    return -x * (-11511339840.0f + x2 * (1640635920.0f + x2 * (-52785432.0f + 479249.0f * x2)))
           / (11511339840.0f + x2 * (277920720.0f + x2 * (3177720.0f + 18361.0f * x2)));
}

float writtenCos (float x)
{
    const auto x2 = x * x;
    return -(-39251520.0f + x2 * (18471600.0f + x2 * (-1075032.0f + 14615.0f * x2)))
           / (39251520.0f + x2 * (1154160.0f + x2 * (16632.0f + 127.0f * x2)));
}

float writtenTan (float x)
{
    const auto x2 = x * x;
    return x * (-135135.0f + x2 * (17325.0f + x2 * (-378.0f + x2)))
           / (-135135.0f + x2 * (62370.0f + x2 * (-3150.0f + 28.0f * x2)));
}

struct WrittenCase
{
    const char* name;
    float (*approximation) (float);
    float (*written) (float);
    float from, to;
};

// Bit for bit: the designs made with them are to be the same on every build,
// and a library function in their place differs in the last bits.
TEST (FastTrigonometry, IsTheWrittenRationalFormulaBitForBit)
{
    const WrittenCase cases[] = {
        { "sin", juce::FastTrigonometry::sin, writtenSin, -3.2f, 3.2f },
        { "cos", juce::FastTrigonometry::cos, writtenCos, -3.2f, 3.2f },
        { "tan", juce::FastTrigonometry::tan, writtenTan, -1.56f, 1.56f },
    };

    for (const auto& c : cases)
    {
        int differing = 0;
        float first = 0.0f;
        constexpr int steps = 20000;
        for (int i = 0; i <= steps; ++i)
        {
            const auto x = c.from + (c.to - c.from) * (float) i / (float) steps;
            if (c.approximation (x) != c.written (x))
                first = differing++ == 0 ? x : first;
        }
        EXPECT_EQ (differing, 0) << c.name << ", first at x = " << first;
    }
}

TEST (FastTrigonometry, IsExactAtZero)
{
    EXPECT_EQ (juce::FastTrigonometry::sin (0.0f), 0.0f);
    EXPECT_EQ (juce::FastTrigonometry::cos (0.0f), 1.0f);
    EXPECT_EQ (juce::FastTrigonometry::tan (0.0f), 0.0f);
}
} // namespace
