#include "dsp-blocks/QSREnvelopeDetector.h"

#include <cmath>

namespace juce
{
QSREnvelopeDetector::QSREnvelopeDetector (float newTimeMs, double newSampleRate)
    : sampleRate (newSampleRate),
      timeMs (newTimeMs)
{
    // Not the virtual call: a derived stage is not built yet.
    QSREnvelopeDetector::updateCoefficient();
}

void QSREnvelopeDetector::setTimeMs (float newTimeMs)
{
    timeMs = newTimeMs;
    updateCoefficient();
}

void QSREnvelopeDetector::setSampleRate (double newSampleRate)
{
    sampleRate = newSampleRate;
    updateCoefficient();
}

void QSREnvelopeDetector::updateCoefficient()
{
    const double samples = (double) timeMs * sampleRate;

    // 0.01 is taken as the float nearest it.
    coefficient = minus40dBDefinition ? (float) std::pow ((double) 0.01f, 1000.0 / samples)
                                      : (float) std::exp (-1000.0 / samples);
}
} // namespace juce
