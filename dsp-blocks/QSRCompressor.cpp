/*
 * Compresses a stereo pair sample by sample. The audio, or a separate side signal, becomes one
 * filtered level; computeAndApplyGain turns that into decibels over the threshold, smooths it
 * through attack, hold and release, and scales both channels by one gain plus make-up. Filter
 * histories, hold count, release time and depth ramp carry over between samples, so samples must
 * arrive in order and once each. setSampleRate has to run before a tilt mode is used, since only
 * it gives the tilt filters their coefficients.
 */
#include "dsp-blocks/QSRCompressor.h"

#include <algorithm>
#include <cmath>

namespace juce
{
namespace
{
// Added to levels and targets so that their logarithms stay finite.
constexpr float tiny = 1e-25f;
constexpr float unlimitedRangeDb = -100.0f;

// The crest followers' time, and the automatic release's scale: positions of
// 0.2 s and 1 s in a logarithmic range of 5 ms to 2 s, in float.
float logRangePosition (float value) { return (std::log (value) - std::log (0.005f)) / (std::log (2.0f) - std::log (0.005f)); }

float decibels (float value) { return value > 0.0f ? std::max (20.0f * std::log10 (value), -100.0f) : -100.0f; }

// Replaces the coefficients but not the stored samples, so a corner can move while audio runs
// without clearing the filter's history. Alpha is sin (omega) / 2, the cookbook form for a Q of 1.
void designCookbook (QSRCompressor::SidechainFilter& filter, double frequencyHz, double sampleRate, bool highPass)
{
    const auto omega = 2.0 * MathConstants<double>::pi * frequencyHz / sampleRate;
    const auto cosOmega = std::cos (omega);
    const auto alpha = std::sin (omega) / 2.0;
    const auto a0 = 1.0 + alpha;
    const auto edge = highPass ? 1.0 + cosOmega : 1.0 - cosOmega;

    filter.b0 = edge / 2.0 / a0;
    filter.b1 = (highPass ? -edge : edge) / a0;
    filter.b2 = filter.b0;
    filter.a1 = -2.0 * cosOmega / a0;
    filter.a2 = (1.0 - alpha) / a0;
}
} // namespace

float QSRCompressor::SidechainFilter::process (float input) noexcept
{
    const double x = input;
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older sample moves first; the other way round, both slots would hold the newest one.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return (float) y;
}

QSRCompressor::QSRCompressor()
    : QSRAttRelEnvelope (10.0f, 100.0f, 44100.0, 1000.0f),
      crestCoefficient (crestCoefficientAt (getSampleRate())),
      crestReleaseScale (logRangePosition (1.0f))
{}

// The position of 0.2 s, about 0.616, serves as a time constant in seconds: at 44.1 kHz that is
// about 27152 samples and a coefficient near 0.000037.
float QSRCompressor::crestCoefficientAt (double rate)
{
    const auto n = logRangePosition (0.2f);
    return n > 0.0f ? 1.0f - std::exp (-1.0f / (n * (float) rate)) : 1.0f;
}

float QSRCompressor::driftStepMsAt (double rate)
{
    // 0.01 ms per sample at 44.1 kHz, scaled so that the drift per second is
    // the same at every rate.
    return 0.01f * 44100.0f / (float) rate;
}

void QSRCompressor::setSlowReleaseMs (float ms)
{
    slowReleaseStage.setTimeMs (ms);
    driftCeilingMs = ms;
}

void QSRCompressor::setSampleRate (double newSampleRate)
{
    // The base comes first because the two design calls below read the rate back through
    // getSampleRate().
    QSRAttRelEnvelope::setSampleRate (newSampleRate);

    // The side-chain corners and the crest smoothing are times and
    // frequencies: they follow the rate like everything else.
    designHighPass();
    designLowPass();
    crestCoefficient = crestCoefficientAt (newSampleRate);

    designTilt (newSampleRate);
    depth.reset (newSampleRate, 0.05);
}

void QSRCompressor::designTilt (double rate)
{
    // Factors of about 0.25 and 3.98, or -12 dB and +12 dB: both tilts make the level respond more
    // to highs than to lows.
    const auto cut = std::pow (10.0f, -0.6f);
    const auto boost = std::pow (10.0f, 0.6f);
    const auto lowShelf = [rate] (double hz, float g) { return IIRCoefficients::makeLowShelf (rate, hz, 1.0, g); };
    const auto highShelf = [rate] (double hz, float g) { return IIRCoefficients::makeHighShelf (rate, hz, 1.0, g); };

    // Filters 0 to 3 make the wide tilt, 4 to 7 the tilt about 650 Hz; even
    // ones filter the left channel, odd ones the right.
    const IIRCoefficients shelves[] = {
        lowShelf (200.0, cut), highShelf (2000.0, boost), lowShelf (650.0, cut), highShelf (650.0, boost)
    };
    for (size_t i = 0; i < 8; ++i)
        tiltFilters[i].setCoefficients (shelves[i / 2]);
}

void QSRCompressor::designHighPass()
{
    designCookbook (highPassLeft, highPassHz, getSampleRate(), true);
    designCookbook (highPassRight, highPassHz, getSampleRate(), true);
}

void QSRCompressor::designLowPass()
{
    designCookbook (lowPassLeft, lowPassHz, getSampleRate(), false);
    designCookbook (lowPassRight, lowPassHz, getSampleRate(), false);
}

void QSRCompressor::setSidechainHighPassHz (float hz)
{
    highPassHz = hz;
    designHighPass();
}

void QSRCompressor::setSidechainLowPassHz (float hz)
{
    lowPassHz = hz;
    designLowPass();
}

void QSRCompressor::setAmount (float amount)
{
    // An amount of 0.5 gives a range of -12 dB and an inverse ratio of 0.505; 0 gives no
    // reduction.
    rangeDb = -24.0f * amount;
    setInverseRatio (1.0f - 0.99f * amount);
}

void QSRCompressor::filterSidechain (float& left, float& right)
{
    if (highPassHz > 0.0f)
    {
        left = highPassLeft.process (left);
        right = highPassRight.process (right);
    }

    if (lowPassHz > 0.0f)
    {
        left = lowPassLeft.process (left);
        right = lowPassRight.process (right);
    }

    if (tiltMode == 1 || tiltMode == 2)
    {
        const size_t first = tiltMode == 1 ? 0 : 4;
        left = tiltFilters[first + 2].processSingleSampleRaw (tiltFilters[first].processSingleSampleRaw (left));
        right = tiltFilters[first + 3].processSingleSampleRaw (tiltFilters[first + 1].processSingleSampleRaw (right));
    }
}

float QSRCompressor::getSidechainLevel (float left, float right)
{
    filterSidechain (left, right);
    return std::max (std::abs (left), std::abs (right));
}

void QSRCompressor::computeAndApplyGain (float& left, float& right, float level)
{
    if (crestAutoRelease)
    {
        // The crest is measured on the audio before the gain, not on the side-chain. Both
        // followers share a coefficient, but the peak one also jumps straight up to p, so their
        // ratio does not drop below 1. A ratio of 1 gives a release of about 1769 ms, a ratio of 2
        // about 884 ms.
        const auto peak = std::max (std::abs (left), std::abs (right));
        const auto p = std::max (peak * peak, 1e-6f);
        crestMeanSquare += (p - crestMeanSquare) * crestCoefficient;
        crestPeakSquare = std::max (crestPeakSquare + (p - crestPeakSquare) * crestCoefficient, p);
        setReleaseMs (2.0f * crestReleaseScale / (crestPeakSquare / crestMeanSquare) * 1000.0f);
    }

    const auto levelDb = std::max (20.0f * std::log10 (std::abs (level) + tiny), -100.0f);
    const auto over = levelDb - thresholdDb;

    // The gain computer: how far over the (soft) threshold, in dB. The hard
    // knee leaves the slope to the gain step, the soft knee applies it here.
    const bool hardKnee = kneeDb == 0.0f;
    bool belowThreshold = false;
    float y = 0.0f;
    if (hardKnee)
    {
        belowThreshold = over < 0.0f;
        y = belowThreshold ? 0.0f : over;
    }
    else
    {
        // The quadratic meets both straight parts: with a 6 dB knee and a slope of 0.75 it gives 0
        // at -3 dB, and 0.75 x 36 / 12 = 2.25 at +3 dB, the same as 0.75 x 3.
        const auto halfKnee = kneeDb / 2.0f;
        const auto slope = 1.0f - inverseRatio;
        if (over < -halfKnee)
            y = 0.0f;
        else if (over <= halfKnee)
            y = slope * (over + halfKnee) * (over + halfKnee) / (2.0f * kneeDb);
        else
            y = slope * over;
    }

    // With no reduction asked for, the target equals tiny exactly, which the drift's comparison
    // below relies on.
    const auto target = y + tiny;

    if (target > envelope)
    {
        envelope = attackStage.enabled ? attackStage.step (envelope, target) : target;
        // Reloaded on each rising sample, so release starts only after the target has stayed at or
        // below the envelope for the whole hold.
        holdCounter = holdSamples;
    }
    else if (holdCounter > 0)
    {
        --holdCounter;
    }
    else if (slowReleaseStage.enabled && (decibels (target) * 100.0f) / decibels (envelope) >= 0.2f)
    {
        // The test takes decibels of amounts already in dB: a target of 5 under an envelope of 10
        // gives 1398 / 20, about 70, and stays slow; a target of tiny gives -10000 / 20 = -500 and
        // takes the normal release.
        envelope = slowReleaseStage.step (envelope, target);
        slowReleaseActive = true;
    }
    else
    {
        envelope = releaseStage.enabled ? releaseStage.step (envelope, target) : target;
        slowReleaseActive = false;
    }

    if (releaseDrift)
    {
        // The release time shrinks while no reduction is asked for and grows otherwise. The floor
        // is applied last, so it wins over a lower ceiling.
        const auto step = driftStepMsAt (getSampleRate());
        const auto releaseMs = getCurrentReleaseMs() + (target == tiny ? -step : step);
        setReleaseMs (std::max (driftFloorMs, std::min (driftCeilingMs, releaseMs)));
    }

    // A soft range lets the envelope lag a rising target by at most 24 dB.
    auto applied = envelope;
    // A lag of 24 dB is cut to 24 - 24 / 2 = 12 dB. Only the applied value changes; the envelope
    // keeps its own course.
    if (softRange && target > envelope)
        applied = target - (24.0f - 24.0f / ((target - envelope) / 24.0f + 1.0f));
    applied -= tiny;

    // A settled 12 dB over a hard knee with an inverse ratio of 0.25 gives -0.75 x 12 = -9 dB.
    auto g = hardKnee ? (inverseRatio - 1.0f) * applied : -applied;

    if (rangeDb != unlimitedRangeDb && g <= rangeDb)
        g = rangeDb;

    // Moves the ramp on by one sample; applyMakeupGain later reads the stored percentage instead
    // of advancing it again.
    const auto d = depth.getNextValue();
    depthPercent = d;
    g = d * g / 100.0f;

    gainReductionDb = (hardKnee && belowThreshold) ? 0.0f : g;

    const auto amplitude = g > -100.0f ? std::pow (10.0f, g * 0.05f) : 0.0f;
    left *= amplitude;
    right *= amplitude;

    applyMakeupGain (left, right);
}

void QSRCompressor::applyMakeupGain (float& left, float& right)
{
    if (! makeupEnabled)
        return;

    float factor = 0.0f;
    if (makeupFromThreshold)
    {
        factor = std::pow (10.0f, std::abs (thresholdDb) * 0.05f);
    }
    else
    {
        // Half the static gain reduction of a 0 dB signal.
        const auto m = (depthPercent * ((1.0f - inverseRatio) * std::abs (thresholdDb) * 0.5f) / 100.0f) * makeupScale;
        // A threshold of -20 dB, an inverse ratio of 0.25, full depth and a scale of 1 give m =
        // 0.75 x 20 x 0.5 = 7.5 dB, a factor of about 2.37.
        factor = m > -100.0f ? std::pow (10.0f, m * 0.05f) : 0.0f;
    }

    left *= factor;
    right *= factor;
}

void QSRCompressor::processStereo (float& left, float& right)
{
    // Bypass also skips the side-chain filters and the depth ramp, which resume from where they
    // stood.
    if (bypassed)
        return;
    computeAndApplyGain (left, right, getSidechainLevel (left, right));
}

void QSRCompressor::processStereoWithSidechain (float& left, float& right, float sideLeft, float sideRight)
{
    if (bypassed)
        return;
    computeAndApplyGain (left, right, getSidechainLevel (sideLeft, sideRight));
}

void QSRCompressor::processMono (float& sample)
{
    // The second channel needs its own variable: the same sample passed twice would be multiplied
    // by the gain twice.
    auto copy = sample;
    processStereo (sample, copy);
}

void QSRCompressor::processMonoWithSidechain (float& sample, float side)
{
    auto copy = sample;
    processStereoWithSidechain (sample, copy, side, side);
}

void QSRCompressor::processBlock (float* const* channels, int numSamples, int numChannels)
{
    if (numSamples <= 0)
        return;

    auto* left = channels[0];
    auto* right = numChannels == 2 ? channels[1] : channels[0];

    for (int i = 0; i < numSamples; ++i)
    {
        if (numChannels == 2)
        {
            processStereo (left[i], right[i]);
        }
        else
        {
            auto copy = left[i];
            processStereo (left[i], copy);
        }
    }
}
} // namespace juce
