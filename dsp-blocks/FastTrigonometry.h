#pragma once

namespace juce
{
/** Rational approximations of sin and cos (good on -pi..pi) and tan (good on
    -pi/2..pi/2), in float. The EQ band's designers use them instead of the
    library functions so that redesigning on every sample of a ramp stays cheap. */
struct FastTrigonometry
{
    static float sin (float x) noexcept
    {
        const auto x2 = x * x;
        const auto numerator = -x * (-11511339840.0f + x2 * (1640635920.0f + x2 * (-52785432.0f + x2 * 479249.0f)));
        const auto denominator = 11511339840.0f + x2 * (277920720.0f + x2 * (3177720.0f + x2 * 18361.0f));
        return numerator / denominator;
    }

    static float cos (float x) noexcept
    {
        const auto x2 = x * x;
        const auto numerator = -(-39251520.0f + x2 * (18471600.0f + x2 * (-1075032.0f + 14615.0f * x2)));
        const auto denominator = 39251520.0f + x2 * (1154160.0f + x2 * (16632.0f + x2 * 127.0f));
        return numerator / denominator;
    }

    static float tan (float x) noexcept
    {
        const auto x2 = x * x;
        const auto numerator = x * (-135135.0f + x2 * (17325.0f + x2 * (-378.0f + x2)));
        const auto denominator = -135135.0f + x2 * (62370.0f + x2 * (-3150.0f + 28.0f * x2));
        return numerator / denominator;
    }
};
} // namespace juce
