// The EQ band: its six designers against the cookbook forms, its parameter
// ramps and its crossfaded switch between bypass and processing.
#include "dsp-blocks/EQFilter.h"
#include "dsp-blocks/FastTrigonometry.h"
#include "tests/dsp-blocks/FrequencyResponse.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using vh::test::SecondOrderCoefficients;

// Compares an EQ band with expected values that the tests work out independently of it. Designs
// are held against double-precision cookbook forms for accuracy and against a float transcription
// for exact equality; block output is held against a second band that filters without any switch.
// In the tests that process audio or call prepare, the three parameters get their starting values
// first, prepare then designs from them at its rate, and the test writes the active or
// switchPending flag before calling processBlock. The flags, ramps, coefficients and filter state
// are read straight from the band's fields, so renaming or repurposing one of those breaks the
// tests.
constexpr double pi = 3.14159265358979323846;

// The order b0, b1, b2, a1, a2 must match the members of SecondOrderCoefficients, because the
// result is filled by position. Widening float to double is exact, so tests may still compare
// these values with EXPECT_EQ.
SecondOrderCoefficients coefficientsOf (const juce::Biquad& filter)
{
    return { filter.b[0], filter.b[1], filter.b[2], filter.a[1], filter.a[2] };
}

SecondOrderCoefficients normalised (double b0, double b1, double b2, double a0, double a1, double a2)
{
    return { b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0 };
}

// The same filters written the cookbook way (alpha = sin w / 2Q), in double
// with the library's trigonometry, as the reference for the band's designs.
SecondOrderCoefficients cookbook (const char* kind, double f, double q, double g, double rate)
{
    // Angle per sample in radians: 1000 Hz at 48000 Hz gives about 0.1309, and Nyquist is pi.
    const auto w = 2.0 * pi * f / rate;
    const auto cw = std::cos (w);
    const auto alpha = std::sin (w) / (2.0 * q);
    const std::string k = kind;

    // The numerator sums to 2 (1 - cw), as does the denominator, so the gain at DC is 1. With
    // alternating signs the numerator cancels, which puts the zero at Nyquist.
    if (k == "low-pass")
        return normalised ((1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
    if (k == "high-pass")
        return normalised ((1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
    if (k == "notch")
        return normalised (1, -2 * cw, 1, 1 + alpha, -2 * cw, 1 - alpha);
    if (k == "peak")
    {
        // A boost widens the numerator's bandwidth by g, a cut the denominator's.
        const auto numerator = g > 1.0 ? alpha * g : alpha;
        // At the centre frequency only the alpha terms survive, so the gain there is numerator /
        // denominator: g = 0.5 gives alpha / (2 alpha) = 0.5. At g = 1 both stay alpha and the
        // section passes everything unchanged.
        const auto denominator = g < 1.0 ? alpha / g : alpha;
        return normalised (1 + numerator, -2 * cw, 1 - numerator, 1 + denominator, -2 * cw, 1 - denominator);
    }

    // Half of the shelf's gain in decibels, as a factor: g = 4 gives a = 2, which is the gain at
    // the corner, while the shelf itself reaches a * a = 4.
    const auto a = std::sqrt (g);
    const auto beta = std::sqrt (a) * std::sin (w) / q;
    if (k == "low shelf")
        return normalised (a * ((a + 1) - (a - 1) * cw + beta),
                           2 * a * ((a - 1) - (a + 1) * cw),
                           a * ((a + 1) - (a - 1) * cw - beta),
                           (a + 1) + (a - 1) * cw + beta,
                           -2 * ((a - 1) + (a + 1) * cw),
                           (a + 1) + (a - 1) * cw - beta);
    // The high shelf is the fall-through for every kind not matched above, so a new kind needs a
    // branch before this point. It is the low shelf with the sign of each cw term turned round, b1
    // and a1 included.
    return normalised (a * ((a + 1) + (a - 1) * cw + beta),
                       -2 * a * ((a - 1) + (a + 1) * cw),
                       a * ((a + 1) + (a - 1) * cw - beta),
                       (a + 1) - (a - 1) * cw + beta,
                       2 * ((a - 1) - (a + 1) * cw),
                       (a + 1) - (a - 1) * cw - beta);
}

// One row of the design table. kind picks the reference formula and design the member function
// under test, so the two must name the same filter. Gain and the three expected magnitudes are
// linear factors, not decibels.
struct DesignCase
{
    const char* kind;
    juce::EQFilter::DesignMember design;
    float frequency, q, gain;
    double rate;
    double atDc, atNyquist, atCentre;
};

// Closed forms of the responses: a low-pass or high-pass of quality Q has |H| = Q
// at its corner, a peak G at its centre, a shelf sqrt G at its corner and G on
// its shelf, a notch 0 at its centre.
const DesignCase designCases[] = {
    { "low-pass", &juce::EQFilter::designLowPass, 1000.0f, 0.7071f, 1.0f, 48000.0, 1.0, 0.0, 0.7071 },
    { "low-pass", &juce::EQFilter::designLowPass, 5000.0f, 2.0f, 1.0f, 44100.0, 1.0, 0.0, 2.0 },
    { "high-pass", &juce::EQFilter::designHighPass, 200.0f, 0.7071f, 1.0f, 48000.0, 0.0, 1.0, 0.7071 },
    { "high-pass", &juce::EQFilter::designHighPass, 8000.0f, 4.0f, 1.0f, 96000.0, 0.0, 1.0, 4.0 },
    { "peak", &juce::EQFilter::designPeak, 1000.0f, 1.0f, 2.0f, 48000.0, 1.0, 1.0, 2.0 },
    { "peak", &juce::EQFilter::designPeak, 1000.0f, 1.0f, 0.5f, 48000.0, 1.0, 1.0, 0.5 },
    { "peak", &juce::EQFilter::designPeak, 3000.0f, 3.0f, 1.0f, 44100.0, 1.0, 1.0, 1.0 },
    { "notch", &juce::EQFilter::designNotch, 2000.0f, 2.0f, 1.0f, 48000.0, 1.0, 1.0, 0.0 },
    { "low shelf", &juce::EQFilter::designLowShelf, 300.0f, 0.7071f, 4.0f, 48000.0, 4.0, 1.0, 2.0 },
    { "low shelf", &juce::EQFilter::designLowShelf, 300.0f, 0.7071f, 0.25f, 44100.0, 0.25, 1.0, 0.5 },
    { "high shelf", &juce::EQFilter::designHighShelf, 6000.0f, 0.7071f, 4.0f, 48000.0, 1.0, 4.0, 2.0 },
    { "high shelf", &juce::EQFilter::designHighShelf, 6000.0f, 0.7071f, 0.25f, 96000.0, 1.0, 0.25, 0.5 },
};

TEST (EQFilter, DesignersMatchTheCookbookAndTheirClosedFormResponses)
{
    for (const auto& c : designCases)
    {
        juce::EQFilter band;
        // The designers are called directly, without prepare, so the rate has to be in place
        // before the call.
        band.designRate = (float) c.rate;
        (band.*c.design) (c.frequency, c.q, c.gain);

        const auto got = coefficientsOf (band);
        const auto expected = cookbook (c.kind, c.frequency, c.q, c.gain, c.rate);
        const auto where = std::string (c.kind) + " at " + std::to_string (c.frequency) + " Hz, " + std::to_string (c.rate)
                           + " Hz";

        const double gotValues[] = { got.b0, got.b1, got.b2, got.a1, got.a2 };
        const double expectedValues[] = { expected.b0, expected.b1, expected.b2, expected.a1, expected.a2 };
        // The tolerance is absolute up to 1 and relative above it: an expected -1.9 may be off by
        // 3.8e-4, an expected 0.004 by 2.0e-4. It leaves room for float arithmetic and the
        // approximated trigonometry.
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR (gotValues[i], expectedValues[i], 2.0e-4 * std::max (1.0, std::abs (expectedValues[i])))
                << where << ", coefficient " << i;

        // The coefficient check alone is too coarse here. For the 300 Hz shelf with gain 4 at 48
        // kHz, 1 + a1 + a2 is only about 7.6e-4, so an error of 2.0e-4 in one coefficient would
        // move the DC gain by more than a fifth.
        EXPECT_NEAR (vh::test::magnitudeAtDc (got), c.atDc, 1.0e-3 * std::max (1.0, c.atDc)) << where;
        EXPECT_NEAR (vh::test::magnitudeAtNyquist (got), c.atNyquist, 1.0e-3 * std::max (1.0, c.atNyquist)) << where;
        EXPECT_NEAR (vh::test::magnitudeAt (got, c.frequency, c.rate), c.atCentre, 2.0e-3 * std::max (1.0, c.atCentre)) << where;
    }
}

// The designers' table as written, in float, with the rational approximations
// of sin, cos and tan: (b0, b1, b2, a1, a2).
std::array<float, 5> writtenDesign (const std::string& kind, float f, float q, float g, float rate)
{
    using T = juce::FastTrigonometry;
    const auto w = f * 6.2831855f / rate;

    if (kind == "low-pass" || kind == "high-pass")
    {
        // Cotangent form of the same filter, needing one tangent instead of a sine and a cosine.
        // The frequency must be above 0, or this divides by zero; toward Nyquist the tangent grows
        // and c falls to 0.
        const auto c = 1.0f / T::tan (w / 2.0f);
        // The order of the terms is part of the expectation: float addition is not associative, so
        // regrouping this sum can change the last bit and fail the exact comparison.
        const auto n = c / q + c * c + 1.0f;
        const auto b0 = kind == "low-pass" ? 1.0f / n : c * c / n;
        const auto b1 = kind == "low-pass" ? 2.0f * b0 : -2.0f * b0;
        return { b0, b1, b0, 2.0f * (1.0f - c * c) / n, (c * c - c / q + 1.0f) / n };
    }
    if (kind == "peak")
    {
        const auto k = 1.0f / T::tan (w / 2.0f);
        // Both widths start equal and at most one is changed. At g = 1 neither is, so b0 becomes n
        // / n, exactly 1, and b2 and a2 come from identical operations.
        // FlatPeakLeavesTheSignalUnchanged depends on that.
        auto u = k / q, v = k / q;
        if (g > 1.0f)
            u = u * g;
        if (g < 1.0f)
            v = v / g;
        const auto n = v + k * k + 1.0f;
        const auto b1 = 2.0f * (1.0f - k * k) / n;
        return { (u + k * k + 1.0f) / n, b1, (k * k - u + 1.0f) / n, b1, (k * k - v + 1.0f) / n };
    }
    if (kind == "notch")
    {
        const auto alpha = T::sin (w) / (2.0f * q);
        const auto n = 1.0f + alpha;
        const auto b1 = -2.0f * T::cos (w) / n;
        return { 1.0f / n, b1, 1.0f / n, b1, (1.0f - alpha) / n };
    }

    const auto a = std::sqrt (g);
    const auto beta = std::sqrt (a) * T::sin (w) / q;
    const auto cw = T::cos (w);
    if (kind == "low shelf")
    {
        const auto n = (a + 1.0f) + (a - 1.0f) * cw + beta;
        return { a * ((a + 1.0f) - (a - 1.0f) * cw + beta) / n,
                 2.0f * a * ((a - 1.0f) - (a + 1.0f) * cw) / n,
                 a * ((a + 1.0f) - (a - 1.0f) * cw - beta) / n,
                 -2.0f * ((a - 1.0f) + (a + 1.0f) * cw) / n,
                 ((a + 1.0f) + (a - 1.0f) * cw - beta) / n };
    }
    const auto n = (a + 1.0f) - (a - 1.0f) * cw + beta;
    return { a * ((a + 1.0f) + (a - 1.0f) * cw + beta) / n,
             -2.0f * a * ((a - 1.0f) + (a + 1.0f) * cw) / n,
             a * ((a + 1.0f) + (a - 1.0f) * cw - beta) / n,
             2.0f * ((a - 1.0f) - (a + 1.0f) * cw) / n,
             ((a + 1.0f) - (a - 1.0f) * cw - beta) / n };
}

TEST (EQFilter, DesignersAreTheirWrittenFormulasBitForBit)
{
    // The designers redesign on every sample of a ramp with the approximations,
    // not the library's trigonometry; up to a corner near Nyquist.
    std::vector<DesignCase> cases (std::begin (designCases), std::end (designCases));
    // Repeats every row at 0.45 of its rate, 21600 Hz at 48 kHz, where the half angle is about
    // 1.41, close to the tangent's pole at pi / 2. The expected magnitudes are zero because this
    // test does not read them.
    for (const auto& c : designCases)
        cases.push_back ({ c.kind, c.design, 0.45f * (float) c.rate, c.q, c.gain, c.rate, 0.0, 0.0, 0.0 });

    for (const auto& c : cases)
    {
        juce::EQFilter band;
        band.designRate = (float) c.rate;
        (band.*c.design) (c.frequency, c.q, c.gain);

        const std::array<float, 5> got { band.b[0], band.b[1], band.b[2], band.a[1], band.a[2] };
        // Array equality compares element by element with no tolerance; a NaN on either side fails
        // it.
        EXPECT_EQ (got, writtenDesign (c.kind, c.frequency, c.q, c.gain, (float) c.rate))
            << c.kind << " at " << c.frequency << " Hz, " << c.rate << " Hz";
    }
}

TEST (EQFilter, FlatPeakLeavesTheSignalUnchanged)
{
    juce::EQFilter band;
    band.frequency.setCurrentAndTargetValue (1000.0f);
    band.q.setCurrentAndTargetValue (0.7f);
    band.gain.setCurrentAndTargetValue (1.0f);
    band.prepare (48000.0);
    band.active = true;

    // These three equalities make numerator and denominator the same polynomial, so the filter
    // cancels out. No designer is assigned, so the test also relies on the band's default one
    // producing a peak.
    EXPECT_EQ (band.b[0], 1.0f);
    EXPECT_EQ (band.b[1], band.a[1]);
    EXPECT_EQ (band.b[2], band.a[2]);

    std::vector<float> block { 1.0f, -0.25f, 0.5f, 0.0f, 0.75f, -1.0f };
    const auto original = block;
    band.processBlock (block.data(), (int) block.size());
    EXPECT_EQ (block, original);
}

// Sets current and target values together, so no ramp is running when prepare follows. Returns the
// band so that prepare can be chained, which also keeps the two calls in the right order.
juce::EQFilter& setUp (juce::EQFilter& band, float frequency, float q, float gain)
{
    band.frequency.setCurrentAndTargetValue (frequency);
    band.q.setCurrentAndTargetValue (q);
    band.gain.setCurrentAndTargetValue (gain);
    return band;
}

TEST (EQFilter, PrepareDesignsAtTheGivenRate)
{
    juce::EQFilter band;
    setUp (band, 1000.0f, 1.0f, 2.0f).prepare (44100.0);

    EXPECT_EQ (band.designRate, 44100.0f);
    EXPECT_EQ (band.sampleRate, 44100.0f);
    // Catches a design made at another rate. Coefficients designed for 48000 Hz but run at 44100
    // Hz would centre the peak at 918.75 Hz and give only about 1.98 here.
    EXPECT_NEAR (vh::test::magnitudeAt (coefficientsOf (band), 1000.0, 44100.0), 2.0, 2.0e-3);
}

// A ramp's length before prepare and what should be left of it afterwards. With 2000 steps, 500
// are consumed, leaving the value at 600 and 1500 steps to go; with 300 the ramp simply ends at
// its target of 400. The row of exactly 500 pins the boundary: the ramp counts as finished.
struct SkipCase
{
    int rampSteps;
    float expectedCurrent;
    bool stillRamping;
    int stepsLeft;
};

// A ramp from 100 to 100 + steps: one unit a step.
const SkipCase skipCases[] = {
    { 2000, 600.0f, true, 1500 },
    { 300, 400.0f, false, 0 },
    { 500, 600.0f, false, 0 },
};

TEST (EQFilter, PrepareShortensEachRampBy500Steps)
{
    for (const auto& c : skipCases)
    {
        juce::EQFilter band;
        setUp (band, 100.0f, 1.0f, 1.0f);
        // The length has to be set before the target, since setTargetValue starts a ramp of the
        // length last given to reset. Only the frequency then gets a new target.
        for (auto* value : { &band.frequency, &band.q, &band.gain })
            value->reset (c.rampSteps);
        band.frequency.setTargetValue (100.0f + (float) c.rampSteps);

        band.prepare (48000.0);
        EXPECT_NEAR (band.frequency.getCurrentValue(), c.expectedCurrent, 1.0e-3f) << c.rampSteps;
        EXPECT_EQ (band.frequency.isSmoothing(), c.stillRamping) << c.rampSteps;

        if (c.stillRamping)
        {
            // Stops one step short of the end and then takes it, so a remaining length that is
            // wrong by a single step fails on one side or the other.
            band.frequency.skip (c.stepsLeft - 1);
            EXPECT_TRUE (band.frequency.isSmoothing());
            band.frequency.skip (1);
            EXPECT_FALSE (band.frequency.isSmoothing());
        }
    }
}

TEST (EQFilter, CoefficientsFollowTheRampSampleBySampleAndOnlyWhileItRuns)
{
    juce::EQFilter band;
    setUp (band, 1000.0f, 1.0f, 2.0f).prepare (48000.0);
    band.active = true;

    int designs = 0;
    // Installed after prepare, so the design made there is not counted. The wrapper counts each
    // call and passes it on to the real peak designer.
    band.coefficientDesigner = [&band, &designs] (float f, float q, float g) {
        ++designs;
        band.designPeak (f, q, g);
    };

    band.frequency.setTargetValue (2000.0f); // 500 steps of 2 Hz
    // Silence is enough, as only the coefficients and the ramp are examined.
    std::vector<float> block (100, 0.0f);
    band.processBlock (block.data(), (int) block.size());

    EXPECT_EQ (designs, 100);
    EXPECT_FLOAT_EQ (band.frequency.getCurrentValue(), 1200.0f);

    juce::EQFilter reference;
    // The last design must use the value after the hundredth step, 1200 Hz, not the 1198 Hz before
    // it. This band keeps its default designRate, so the comparison needs that default to give the
    // same design as 48000 Hz.
    reference.designPeak (band.frequency.getCurrentValue(), 1.0f, 2.0f);
    const auto got = coefficientsOf (band);
    const auto expected = coefficientsOf (reference);
    EXPECT_EQ (got.b0, expected.b0);
    EXPECT_EQ (got.b1, expected.b1);
    EXPECT_EQ (got.b2, expected.b2);
    EXPECT_EQ (got.a1, expected.a1);
    EXPECT_EQ (got.a2, expected.a2);

    // Five more blocks make 600 samples in all: 400 finish the ramp and the last 100 must run
    // without a design.
    for (int b = 0; b < 5; ++b)
        band.processBlock (block.data(), (int) block.size());
    EXPECT_EQ (designs, 500) << "the ramp ends after 500 samples; no design after it";
    EXPECT_EQ (band.frequency.getCurrentValue(), 2000.0f);
}

TEST (EQFilter, BypassedBandPassesTheBlockAndHoldsItsRamps)
{
    juce::EQFilter band;
    setUp (band, 1000.0f, 1.0f, 4.0f).prepare (48000.0);
    band.frequency.setTargetValue (3000.0f);

    std::vector<float> block { 1.0f, -0.5f, 0.25f, 0.0f };
    const auto original = block;
    band.processBlock (block.data(), (int) block.size());

    EXPECT_EQ (block, original);
    // The new target asks for 4 Hz a step, so a bypassed band that advanced its ramps would stand
    // at 1016 Hz after these four samples.
    EXPECT_EQ (band.frequency.getCurrentValue(), 1000.0f);
}

// A 700 Hz tone with a pulse on every seventh sample, which adds content across the spectrum. The
// pulse at index 0 makes the first sample 0.3 rather than 0, so dry and filtered differ even in a
// block of one sample.
std::vector<float> testSignal (int n)
{
    std::vector<float> x ((size_t) n);
    for (int i = 0; i < n; ++i)
        x[(size_t) i] = 0.8f * (float) std::sin (2.0 * pi * 700.0 * i / 48000.0) + (i % 7 == 0 ? 0.3f : 0.0f);
    return x;
}

// The filtered signal of an always-active band prepared the same way.
std::vector<float> filtered (const std::vector<float>& x, float frequency = 1000.0f)
{
    // Setting active directly skips the crossfade, so filtering is complete from the first sample.
    // Quality 1 and gain 4 must stay equal to the values the switching tests give their own bands.
    juce::EQFilter reference;
    setUp (reference, frequency, 1.0f, 4.0f).prepare (48000.0);
    reference.active = true;
    auto y = x;
    reference.processBlock (y.data(), (int) y.size());
    return y;
}

TEST (EQFilter, SwitchingCrossfadesOverExactlyOneBlockOfAnyLength)
{
    // A length of 1 is the extreme case: its only sample has weight 0, so the block comes out
    // entirely as the old signal, yet the switch must still count as done.
    for (const int n : { 1, 2, 64, 480 })
    {
        const auto dry = testSignal (n);
        const auto wet = filtered (dry);

        juce::EQFilter band;
        setUp (band, 1000.0f, 1.0f, 4.0f).prepare (48000.0);
        band.switchPending = true;

        auto on = dry;
        band.processBlock (on.data(), n);
        EXPECT_TRUE (band.active) << n;
        EXPECT_FALSE (band.switchPending) << n;
        EXPECT_EQ (on[0], dry[0]) << "the first sample switching on is the dry input, n = " << n;
        for (int i = 0; i < n; ++i)
        {
            // The weight starts at 0 and ends at (n - 1) / n, never 1; the first sample of the
            // next block completes the move. With n = 2 the second sample is half wet and half
            // dry.
            const auto t = (float) i / (float) n;
            EXPECT_NEAR (on[(size_t) i], t * wet[(size_t) i] + (1.0f - t) * dry[(size_t) i], 1.0e-6f) << n << ", " << i;
        }

        // Switching off mirrors it, from a band whose state has run with the input.
        juce::EQFilter running;
        setUp (running, 1000.0f, 1.0f, 4.0f).prepare (48000.0);
        running.active = true;
        auto firstBlock = dry;
        running.processBlock (firstBlock.data(), n);

        // The band has already filtered one block when it is switched off, so its state is not
        // empty. Filtering the input twice in a row and keeping the second half gives the output
        // expected from that state.
        auto twice = dry;
        twice.insert (twice.end(), dry.begin(), dry.end());
        const auto wetTwice = filtered (twice);
        const std::vector<float> continued (wetTwice.begin() + n, wetTwice.end());

        running.switchPending = true;
        auto off = dry;
        running.processBlock (off.data(), n);
        EXPECT_FALSE (running.active) << n;
        EXPECT_FALSE (running.switchPending) << n;
        EXPECT_EQ (off[0], continued[0]) << "the first sample switching off is still filtered, n = " << n;
        for (int i = 0; i < n; ++i)
        {
            const auto t = (float) i / (float) n;
            EXPECT_NEAR (off[(size_t) i], t * dry[(size_t) i] + (1.0f - t) * continued[(size_t) i], 1.0e-6f) << n << ", " << i;
        }
        // Clearing matters for the next switch on, which would otherwise start with the remains of
        // old audio.
        EXPECT_EQ (running.state[1], 0.0f) << "switched off, the state is cleared";
        EXPECT_EQ (running.state[2], 0.0f);
    }
}

TEST (EQFilter, ACallOfNoSamplesMakesTheWholeSwitch)
{
    const auto dry = testSignal (64);
    const auto wet = filtered (dry);

    // Switching on with no samples: the next block is filtered in full, from a cleared state.
    juce::EQFilter band;
    setUp (band, 1000.0f, 1.0f, 4.0f).prepare (48000.0);
    band.switchPending = true;
    // With no samples there is nothing to spread the fade over, and a weight of i / n would have
    // no meaning. The switch has to finish without touching the null pointer.
    band.processBlock (nullptr, 0);
    EXPECT_TRUE (band.active);
    EXPECT_FALSE (band.switchPending);

    auto on = dry;
    band.processBlock (on.data(), 64);
    // Exact equality, with no tolerance for mixing: any crossfade left over from the empty call
    // would show here.
    EXPECT_EQ (on, wet);

    // Switching off with no samples: the state is cleared and the next block passes dry.
    band.switchPending = true;
    band.processBlock (nullptr, 0);
    EXPECT_FALSE (band.active);
    EXPECT_FALSE (band.switchPending);
    EXPECT_EQ (band.state[1], 0.0f);
    EXPECT_EQ (band.state[2], 0.0f);

    auto off = dry;
    band.processBlock (off.data(), 64);
    EXPECT_EQ (off, dry);
}

TEST (EQFilter, SwitchingOnIsFreeOfClicks)
{
    // A loud low tone into a strong boost. A hard switch would jump by the
    // difference of filtered and dry; the crossfade moves by at most the larger
    // step of the two signals plus 1/n of that difference.
    const int n = 256;
    // Three blocks: bypassed, crossfading and fully filtered, so both joins between blocks fall
    // inside the checked range.
    std::vector<float> dry ((size_t) n * 3);
    for (size_t i = 0; i < dry.size(); ++i)
        dry[i] = 0.9f * (float) std::sin (2.0 * pi * 100.0 * (double) i / 48000.0);

    juce::EQFilter band;
    // The band is centred on the tone, so the tone gets the full boost of 4 and the filtered
    // signal moves far from the dry one.
    setUp (band, 100.0f, 1.0f, 4.0f).prepare (48000.0);
    auto out = dry;
    band.processBlock (out.data(), n);
    band.switchPending = true;
    band.processBlock (out.data() + n, n);
    band.processBlock (out.data() + 2 * n, n);

    const std::vector<float> fromSwitch (dry.begin() + n, dry.end());
    // The bypassed first block does not run the filter, so its state is still empty at sample n.
    // The reference therefore filters only what follows the switch; filtering all three blocks
    // would carry in state the band does not have.
    auto wet = dry;
    const auto filteredFromSwitch = filtered (fromSwitch, 100.0f);
    std::copy (filteredFromSwitch.begin(), filteredFromSwitch.end(), wet.begin() + n);

    float largestDifference = 0.0f;
    for (size_t i = 0; i < out.size(); ++i)
        largestDifference = std::max (largestDifference, std::abs (wet[i] - dry[i]));
    // If the signals were close together, the bound below would hold for a hard switch as well and
    // prove nothing.
    ASSERT_GT (largestDifference, 1.0f) << "the boost must make a hard switch audible";

    for (size_t i = 1; i < out.size(); ++i)
    {
        // From one sample to the next the weight rises by 1 / n, so the output step is a weighted
        // mean of the wet and dry steps plus 1 / n of their previous difference. A difference of 2
        // adds about 0.008 at n = 256. The last term allows for rounding.
        const auto bound = std::max (std::abs (wet[i] - wet[i - 1]), std::abs (dry[i] - dry[i - 1]))
                           + largestDifference / (float) n + 1.0e-6f;
        ASSERT_LE (std::abs (out[i] - out[i - 1]), bound) << i;
    }
}
} // namespace
