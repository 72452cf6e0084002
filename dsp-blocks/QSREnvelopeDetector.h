#pragma once

namespace juce
{
/** A one-pole time constant: moves a value toward a target as
    v = (v - x) coefficient + x, with the coefficient derived from a time in
    milliseconds and the sample rate. */
class QSREnvelopeDetector
{
public:
    QSREnvelopeDetector (float newTimeMs, double newSampleRate);
    virtual ~QSREnvelopeDetector() = default;

    virtual void setTimeMs (float newTimeMs);
    virtual float getTimeMs() const { return timeMs; }
    virtual void setSampleRate (double newSampleRate);
    virtual double getSampleRate() const { return sampleRate; }
    /** Only stores the flag; a disabled stage is skipped by its user. */
    virtual void setEnabled (bool shouldBeEnabled) { enabled = shouldBeEnabled; }

    /** By default the time is the time constant (1 - 1/e of a step); with
        `minus40dBDefinition` it is the time to fall by 40 dB. */
    virtual void updateCoefficient();

    /** One step of `value` toward `target`. */
    float step (float value, float target) const noexcept { return (value - target) * coefficient + target; }

    bool enabled = true;
    bool minus40dBDefinition = false;
    double sampleRate;
    float timeMs;
    float coefficient = 0.0f;
};
} // namespace juce
