#pragma once

namespace QSR
{
/** A peak follower with attack, release, hold and a floor below which the
    detector input counts as silence. */
struct EnvelopeFollower
{
    /** Sets the rate and all times, and derives the coefficients and hold length. */
    void setup (int newSampleRate, double attackMs, double releaseMs, double holdMs, double floorDb);

    /** Re-derives the coefficients and hold length for a new rate and clears
        the input and the envelope; the hold counter keeps its value. */
    void setSampleRate (int newSampleRate);

    /** Follows one detector value; answers the envelope. */
    double processSample (double detector) noexcept;

    double attackCoefficient = 0.0;
    double attackTime = 0.0;
    double releaseCoefficient = 0.0;
    double releaseTime = 0.0;
    int holdLength = 0;
    double holdTime = 0.0;
    int sampleRate = 44100;
    double output = 0.0;
    double floorGain = 0.0;
    double floor = -96.0;
    double input = 0.0;
    double envelope = 0.0;
    int holdCounter = 0;

private:
    void deriveFromTimes();
};
} // namespace QSR
