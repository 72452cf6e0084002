/*
 * Designs second-order filters and runs them one sample at a time. The design fills raw
 * coefficients, then divides them into a normalised set, the only one the sample loop reads. The
 * history is separate, so a redesign carries on from past samples unless clearState is called.
 */
#include "processor/BiquadFilter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace QSR
{
double BiquadFilter::flush (double value) noexcept
{
    std::uint64_t bits;
    std::memcpy (&bits, &value, sizeof (bits));
    // Masks the exponent bits: all zero means zero or denormal. Negative zero becomes positive
    // zero, while infinity and NaN pass through.
    return (bits & 0x7ff0000000000000ull) == 0 ? 0.0 : value;
}

void BiquadFilter::setParameters (int newType, int newSampleRate, double newFrequency, double linearGain, double newQ)
{
    const double fs = newSampleRate;
    // Keeps w0 below pi, where the sine and with it alpha would vanish: at 44100, a request for
    // 30000 becomes 22005.9.
    const double f = std::min (0.499 * fs, newFrequency);

    sampleRate = fs;
    frequency = f;
    q = newQ;
    gain = linearGain;
    // The root is taken because peaking and shelf designs reach a squared: a linear gain of 4
    // gives a = 2, and the peak's centre gain is 4 again.
    a = std::sqrt (linearGain);
    type = newType;

    constexpr double pi = 3.14159265358979323846;
    w0 = 2.0 * pi * f / fs;
    alpha = std::sin (w0) / (2.0 * q);
    const double c = std::cos (w0);
    const double sqrtA = std::sqrt (a);

    // Shared by the types whose denominator doesn't depend on gain; the shelves and the peak set
    // their own.
    auto standardPoles = [&] {
        a0 = 1.0 + alpha;
        a1 = -2.0 * c;
        a2 = 1.0 - alpha;
    };

    switch (type)
    {
        case lowPass:
            standardPoles();
            b0 = (1.0 - c) / 2.0;
            b1 = 1.0 - c;
            b2 = (1.0 - c) / 2.0;
            break;
        case highPass:
            standardPoles();
            b0 = (1.0 + c) / 2.0;
            b1 = -(1.0 + c);
            b2 = (1.0 + c) / 2.0;
            break;
        case lowShelf:
            b0 = a * ((a + 1.0) - (a - 1.0) * c + 2.0 * sqrtA * alpha);
            b1 = 2.0 * a * ((a - 1.0) - (a + 1.0) * c);
            b2 = a * ((a + 1.0) - (a - 1.0) * c - 2.0 * sqrtA * alpha);
            a0 = (a + 1.0) + (a - 1.0) * c + 2.0 * sqrtA * alpha;
            a1 = -2.0 * ((a - 1.0) + (a + 1.0) * c);
            a2 = (a + 1.0) + (a - 1.0) * c - 2.0 * sqrtA * alpha;
            break;
        case highShelf:
            b0 = a * ((a + 1.0) + (a - 1.0) * c + 2.0 * sqrtA * alpha);
            b1 = -2.0 * a * ((a - 1.0) + (a + 1.0) * c);
            b2 = a * ((a + 1.0) + (a - 1.0) * c - 2.0 * sqrtA * alpha);
            a0 = (a + 1.0) - (a - 1.0) * c + 2.0 * sqrtA * alpha;
            a1 = 2.0 * ((a - 1.0) - (a + 1.0) * c);
            a2 = (a + 1.0) - (a - 1.0) * c - 2.0 * sqrtA * alpha;
            break;
        case bandPassSkirt:
            standardPoles();
            b0 = q * alpha;
            b1 = 0.0;
            b2 = -q * alpha;
            break;
        case bandPassPeak:
            standardPoles();
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
        case notch:
            standardPoles();
            b0 = 1.0;
            b1 = -2.0 * c;
            b2 = 1.0;
            break;
        case peaking:
            b0 = 1.0 + alpha * a;
            b1 = -2.0 * c;
            b2 = 1.0 - alpha * a;
            a0 = 1.0 + alpha / a;
            a1 = -2.0 * c;
            a2 = 1.0 - alpha / a;
            break;
        case allPass:
            standardPoles();
            b0 = 1.0 - alpha;
            b1 = -2.0 * c;
            b2 = 1.0 + alpha;
            break;
        default:
            break; // the previous raw coefficients remain
    }

    // Dividing by a0 makes the leading denominator 1, which saves a division per sample.
    b0n = b0 / a0;
    b1n = b1 / a0;
    b2n = b2 / a0;
    a1n = a1 / a0;
    a2n = a2 / a0;
}

double BiquadFilter::processSample (double x) noexcept
{
    x = flush (x);
    double y = b0n * x + b1n * x1 + b2n * x2 - a1n * y1 - a2n * y2;
    y = flush (y);
    // The older slot is filled first; the other order would put the same sample in both.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    lastOutput = y;
    return y;
}

void BiquadFilter::clearState() noexcept { x1 = x2 = lastOutput = y1 = y2 = 0.0; }
} // namespace QSR
