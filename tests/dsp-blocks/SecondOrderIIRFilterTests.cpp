// The second-order IIR filter: its 48 kHz set and its redesign at other rates.
#include "dsp-blocks/SecondOrderIIRFilter.h"
#include "tests/dsp-blocks/FrequencyResponse.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;

struct Prototype
{
    const char* name;
    double q, vh, vb, vl;
    double centreHz;
};

/** Fills the fifteen values so that they agree: the prototype, and its 48 kHz
    set by the bilinear transform with the centre pre-warped. */
void define (SecondOrderIIRFilter& filter, const Prototype& p)
{
    filter.Q = p.q;
    filter.VH = p.vh;
    filter.VB = p.vb;
    filter.VL = p.vl;
    filter.arctanK = pi * p.centreHz / 48000.0;

    const auto k = std::tan (filter.arctanK);
    const auto norm = 1.0 + k / p.q + k * k;
    filter.b0At48k = (p.vh + p.vb * k / p.q + p.vl * k * k) / norm;
    filter.b1At48k = 2.0 * (p.vl * k * k - p.vh) / norm;
    filter.b2At48k = (p.vh - p.vb * k / p.q + p.vl * k * k) / norm;
    filter.a1At48k = 2.0 * (k * k - 1.0) / norm;
    filter.a2At48k = (1.0 - k / p.q + k * k) / norm;
}

vh::test::SecondOrderCoefficients inUse (const SecondOrderIIRFilter& f) { return { f.b0, f.b1, f.b2, f.a1, f.a2 }; }

const Prototype prototypes[] = {
    { "low-pass", 0.7071, 0.0, 0.0, 1.0, 2000.0 }, { "high-pass", 2.0, 1.0, 0.0, 0.0, 150.0 },
    { "band-pass", 4.0, 0.0, 1.0, 0.0, 1000.0 },   { "peak", 1.5, 1.0, 2.5, 1.0, 3000.0 },
    { "tilt", 0.7, 2.0, 1.0, 0.5, 800.0 },
};

TEST (SecondOrderIIRFilter, RedesignKeepsTheShapeAtEveryRate)
{
    // The prototype H(s) = (VH s^2 + VB s / Q + VL) / (s^2 + s / Q + 1): VL at DC,
    // VH at Nyquist, |Q (VL - VH) + j VB| at the pre-warped centre.
    for (const auto& p : prototypes)
    {
        for (const double rate : { 44100.0, 48000.0, 96000.0, 48000.0001 })
        {
            SecondOrderIIRFilter filter;
            define (filter, p);
            filter.prepareToPlay (rate, 2);
            const auto c = inUse (filter);
            const auto atCentre = std::hypot (p.q * (p.vl - p.vh), p.vb);
            const auto where = std::string (p.name) + " at " + std::to_string (rate);

            EXPECT_NEAR (vh::test::magnitudeAtDc (c), p.vl, 1.0e-9) << where;
            EXPECT_NEAR (vh::test::magnitudeAtNyquist (c), p.vh, 1.0e-9) << where;
            EXPECT_NEAR (vh::test::magnitudeAt (c, p.centreHz, rate), atCentre, 1.0e-9) << where;
        }
    }
}

TEST (SecondOrderIIRFilter, At48kHzTheDefiningSetIsUsedBitForBit)
{
    // A 48 kHz set that the prototype does not reproduce exactly (as one
    // measured or rounded would be) shows which of the two is used.
    SecondOrderIIRFilter filter;
    define (filter, prototypes[3]);
    filter.b0At48k += 1.0e-7;
    filter.a2At48k -= 1.0e-7;

    filter.prepareToPlay (48000.0, 1);
    EXPECT_EQ (filter.b0, filter.b0At48k);
    EXPECT_EQ (filter.b1, filter.b1At48k);
    EXPECT_EQ (filter.b2, filter.b2At48k);
    EXPECT_EQ (filter.a1, filter.a1At48k);
    EXPECT_EQ (filter.a2, filter.a2At48k);

    filter.prepareToPlay (48000.0001, 1);
    EXPECT_NE (filter.b0, filter.b0At48k) << "any other rate is redesigned";
    EXPECT_NEAR (filter.b0, filter.b0At48k, 1.0e-6);
}

TEST (SecondOrderIIRFilter, StatesFollowTheChannelCount)
{
    SecondOrderIIRFilter filter;
    define (filter, prototypes[0]);
    filter.prepareToPlay (44100.0, 0);
    EXPECT_EQ (filter.numberOfChannels, 0);
    EXPECT_EQ (filter.z1, nullptr);
    EXPECT_EQ (filter.z2, nullptr);

    filter.prepareToPlay (44100.0, 2);
    filter.z1[1] = 0.5;
    filter.z2[0] = -0.25;

    filter.prepareToPlay (96000.0, 3);
    EXPECT_EQ (filter.numberOfChannels, 3);
    ASSERT_NE (filter.z1, nullptr);
    ASSERT_NE (filter.z2, nullptr);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (filter.z1[i], 0.0) << i;
        EXPECT_EQ (filter.z2[i], 0.0) << i;
    }
}
} // namespace
