/*
 * Filters one EQ band in place, redesigning the biquad coefficients on each sample while a
 * parameter ramp runs. processBlock advances the three ramps through followRamps, which hands
 * their values to coefficientDesigner before the sample is filtered. The designers read
 * designRate, so prepare has to run after a rate change. Ramps move only while samples are being
 * filtered or crossfaded, not during bypass.
 */
#include "dsp-blocks/EQFilter.h"

#include "dsp-blocks/FastTrigonometry.h"

#include <cmath>

namespace juce
{
namespace
{
// 2 pi as a float, the precision the designs are made in.
constexpr float twoPi = 6.2831855f;

// The ramp length counts samples rather than time: 500 steps last about 10.4 ms at 48000 Hz.
void initialiseRamp (LinearSmoothedValue<float>& value)
{
    value.reset (EQFilter::rampSteps);
    value.setCurrentAndTargetValue (0.0f);
}
} // namespace

// No coefficients are designed here, since the zero start values would make the peak design divide
// by zero; frequency and Q need real values before prepare.
EQFilter::EQFilter()
    : coefficientDesigner (bound (&EQFilter::designPeak))
{
    initialiseRamp (frequency);
    initialiseRamp (q);
    initialiseRamp (gain);
}

// The returned callable holds this band's address, so it must not outlive the band, and copying it
// into another band still designs this one.
EQFilter::Designer EQFilter::bound (DesignMember design)
{
    return [this, design] (float frequencyHz, float quality, float linearGain) {
        (this->*design) (frequencyHz, quality, linearGain);
    };
}

void EQFilter::prepare (double newSampleRate)
{
    // With ramps of at most rampSteps steps, the skips below land on the targets, so the design
    // uses final values.
    Biquad::prepare (newSampleRate);

    // skip() moves on by the steps when more remain and lands on the target otherwise.
    gain.skip (rampSteps);
    q.skip (rampSteps);
    frequency.skip (rampSteps);

    // Stored before the design call, because every designer divides by it.
    designRate = (float) newSampleRate;
    coefficientDesigner (frequency.getCurrentValue(), q.getCurrentValue(), gain.getCurrentValue());
}

// All three ramps advance together, and the last step designs at the exact targets. Replacing
// coefficientDesigner alone has no effect until a ramp runs or prepare is called.
void EQFilter::followRamps()
{
    if (! (frequency.isSmoothing() || q.isSmoothing() || gain.isSmoothing()))
        return;

    const auto f = frequency.getNextValue();
    const auto quality = q.getNextValue();
    const auto g = gain.getNextValue();
    coefficientDesigner (f, quality, g);
}

void EQFilter::processBlock (float* samples, int numSamples)
{
    if (! switchPending)
    {
        if (! active)
            return;

        for (int i = 0; i < numSamples; ++i)
        {
            followRamps();
            samples[i] = processSample (samples[i]);
        }
        return;
    }

    // A switch: the filter runs on every sample while its output is crossfaded
    // with the dry signal over the whole block, whatever its length.
    const bool switchingOn = ! active;
    // Starts from cleared state and settled parameters, so nothing from before the bypass is
    // heard.
    if (switchingOn)
        prepare (designRate);

    for (int i = 0; i < numSamples; ++i)
    {
        followRamps();
        const auto dry = samples[i];
        const auto filtered = processSample (dry);
        // For four samples t is 0, 0.25, 0.5 and 0.75; the next block supplies the full end. An
        // empty block completes the switch without a fade or a division.
        const auto t = (float) i / (float) numSamples;
        samples[i] = switchingOn ? t * filtered + (1.0f - t) * dry : t * dry + (1.0f - t) * filtered;
    }

    active = switchingOn;
    switchPending = false;

    if (! switchingOn)
        prepare (designRate);
}

// Dividing by the denominator's leading term makes that term one, so it needs no storage; it must
// not be zero.
void EQFilter::setCoefficients (float b0, float b1, float b2, float a1, float a2, float normaliser) noexcept
{
    b[0] = b0 / normaliser;
    b[1] = b1 / normaliser;
    b[2] = b2 / normaliser;
    a[1] = a1 / normaliser;
    a[2] = a2 / normaliser;
}

// Frequency must lie above zero and below half the rate, where the tangent is non-zero and its
// approximation holds. At a quarter of the rate with Q 0.5, c is 1 and n is 4, giving b of 0.25,
// 0.5, 0.25 and both a terms zero.
void EQFilter::designLowPass (float frequencyHz, float quality, float)
{
    const auto omega = frequencyHz * twoPi / designRate;
    const auto c = 1.0f / FastTrigonometry::tan (omega / 2.0f);
    const auto c2 = c * c;
    const auto n = c / quality + c2 + 1.0f;

    b[0] = 1.0f / n;
    b[1] = 2.0f * b[0];
    b[2] = b[0];
    a[1] = 2.0f * (1.0f - c2) / n;
    a[2] = (c2 - c / quality + 1.0f) / n;
}

// Shares the low-pass denominator; the b terms sum to zero, which removes DC.
void EQFilter::designHighPass (float frequencyHz, float quality, float)
{
    const auto omega = frequencyHz * twoPi / designRate;
    const auto c = 1.0f / FastTrigonometry::tan (omega / 2.0f);
    const auto c2 = c * c;
    const auto n = c / quality + c2 + 1.0f;

    b[0] = c2 / n;
    b[1] = -2.0f * b[0];
    b[2] = b[0];
    a[1] = 2.0f * (1.0f - c2) / n;
    a[2] = (c2 - c / quality + 1.0f) / n;
}

void EQFilter::designPeak (float frequencyHz, float quality, float linearGain)
{
    const auto omega = frequencyHz * twoPi / designRate;
    const auto k = 1.0f / FastTrigonometry::tan (omega / 2.0f);
    const auto k2 = k * k;

    // A boost widens the numerator's bandwidth term, a cut the denominator's.
    auto u = k / quality;
    auto v = k / quality;
    if (linearGain > 1.0f)
        u = u * linearGain;
    if (linearGain < 1.0f)
        v = v / linearGain;

    // Gain at the centre is u / v: 2 doubles u, 0.5 doubles v, and 1 leaves both equal so the
    // signal passes unchanged. Gain must stay above zero.
    const auto n = v + k2 + 1.0f;
    const auto b1 = 2.0f * (1.0f - k2) / n;

    b[0] = (u + k2 + 1.0f) / n;
    b[1] = b1;
    b[2] = (k2 - u + 1.0f) / n;
    a[1] = b1;
    a[2] = (k2 - v + 1.0f) / n;
}

// Equal outer b terms and b1 equal to a1 cancel the centre frequency while DC keeps unity gain.
void EQFilter::designNotch (float frequencyHz, float quality, float)
{
    const auto omega = frequencyHz * twoPi / designRate;
    const auto alpha = FastTrigonometry::sin (omega) / (2.0f * quality);
    const auto n = 1.0f + alpha;
    const auto b1 = -2.0f * FastTrigonometry::cos (omega) / n;

    b[0] = 1.0f / n;
    b[1] = b1;
    b[2] = 1.0f / n;
    a[1] = b1;
    a[2] = (1.0f - alpha) / n;
}

// The square root is taken because the shelf's DC gain is amplitude squared: a gain of 4 gives
// amplitude 2. At gain 1 numerator and denominator match.
void EQFilter::designLowShelf (float frequencyHz, float quality, float linearGain)
{
    const auto omega = frequencyHz * twoPi / designRate;
    const auto amplitude = std::sqrt (linearGain);
    const auto cosOmega = FastTrigonometry::cos (omega);
    const auto beta = std::sqrt (amplitude) * FastTrigonometry::sin (omega) / quality;
    const auto plus = amplitude + 1.0f;
    const auto minus = amplitude - 1.0f;

    setCoefficients (amplitude * (plus - minus * cosOmega + beta),
                     2.0f * amplitude * (minus - plus * cosOmega),
                     amplitude * (plus - minus * cosOmega - beta),
                     -2.0f * (minus + plus * cosOmega),
                     plus + minus * cosOmega - beta,
                     plus + minus * cosOmega + beta);
}

// Mirrors the low shelf by flipping the cosine's sign, so the gain applies at the top and DC stays
// at one.
void EQFilter::designHighShelf (float frequencyHz, float quality, float linearGain)
{
    const auto omega = frequencyHz * twoPi / designRate;
    const auto amplitude = std::sqrt (linearGain);
    const auto cosOmega = FastTrigonometry::cos (omega);
    const auto beta = std::sqrt (amplitude) * FastTrigonometry::sin (omega) / quality;
    const auto plus = amplitude + 1.0f;
    const auto minus = amplitude - 1.0f;

    setCoefficients (amplitude * (plus + minus * cosOmega + beta),
                     -2.0f * amplitude * (minus + plus * cosOmega),
                     amplitude * (plus + minus * cosOmega - beta),
                     2.0f * (minus - plus * cosOmega),
                     plus - minus * cosOmega - beta,
                     plus - minus * cosOmega + beta);
}
} // namespace juce
