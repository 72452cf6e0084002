// The output stage and its filter and follower blocks.
#include "processor/OutputStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

using namespace vh;

namespace
{
/** Feeds `value` to channel 0 of a fresh stage `n` times; answers the last output. */
float steadyOutput (OutputStage& stage, float value, int n)
{
    float y = 0.0f;
    for (int i = 0; i < n; ++i)
        y = stage.processSample (value, 0);
    return y;
}

TEST (OutputStage, SilenceStaysSilent)
{
    OutputStage stage;
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    stage.process (buffer);
    EXPECT_EQ (buffer.getMagnitude (0, 512), 0.0f);
    // Compared exactly: silence must leave true zeros in the detector and the filter, not just
    // very small values.
    EXPECT_EQ (stage.followers[0].envelope, 0.0);
    EXPECT_EQ (stage.outputShelves[1].y1, 0.0);
}

TEST (OutputStage, AConstantHalfSettlesAtTheCompressedClippedLevel)
{
    OutputStage stage;
    // One second at 44100 Hz, long enough for the filters and the envelope to settle.
    const auto y = steadyOutput (stage, 0.5f, 44100);

    // The sidechain shelf scales a constant input by 0.501187, so 0.5 becomes 0.2506, and the
    // settled envelope equals that level.
    EXPECT_NEAR (stage.sidechainShelves[0].lastOutput, 0.5 * 0.501187, 1.0e-4);
    EXPECT_NEAR (stage.followers[0].envelope, 0.2506, 1.0e-4);
    EXPECT_NEAR (y, 0.86606f, 2.0e-4f);
}

TEST (OutputStage, ASingleImpulseHoldsTheEnvelopeFor579Samples)
{
    OutputStage stage;
    stage.processSample (1.0f, 0);
    EXPECT_NEAR (stage.sidechainShelves[0].lastOutput, 0.99413, 1.0e-5);
    const auto peak = stage.followers[0].envelope;
    // One attack step from zero: the detector value 0.99413 times the attack coefficient 0.125529
    // gives 0.12479.
    EXPECT_NEAR (peak, 0.12479, 1.0e-5);

    // The envelope must not move at all during these 579 zeros; the next one is the first release
    // step.
    for (int i = 0; i < 579; ++i)
        stage.processSample (0.0f, 0);
    EXPECT_EQ (stage.followers[0].envelope, peak) << "held for the hold length";

    stage.processSample (0.0f, 0);
    EXPECT_LT (stage.followers[0].envelope, peak);
    EXPECT_NEAR (stage.followers[0].envelope, peak * (1.0 - 0.000809419), 1.0e-6) << "then released";
}

TEST (OutputStage, ChannelsHaveTheirOwnDetectorsAndExtraChannelsPassUntouched)
{
    OutputStage stage;
    juce::AudioBuffer<float> buffer (3, 256);
    buffer.clear();
    juce::FloatVectorOperations::fill (buffer.getWritePointer (0), 0.5f, 256);
    // Channel 1 stays silent between two loud channels, so any leak from a neighbour would show
    // there.
    juce::FloatVectorOperations::fill (buffer.getWritePointer (2), 0.5f, 256);

    stage.process (buffer);

    EXPECT_GT (stage.followers[0].envelope, 0.1);
    EXPECT_EQ (stage.followers[1].envelope, 0.0);
    EXPECT_EQ (buffer.getMagnitude (1, 0, 256), 0.0f);
    EXPECT_EQ (buffer.getSample (2, 100), 0.5f) << "a third channel has no state and passes";
}

TEST (OutputStage, PrepareClearsEveryStateSoSilenceGivesExactZeros)
{
    OutputStage stage;
    juce::AudioBuffer<float> buffer (2, 512);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 512; ++i)
            buffer.setSample (c, i, i % 2 == 0 ? 1.0f : -0.8f);
    stage.process (buffer);

    stage.prepare (44100.0);
    buffer.clear();
    stage.process (buffer);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (buffer.getSample (c, i), 0.0f) << "channel " << c << ", sample " << i;
}

TEST (OutputStage, EachChannelMatchesARunOfItsSignalAlone)
{
    // Two different levels, so that a shared detector would compress one
    // channel by the other's envelope.
    auto signal = [] (int channel, int i) {
        // Channel 0 swings up to 0.9, while channel 1 stays between 0.03 and 0.07.
        return channel == 0 ? 0.9f * (float) std::sin (0.03 * i) : 0.05f + 0.02f * (float) std::sin (0.2 * i);
    };
    constexpr int length = 4096;

    OutputStage stereo;
    juce::AudioBuffer<float> both (2, length);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < length; ++i)
            both.setSample (c, i, signal (c, i));
    stereo.process (both);

    for (int c = 0; c < 2; ++c)
    {
        // A fresh stage gets the signal on its channel 0, so the second pass also shows that
        // results do not depend on the channel index. The samples must be equal exactly, since the
        // same arithmetic runs in the same order.
        OutputStage alone;
        juce::AudioBuffer<float> one (1, length);
        for (int i = 0; i < length; ++i)
            one.setSample (0, i, signal (c, i));
        alone.process (one);

        for (int i = 0; i < length; ++i)
            ASSERT_EQ (both.getSample (c, i), one.getSample (0, i)) << "channel " << c << ", sample " << i;
    }
}

TEST (OutputStage, PrepareUsesTheWholeRateAndKeepsTheShelfFrequencies)
{
    struct Case
    {
        double rate;
        int fs, hold;
    };

    // The rate is cut to a whole number, so 44100.7 becomes 44100. The hold lengths fit 13.138125
    // ms, also cut: 630.63 samples give 630 and 1261.26 give 1261.
    for (const auto& c : { Case { 48000.0, 48000, 630 }, Case { 44100.7, 44100, 579 }, Case { 96000.0, 96000, 1261 } })
    {
        OutputStage stage;
        // Leaves state in the filter and the follower, so the zeros checked below come from
        // prepare.
        stage.processSample (0.7f, 0);
        stage.prepare (c.rate);

        EXPECT_EQ (stage.followers[0].sampleRate, c.fs);
        EXPECT_EQ (stage.followers[1].holdLength, c.hold);
        EXPECT_EQ (stage.followers[0].envelope, 0.0);
        EXPECT_EQ (stage.sidechainShelves[0].x1, 0.0);
        EXPECT_EQ (stage.sidechainShelves[0].sampleRate, (double) c.fs);
        EXPECT_EQ (stage.sidechainShelves[1].frequency, 120.0);
        EXPECT_EQ (stage.outputShelves[0].frequency, 320.0);
    }
}

TEST (OutputStage, ALevelAboveFullScaleGetsTheFixedMinimumGain)
{
    OutputStage stage;
    // With the clipper on, the plain product of gains below could not be read from the output.
    stage.softClip = false;
    // The detector sees 4 * 0.501187, about 2.0. The expected output is about 2.315, so a very
    // loud input still gets a gain above zero.
    const auto y = steadyOutput (stage, 4.0f, 44100);
    // Envelope near 2.0: gain T, then make-up and the shelf's DC gain.
    EXPECT_NEAR (y, 4.0 * 0.0316227766 * 22.38721 * 0.8175320379, 1.0e-3);
}

TEST (OutputStage, SoftClipperMapsOneToFourFifthsAndTwoToOne)
{
    for (const auto& [in, out] : { std::pair { 1.0f, 0.8f }, std::pair { 2.0f, 1.0f }, std::pair { -1.0f, -0.8f } })
    {
        // A stage reduced to the clipper: no compression, no make-up, a flat shelf.
        OutputStage stage;
        // No envelope in this test comes near this threshold, so the compressor applies no
        // reduction.
        stage.threshold = 1.0e9;
        stage.makeupGain = 1.0;
        // A shelf with gain 1 has equal numerator and denominator, so it passes the signal
        // unchanged. Only index 0 is needed, because steadyOutput uses channel 0.
        stage.outputShelves[0].setParameters (QSR::BiquadFilter::lowShelf, 44100, 320.0, 1.0, 0.5);
        EXPECT_NEAR (steadyOutput (stage, in, 10), out, 1.0e-6f) << in;
    }
}

TEST (OutputStage, DetectorValuesBelowTheFloorCountAsSilence)
{
    QSR::EnvelopeFollower follower;
    // The floor of -96 dB is 10^(-96/20), about 1.585e-5, which lies between the two inputs below.
    follower.setup (44100, 0.16905, 28.0035, 13.138125, -96.0);
    follower.processSample (1.0e-5); // below 10^-4.8
    EXPECT_EQ (follower.envelope, 0.0);
    follower.processSample (2.0e-5);
    EXPECT_GT (follower.envelope, 0.0);
    // The times are in milliseconds, and a coefficient is 1 - exp(-1 / (time * rate)). For the
    // attack, 0.00016905 s * 44100 is 7.455 samples, which gives 0.1255.
    EXPECT_NEAR (follower.attackCoefficient, 0.125529, 1.0e-6);
    EXPECT_NEAR (follower.releaseCoefficient, 0.000809419, 1.0e-9);
}

TEST (BiquadFilter, ClampsTheFrequencyAndKeepsCoefficientsForAnUnknownType)
{
    QSR::BiquadFilter f;
    f.setParameters (QSR::BiquadFilter::peaking, 44100, 30000.0, 2.0, 0.7);
    // 30000 Hz is above half the rate, so it is limited to 0.499 * 44100 = 22005.9.
    EXPECT_NEAR (f.frequency, 22005.9, 1.0e-6);

    const auto b0 = f.b0, a0 = f.a0;
    // An unknown type keeps the earlier design and its normalised form, although the type number
    // itself is stored.
    f.setParameters (9, 44100, 1000.0, 1.0, 0.7);
    EXPECT_EQ (f.b0, b0);
    EXPECT_EQ (f.b0n, b0 / a0);
    EXPECT_EQ (f.type, 9);
}

TEST (BiquadFilter, ANewFilterOrOneWithAnUnknownFirstTypePassesItsInput)
{
    QSR::BiquadFilter f;
    EXPECT_EQ (f.processSample (0.25), 0.25);

    QSR::BiquadFilter g;
    // There is no earlier design to keep here, so the filter stays at unity.
    g.setParameters (42, 44100, 1000.0, 1.0, 0.7);
    EXPECT_EQ (g.processSample (0.5), 0.5);
    // A second, different sample shows that nothing from the first one is mixed in.
    EXPECT_EQ (g.processSample (-0.5), -0.5);
}

TEST (BiquadFilter, DenormalInputsAndOutputsBecomeZero)
{
    QSR::BiquadFilter f;
    f.setParameters (QSR::BiquadFilter::lowPass, 44100, 1000.0, 1.0, 0.7071);
    // 1.0e-310 is below the smallest normal double, about 2.2e-308. It has to become zero before
    // it is stored, or x1 would carry it into later samples.
    EXPECT_EQ (f.processSample (1.0e-310), 0.0);
    EXPECT_EQ (f.x1, 0.0);
    EXPECT_EQ (QSR::BiquadFilter::flush (-1.0e-320), 0.0);
    // Small but still a normal double, so it must come back unchanged.
    EXPECT_EQ (QSR::BiquadFilter::flush (1.0e-300), 1.0e-300);
}

TEST (BiquadFilter, DesignsMatchTheirCookbookResponses)
{
    // Magnitude at DC and Nyquist of each design.
    auto magnitude = [] (const QSR::BiquadFilter& f, double w) {
        const std::complex<double> z = std::polar (1.0, -w);
        const auto num = f.b0n + f.b1n * z + f.b2n * z * z;
        const auto den = 1.0 + f.a1n * z + f.a2n * z * z;
        return std::abs (num / den);
    };
    constexpr double pi = 3.14159265358979323846;

    struct Case
    {
        int type;
        double gain, dc, nyquist;
    };
    // Type 2 applies its gain at DC and type 3 at Nyquist. Types 6, 7 and 8 are 1 at both ends, so
    // these two points alone say nothing about their shape in between.
    for (const auto& c : { Case { 0, 1.0, 1.0, 0.0 },
                           Case { 1, 1.0, 0.0, 1.0 },
                           Case { 2, 0.25, 0.25, 1.0 },
                           Case { 3, 0.25, 1.0, 0.25 },
                           Case { 6, 1.0, 1.0, 1.0 },
                           Case { 7, 4.0, 1.0, 1.0 },
                           Case { 8, 1.0, 1.0, 1.0 } })
    {
        QSR::BiquadFilter f;
        f.setParameters (c.type, 44100, 1000.0, c.gain, 0.7);
        EXPECT_NEAR (magnitude (f, 0.0), c.dc, 1.0e-9) << c.type;
        EXPECT_NEAR (magnitude (f, pi), c.nyquist, 1.0e-9) << c.type;
    }

    // The gain of 4 shows only at the centre, 2 * pi * 1000 / 44100 radians per sample, since this
    // type is 1 at both ends.
    QSR::BiquadFilter peak;
    peak.setParameters (7, 44100, 1000.0, 4.0, 0.7);
    EXPECT_NEAR (magnitude (peak, 2.0 * pi * 1000.0 / 44100.0), 4.0, 1.0e-9) << "the peak reaches the linear gain";
    QSR::BiquadFilter band;
    // Measured at its centre frequency, where the response must be exactly 1 whatever its width.
    band.setParameters (5, 44100, 1000.0, 1.0, 0.7);
    EXPECT_NEAR (magnitude (band, 2.0 * pi * 1000.0 / 44100.0), 1.0, 1.0e-9);
}
} // namespace
