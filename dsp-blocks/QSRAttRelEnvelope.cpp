/*
 * Keeps three envelope stages at one sample rate and turns the hold time into a sample count.
 */
#include "dsp-blocks/QSRAttRelEnvelope.h"

namespace juce
{
QSRAttRelEnvelope::QSRAttRelEnvelope (float attackMs, float releaseMs, double sampleRate, float slowReleaseMs)
    : attackStage (attackMs, sampleRate),
      releaseStage (releaseMs, sampleRate),
      slowReleaseStage (slowReleaseMs, sampleRate)
{
    slowReleaseStage.setEnabled (false);
}

float QSRAttRelEnvelope::getCurrentReleaseMs() const
{
    return slowReleaseActive ? slowReleaseStage.getTimeMs() : releaseStage.getTimeMs();
}

void QSRAttRelEnvelope::setSampleRate (double newSampleRate)
{
    attackStage.setSampleRate (newSampleRate);
    releaseStage.setSampleRate (newSampleRate);
    slowReleaseStage.setSampleRate (newSampleRate);
    // Changing holdMs later does not update this count until the rate is set again; 10 ms at 48000
    // Hz gives 480.
    holdSamples = (int) (attackStage.getSampleRate() * (double) holdMs / 1000.0);
    holdCounter = 0;
}
} // namespace juce
