// The compressor: its static curves, make-up gain, range and depth, its
// follower (attack, hold, release, slow release), its side-chain filters and
// tilt, the crest-factor and drifting releases, and its block processing.
#include "dsp-blocks/QSRCompressor.h"
#include "tests/dsp-blocks/FrequencyResponse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr double pi = 3.14159265358979323846;

float amplitudeOf (float db) { return std::pow (10.0f, db / 20.0f); }

/** Runs `samples` stereo samples at `levelDb` and answers the gain of the last, in dB. */
float runAt (juce::QSRCompressor& compressor, float levelDb, int samples = 1)
{
    const auto in = amplitudeOf (levelDb);
    float left = in;
    for (int i = 0; i < samples; ++i)
    {
        left = in;
        auto right = in;
        compressor.processStereo (left, right);
    }
    return 20.0f * std::log10 (left / in);
}

/** A compressor whose envelope follows its target at once, so that one sample
    shows the static curve. */
void followAtOnce (juce::QSRCompressor& compressor)
{
    compressor.setAttackEnabled (false);
    compressor.setReleaseEnabled (false);
}

struct CurveCase
{
    const char* name;
    float kneeDb;
    float thresholdDb;
    float inverseRatio;
    float levelDb;
    float gainDb;
    float reportedDb;
};

// Threshold -20 dB, 4:1. Hard knee: 0.75 dB less per dB over. Soft knee of
// 6 dB: nothing below -3 dB over, 0.75 (over + 3)^2 / 12 inside, 0.75 over above.
const CurveCase curveCases[] = {
    { "defaults reduce nothing", 0.0f, 0.0f, 1.0f, 12.0f, 0.0f, 0.0f },
    { "hard, below", 0.0f, -20.0f, 0.25f, -30.0f, 0.0f, 0.0f },
    { "hard, at threshold", 0.0f, -20.0f, 0.25f, -20.0f, 0.0f, 0.0f },
    { "hard, 10 over", 0.0f, -20.0f, 0.25f, -10.0f, -7.5f, -7.5f },
    { "hard, 20 over", 0.0f, -20.0f, 0.25f, 0.0f, -15.0f, -15.0f },
    { "hard, 2:1", 0.0f, -20.0f, 0.5f, 0.0f, -10.0f, -10.0f },
    { "soft, under the knee", 6.0f, -20.0f, 0.25f, -24.0f, 0.0f, 0.0f },
    { "soft, knee start", 6.0f, -20.0f, 0.25f, -23.0f, 0.0f, 0.0f },
    { "soft, at threshold", 6.0f, -20.0f, 0.25f, -20.0f, -0.5625f, -0.5625f },
    { "soft, knee end", 6.0f, -20.0f, 0.25f, -17.0f, -2.25f, -2.25f },
    { "soft, above the knee", 6.0f, -20.0f, 0.25f, -10.0f, -7.5f, -7.5f },
};

TEST (QSRCompressor, StaticCurvesOfHardAndSoftKnee)
{
    for (const auto& c : curveCases)
    {
        juce::QSRCompressor compressor;
        followAtOnce (compressor);
        compressor.kneeDb = c.kneeDb;
        compressor.setThresholdDb (c.thresholdDb);
        compressor.setInverseRatio (c.inverseRatio);

        EXPECT_NEAR (runAt (compressor, c.levelDb), c.gainDb, 1.0e-3f) << c.name;
        EXPECT_NEAR (compressor.getGainReductionDb(), c.reportedDb, 1.0e-4f) << c.name;
    }
}

struct MakeupCase
{
    const char* name;
    float scale;
    bool fromThreshold;
    float levelDb;
    float gainDb;
};

// Threshold -20 dB, 4:1: the estimate is half the 15 dB reduction of a 0 dB signal.
const MakeupCase makeupCases[] = {
    { "estimate, below threshold", 1.0f, false, -30.0f, 7.5f },
    { "estimate, 0 dB signal", 1.0f, false, 0.0f, -7.5f },
    { "estimate scaled", 2.0f, false, -30.0f, 15.0f },
    { "from threshold", 1.0f, true, -30.0f, 20.0f },
};

TEST (QSRCompressor, MakeupGain)
{
    for (const auto& c : makeupCases)
    {
        juce::QSRCompressor compressor;
        followAtOnce (compressor);
        compressor.setThresholdDb (-20.0f);
        compressor.setInverseRatio (0.25f);
        compressor.makeupEnabled = true;
        compressor.makeupScale = c.scale;
        compressor.makeupFromThreshold = c.fromThreshold;

        EXPECT_NEAR (runAt (compressor, c.levelDb), c.gainDb, 1.0e-3f) << c.name;
    }
}

struct AmountCase
{
    float amount;
    float inverseRatioAfter; // < 0: as setAmount left it
    float depthPercent;
    float levelDb;
    float gainDb;
};

// Threshold -40 dB. The range limits the computed reduction; the depth then scales what is left.
const AmountCase amountCases[] = {
    { 1.0f, -1.0f, 100.0f, 0.0f, -24.0f },  // 40 over at 100:1 asks 39.6 dB; the range allows 24
    { 1.0f, -1.0f, 100.0f, -30.0f, -9.9f }, // inside the range
    { 0.5f, -1.0f, 100.0f, 0.0f, -12.0f },  // range -12 dB, 1:0.505
    { 0.0f, -1.0f, 100.0f, 0.0f, 0.0f },    // 1:1
    { 0.0f, 0.1f, 100.0f, 0.0f, 0.0f },     // a range of 0 dB holds whatever the ratio
    { 1.0f, -1.0f, 50.0f, 0.0f, -12.0f },   // half of the 24 the range allows, not the 19.8 of half of 39.6
    { 1.0f, -1.0f, 50.0f, -30.0f, -4.95f }, // half of a reduction inside the range
    { 0.5f, 0.1f, 25.0f, 0.0f, -3.0f },     // a quarter of the range of -12 dB that 36 dB asked for
};

TEST (QSRCompressor, AmountSetsRangeAndRatio)
{
    for (const auto& c : amountCases)
    {
        juce::QSRCompressor compressor;
        followAtOnce (compressor);
        compressor.setThresholdDb (-40.0f);
        compressor.setAmount (c.amount);
        EXPECT_FLOAT_EQ (compressor.rangeDb, -24.0f * c.amount);
        EXPECT_FLOAT_EQ (compressor.getInverseRatio(), 1.0f - 0.99f * c.amount);
        if (c.inverseRatioAfter >= 0.0f)
            compressor.setInverseRatio (c.inverseRatioAfter);
        compressor.depth.setTargetValue (c.depthPercent); // no rate set: at once

        EXPECT_NEAR (runAt (compressor, c.levelDb), c.gainDb, 1.0e-3f)
            << c.amount << " at " << c.levelDb << ", depth " << c.depthPercent;
    }
}

TEST (QSRCompressor, DepthRampsOver50MillisecondsAndScalesTheMakeup)
{
    juce::QSRCompressor compressor;
    compressor.setSampleRate (48000.0);
    followAtOnce (compressor);
    compressor.setThresholdDb (-20.0f);
    compressor.setInverseRatio (0.25f);

    compressor.depth.setTargetValue (50.0f); // 2400 samples
    EXPECT_NEAR (runAt (compressor, 0.0f, 1), -15.0f * (100.0f - 50.0f / 2400.0f) / 100.0f, 1.0e-3f);
    EXPECT_NEAR (runAt (compressor, 0.0f, 1199), -15.0f * 0.75f, 1.0e-3f);
    EXPECT_NEAR (runAt (compressor, 0.0f, 1200), -7.5f, 1.0e-3f);
    EXPECT_FALSE (compressor.depth.isSmoothing());
    EXPECT_EQ (compressor.depthPercent, 50.0f);

    compressor.makeupEnabled = true;
    EXPECT_NEAR (runAt (compressor, -30.0f), 3.75f, 1.0e-3f) << "half depth, half the estimate";
}

TEST (QSRCompressor, DepthChangesAtOnceBeforeARateIsSet)
{
    juce::QSRCompressor compressor;
    followAtOnce (compressor);
    compressor.setThresholdDb (-20.0f);
    compressor.setInverseRatio (0.25f);
    compressor.depth.setTargetValue (0.0f);
    EXPECT_NEAR (runAt (compressor, 0.0f), 0.0f, 1.0e-4f);
}

// A compressor at 44.1 kHz with 10 ms attack and 100 ms release, 4:1 from -20 dB.
struct FollowerFixture
{
    FollowerFixture()
    {
        compressor.setSampleRate (44100.0);
        compressor.setThresholdDb (-20.0f);
        compressor.setInverseRatio (0.25f);
    }

    void settleAt (float levelDb) { runAt (compressor, levelDb, 44100); }

    juce::QSRCompressor compressor;
};

TEST (QSRCompressor, AttackCoversOneMinusOneOverEInTheAttackTime)
{
    FollowerFixture f;
    runAt (f.compressor, 0.0f, 441); // 20 dB over
    EXPECT_NEAR (f.compressor.envelope, 20.0 * (1.0 - std::exp (-1.0)), 2.0e-3);
}

TEST (QSRCompressor, ReleaseFallsToOneOverEInTheReleaseTimeWhileReportingNoReductionBelowThreshold)
{
    FollowerFixture f;
    f.settleAt (0.0f);
    ASSERT_NEAR (f.compressor.envelope, 20.0f, 1.0e-3f);

    // 3 dB under the threshold: the hard knee reports no reduction, yet the
    // releasing envelope still lowers the gain.
    const auto gain = runAt (f.compressor, -23.0f, 4410);
    EXPECT_NEAR (f.compressor.envelope, 20.0 * std::exp (-1.0), 5.0e-3);
    EXPECT_EQ (f.compressor.getGainReductionDb(), 0.0f);
    EXPECT_NEAR (gain, -0.75 * f.compressor.envelope, 1.0e-3);
    EXPECT_LT (gain, -5.0f);
}

TEST (QSRCompressor, HoldKeepsTheEnvelopeForTheHoldTime)
{
    FollowerFixture f;
    f.compressor.holdMs = 10.0f;
    f.compressor.setSampleRate (44100.0);
    ASSERT_EQ (f.compressor.holdSamples, 441);
    f.settleAt (0.0f);
    const auto held = f.compressor.envelope;

    runAt (f.compressor, -40.0f, 441);
    EXPECT_EQ (f.compressor.envelope, held) << "441 samples of hold";
    runAt (f.compressor, -40.0f, 1);
    EXPECT_LT (f.compressor.envelope, held) << "the release starts on the next sample";
}

TEST (QSRCompressor, SlowReleaseTakesOverWhileTheTargetStaysHigh)
{
    FollowerFixture f;
    f.compressor.setSlowReleaseEnabled (true);
    f.compressor.setSlowReleaseMs (1000.0f);
    f.settleAt (0.0f);

    // From 20 dB over to 10 dB over: the slow stage, 1000 ms to cover 1 - 1/e.
    runAt (f.compressor, -10.0f, 44100);
    EXPECT_TRUE (f.compressor.slowReleaseActive);
    EXPECT_EQ (f.compressor.getCurrentReleaseMs(), 1000.0f);
    EXPECT_NEAR (f.compressor.envelope, 10.0 + 10.0 * std::exp (-1.0), 0.02);

    // Below the threshold the target is nothing: back to the normal release.
    runAt (f.compressor, -40.0f, 1);
    EXPECT_FALSE (f.compressor.slowReleaseActive);
    EXPECT_EQ (f.compressor.getCurrentReleaseMs(), 100.0f);
}

TEST (QSRCompressor, SoftRangeKeepsTheAppliedReductionWithin24DecibelsOfARisingTarget)
{
    for (const bool soft : { false, true })
    {
        FollowerFixture f;
        f.compressor.setThresholdDb (-40.0f);
        f.compressor.softRange = soft;

        // The first sample of a step 40 dB over: the envelope has barely moved.
        const auto gain = runAt (f.compressor, 0.0f);
        if (soft)
            EXPECT_LT (gain, -0.75f * (40.0f - 24.0f)) << "soft range";
        else
            EXPECT_GT (gain, -0.1f) << "plain attack";
    }
}

// |H| of the cookbook filters of quality 1 at f for a corner f0, by the
// bilinear transform's frequency mapping.
double cookbookMagnitude (bool highPass, double f, double f0, double rate)
{
    const auto w = std::tan (pi * f / rate) / std::tan (pi * f0 / rate);
    const auto denominator = std::sqrt ((1.0 - w * w) * (1.0 - w * w) + w * w);
    return (highPass ? w * w : 1.0) / denominator;
}

vh::test::SecondOrderCoefficients coefficientsOf (const juce::QSRCompressor::SidechainFilter& filter)
{
    return { filter.b0, filter.b1, filter.b2, filter.a1, filter.a2 };
}

TEST (QSRCompressor, SidechainFiltersAtTwoRates)
{
    for (const double rate : { 44100.0, 96000.0 })
    {
        juce::QSRCompressor compressor;
        compressor.setSampleRate (rate);
        compressor.setSidechainHighPassHz (1000.0f);
        compressor.setSidechainLowPassHz (5000.0f);

        struct Filter
        {
            const juce::QSRCompressor::SidechainFilter& filter;
            bool highPass;
            double corner;
        };
        for (const Filter& f : { Filter { compressor.highPassLeft, true, 1000.0 },
                                 Filter { compressor.highPassRight, true, 1000.0 },
                                 Filter { compressor.lowPassLeft, false, 5000.0 },
                                 Filter { compressor.lowPassRight, false, 5000.0 } })
        {
            const auto c = coefficientsOf (f.filter);
            EXPECT_NEAR (vh::test::magnitudeAtDc (c), f.highPass ? 0.0 : 1.0, 1.0e-9) << rate;
            EXPECT_NEAR (vh::test::magnitudeAtNyquist (c), f.highPass ? 1.0 : 0.0, 1.0e-9) << rate;
            for (const double ratio : { 0.25, 1.0, 3.0 })
            {
                const auto hz = f.corner * ratio;
                EXPECT_NEAR (vh::test::magnitudeAt (c, hz, rate), cookbookMagnitude (f.highPass, hz, f.corner, rate), 1.0e-9)
                    << (f.highPass ? "high-pass " : "low-pass ") << hz << " Hz at " << rate;
            }
        }
    }
}

TEST (QSRCompressor, SidechainFiltersFollowALaterSampleRate)
{
    juce::QSRCompressor early;
    early.setSidechainHighPassHz (1000.0f);
    early.setSidechainLowPassHz (5000.0f);
    early.setSampleRate (96000.0);

    juce::QSRCompressor late;
    late.setSampleRate (96000.0);
    late.setSidechainHighPassHz (1000.0f);
    late.setSidechainLowPassHz (5000.0f);

    for (const auto& [a, b] : { std::pair { &early.highPassLeft, &late.highPassLeft },
                                std::pair { &early.highPassRight, &late.highPassRight },
                                std::pair { &early.lowPassLeft, &late.lowPassLeft },
                                std::pair { &early.lowPassRight, &late.lowPassRight } })
    {
        EXPECT_EQ (a->b0, b->b0);
        EXPECT_EQ (a->b1, b->b1);
        EXPECT_EQ (a->b2, b->b2);
        EXPECT_EQ (a->a1, b->a1);
        EXPECT_EQ (a->a2, b->a2);
    }
    EXPECT_NEAR (vh::test::magnitudeAt (coefficientsOf (early.highPassLeft), 1000.0, 96000.0), 1.0, 1.0e-9);
}

TEST (QSRCompressor, SidechainFiltersShapeTheDetectedLevel)
{
    juce::QSRCompressor compressor;
    compressor.setSampleRate (48000.0);
    compressor.setSidechainHighPassHz (1000.0f);

    // A constant side-chain is removed by the high-pass.
    float level = 1.0f;
    for (int i = 0; i < 48000; ++i)
        level = compressor.getSidechainLevel (1.0f, 1.0f);
    EXPECT_LT (level, 1.0e-6f);
}

TEST (QSRCompressor, EachSidechainChannelRunsThroughFiltersOfItsOwn)
{
    struct Corners
    {
        float highPassHz, lowPassHz;
    };
    for (const auto corners : { Corners { 1000.0f, 0.0f }, Corners { 0.0f, 3000.0f }, Corners { 1000.0f, 3000.0f } })
    {
        // Two compressors alike: one takes the side-chain pair, the other its
        // level as filtered here by separate copies of the left and the right filters.
        juce::QSRCompressor compressor, twin;
        for (auto* c : { &compressor, &twin })
        {
            c->setSampleRate (48000.0);
            c->setThresholdDb (-30.0f);
            c->setInverseRatio (0.25f);
            c->setSidechainHighPassHz (corners.highPassHz);
            c->setSidechainLowPassHz (corners.lowPassHz);
        }
        auto highPassLeft = compressor.highPassLeft, highPassRight = compressor.highPassRight;
        auto lowPassLeft = compressor.lowPassLeft, lowPassRight = compressor.lowPassRight;
        const auto where = std::to_string (corners.highPassHz) + " Hz high-pass, " + std::to_string (corners.lowPassHz)
                           + " Hz low-pass";

        for (int i = 0; i < 2000; ++i)
        {
            // Different on each side, and each side louder at times.
            auto sideLeft = 0.9f * (float) std::sin (2.0 * pi * 300.0 * i / 48000.0);
            auto sideRight = 0.6f * (float) std::sin (2.0 * pi * 5000.0 * i / 48000.0 + 1.0) + (i % 50 == 0 ? 0.5f : 0.0f);
            float left = 0.5f, right = -0.25f;
            compressor.processStereoWithSidechain (left, right, sideLeft, sideRight);

            if (corners.highPassHz > 0.0f)
            {
                sideLeft = highPassLeft.process (sideLeft);
                sideRight = highPassRight.process (sideRight);
            }
            if (corners.lowPassHz > 0.0f)
            {
                sideLeft = lowPassLeft.process (sideLeft);
                sideRight = lowPassRight.process (sideRight);
            }
            float twinLeft = 0.5f, twinRight = -0.25f;
            twin.computeAndApplyGain (twinLeft, twinRight, std::max (std::abs (sideLeft), std::abs (sideRight)));

            ASSERT_EQ (compressor.getGainReductionDb(), twin.getGainReductionDb()) << where << ", sample " << i;
            ASSERT_EQ (left, twinLeft) << where << ", sample " << i;
            ASSERT_EQ (right, twinRight) << where << ", sample " << i;
        }
        EXPECT_LT (compressor.getGainReductionDb(), -1.0f) << where << ": the side-chain does drive the gain";
    }
}

struct TiltCase
{
    int mode;
    double atDc, atNyquist;
};

// Both tilts are -12 dB at DC and +12 dB at Nyquist; other modes leave the side-chain alone.
const TiltCase tiltCases[] = {
    { 0, 1.0, 1.0 },
    { 1, 0.25118864, 3.9810717 },
    { 2, 0.25118864, 3.9810717 },
    { 3, 1.0, 1.0 },
};

TEST (QSRCompressor, TiltModes)
{
    for (const auto& c : tiltCases)
    {
        juce::QSRCompressor compressor;
        compressor.setSampleRate (48000.0);
        compressor.tiltMode = c.mode;

        float dc = 0.0f, nyquist = 0.0f;
        for (int i = 0; i < 20000; ++i)
            dc = compressor.getSidechainLevel (1.0f, 1.0f);
        for (int i = 0; i < 20000; ++i)
        {
            const auto x = (i % 2 == 0) ? 1.0f : -1.0f;
            nyquist = compressor.getSidechainLevel (x, x);
        }
        EXPECT_NEAR (dc, c.atDc, 1.0e-3) << c.mode;
        EXPECT_NEAR (nyquist, c.atNyquist, 1.0e-2) << c.mode;
    }
}

// The crest followers' smoothing is a time of about 0.616 s (the position of
// 0.2 s in a logarithmic range of 5 ms to 2 s), whatever the rate.
const double crestSeconds = std::log (0.2 / 0.005) / std::log (2.0 / 0.005);

TEST (QSRCompressor, CrestSmoothingKeepsItsTimeAtEveryRate)
{
    // The coefficient is computed in float: 1 - exp of a tiny value keeps about three digits.
    const auto expectedAt = [] (double rate) { return 1.0 - std::exp (-1.0 / (crestSeconds * rate)); };
    juce::QSRCompressor compressor;
    EXPECT_NEAR (compressor.crestCoefficient, expectedAt (44100.0), 1.0e-3 * expectedAt (44100.0));

    for (const double rate : { 44100.0, 96000.0 })
    {
        juce::QSRCompressor atRate;
        atRate.setSampleRate (rate);
        atRate.crestAutoRelease = true;
        EXPECT_NEAR (atRate.crestCoefficient, expectedAt (rate), 1.0e-3 * expectedAt (rate)) << rate;

        // A steady signal for the smoothing time: the mean square covers 1 - 1/e
        // of its step, and the release follows from the crest factor.
        runAt (atRate, -6.0f, (int) std::lround (crestSeconds * rate));
        const auto p = (double) amplitudeOf (-6.0f) * amplitudeOf (-6.0f);
        EXPECT_NEAR (atRate.crestMeanSquare / p, 1.0 - std::exp (-1.0), 2.0e-3) << rate;
        EXPECT_NEAR (atRate.getCurrentReleaseMs(), 2000.0 * atRate.crestReleaseScale * (1.0 - std::exp (-1.0)), 3.0) << rate;
    }
}

TEST (QSRCompressor, CrestReleaseOfASteadySignalSettlesAtTwiceTheScale)
{
    juce::QSRCompressor compressor;
    compressor.setSampleRate (44100.0);
    compressor.crestAutoRelease = true;
    runAt (compressor, -6.0f, 44100 * 10);

    const auto scale = std::log (1.0 / 0.005) / std::log (2.0 / 0.005);
    EXPECT_NEAR (compressor.crestReleaseScale, scale, 1.0e-6);
    // The float mean square stops a little short of the signal's square.
    EXPECT_NEAR (compressor.getCurrentReleaseMs(), 2000.0 * scale, 2000.0 * scale * 3.0e-3);
}

TEST (QSRCompressor, DriftingReleaseMovesAtTheSameSpeedAtEveryRate)
{
    // 0.441 ms of release time per millisecond: down while nothing is reduced,
    // up while the compressor works, between its floor and ceiling.
    for (const double rate : { 44100.0, 96000.0 })
    {
        juce::QSRCompressor compressor;
        compressor.setSampleRate (rate);
        compressor.setThresholdDb (-20.0f);
        compressor.setInverseRatio (0.25f);
        compressor.releaseDrift = true;

        runAt (compressor, -40.0f, (int) std::lround (0.05 * rate));
        EXPECT_NEAR (compressor.getCurrentReleaseMs(), 100.0 - 22.05, 0.05) << rate;

        runAt (compressor, -40.0f, (int) rate);
        EXPECT_FLOAT_EQ (compressor.getCurrentReleaseMs(), compressor.driftFloorMs) << rate;

        runAt (compressor, 0.0f, (int) std::lround (0.01 * rate));
        EXPECT_NEAR (compressor.getCurrentReleaseMs(), 0.1 + 4.41, 0.05) << rate;

        compressor.setSlowReleaseMs (50.0f);
        runAt (compressor, 0.0f, (int) rate);
        EXPECT_FLOAT_EQ (compressor.getCurrentReleaseMs(), 50.0f) << "the slow release time is the ceiling";
    }
}

TEST (QSRCompressor, MonoBlockWritesOnlyTheFirstChannel)
{
    juce::QSRCompressor compressor;
    followAtOnce (compressor);
    compressor.setThresholdDb (-20.0f);
    compressor.setInverseRatio (0.25f);

    std::vector<float> first (8, 1.0f), second (8, 1.0f);
    float* channels[] = { first.data(), second.data() };
    compressor.processBlock (channels, 8, 1);
    for (size_t i = 0; i < 8; ++i)
    {
        EXPECT_NEAR (first[i], amplitudeOf (-15.0f), 1.0e-5f) << i;
        EXPECT_EQ (second[i], 1.0f) << i;
    }

    compressor.processBlock (channels, 8, 2);
    EXPECT_NEAR (second[7], amplitudeOf (-15.0f), 1.0e-5f) << "two channels: both";
}

TEST (QSRCompressor, BypassedLeavesTheBlockAlone)
{
    juce::QSRCompressor compressor;
    followAtOnce (compressor);
    compressor.setThresholdDb (-20.0f);
    compressor.setInverseRatio (0.25f);
    compressor.bypassed = true;

    std::vector<float> left (8, 1.0f), right (8, 0.5f);
    float* channels[] = { left.data(), right.data() };
    compressor.processBlock (channels, 8, 2);
    EXPECT_EQ (left, std::vector<float> (8, 1.0f));
    EXPECT_EQ (right, std::vector<float> (8, 0.5f));
}

TEST (QSRCompressor, ExternalSidechainDrivesTheGain)
{
    juce::QSRCompressor compressor;
    followAtOnce (compressor);
    compressor.setThresholdDb (-20.0f);
    compressor.setInverseRatio (0.25f);

    float quiet = amplitudeOf (-40.0f);
    compressor.processMonoWithSidechain (quiet, 1.0f);
    EXPECT_NEAR (20.0f * std::log10 (quiet), -55.0f, 1.0e-3f);

    compressor.reset();
    EXPECT_EQ (compressor.envelope, 1e-25f);
}
} // namespace
