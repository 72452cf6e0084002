/*
 * Smooths a rectified signal with one pole, using one coefficient for rises and another for falls.
 * A setup must come first: the coefficients start at zero, which would freeze the envelope.
 */
#include "processor/EnvelopeFollower.h"

#include "processor/BiquadFilter.h"

#include <cmath>

namespace QSR
{
void EnvelopeFollower::setup (int newSampleRate, double attackMs, double releaseMs, double holdMs, double floorDb)
{
    sampleRate = newSampleRate;
    releaseTime = releaseMs;
    floor = floorDb;
    floorGain = std::pow (10.0, floorDb / 20.0);
    attackTime = attackMs;
    holdTime = holdMs;
    deriveFromTimes();
}

void EnvelopeFollower::setSampleRate (int newSampleRate)
{
    sampleRate = newSampleRate;
    deriveFromTimes();
    input = 0.0;
    envelope = 0.0;
}

void EnvelopeFollower::deriveFromTimes()
{
    // For 10 ms at 44100 this is 1 - exp(-1/441), about 0.0023; a step is then about 63 % covered
    // after 10 ms.
    attackCoefficient = 1.0 - std::exp (-1000.0 / (attackTime * sampleRate));
    releaseCoefficient = 1.0 - std::exp (-1000.0 / (releaseTime * sampleRate));
    holdLength = (int) (holdTime * (sampleRate / 1000.0));
}

double EnvelopeFollower::processSample (double detector) noexcept
{
    double in = std::abs (detector);

    // While held, the envelope stands in for the input, so the smoothing below leaves it level.
    // Each rise reloads the counter.
    if (holdCounter > 0 && envelope > in)
    {
        --holdCounter;
        in = envelope;
    }
    else if (in < floorGain)
    {
        in = 0.0;
    }

    double coefficient;
    if (envelope >= in)
    {
        coefficient = releaseCoefficient;
    }
    else
    {
        coefficient = attackCoefficient;
        holdCounter = holdLength;
    }

    input = in;
    envelope = in * coefficient + (1.0 - coefficient) * BiquadFilter::flush (envelope);
    output = BiquadFilter::flush (envelope);
    return output;
}
} // namespace QSR
