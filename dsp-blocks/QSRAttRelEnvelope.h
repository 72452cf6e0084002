#pragma once

#include "dsp-blocks/QSREnvelopeDetector.h"

namespace juce
{
/** An attack/release follower with hold and a program-dependent slow release:
    three time constants and the hold count that the dynamics classes built on
    it step through per sample. */
class QSRAttRelEnvelope
{
public:
    QSRAttRelEnvelope (float attackMs, float releaseMs, double sampleRate, float slowReleaseMs);
    virtual ~QSRAttRelEnvelope() = default;

    virtual void setAttackMs (float ms) { attackStage.setTimeMs (ms); }
    virtual float getAttackMs() const { return attackStage.getTimeMs(); }
    virtual void setReleaseMs (float ms) { releaseStage.setTimeMs (ms); }
    virtual void setSlowReleaseMs (float ms) { slowReleaseStage.setTimeMs (ms); }
    /** The slow stage's time while the slow release runs, else the release stage's. */
    virtual float getCurrentReleaseMs() const;
    virtual float getSlowReleaseMs() const { return slowReleaseStage.getTimeMs(); }
    virtual void setAttackEnabled (bool shouldBeEnabled) { attackStage.setEnabled (shouldBeEnabled); }
    virtual void setReleaseEnabled (bool shouldBeEnabled) { releaseStage.setEnabled (shouldBeEnabled); }
    virtual void setSlowReleaseEnabled (bool shouldBeEnabled) { slowReleaseStage.setEnabled (shouldBeEnabled); }
    /** Sets every stage's rate, derives `holdSamples` from `holdMs` and clears the hold. */
    virtual void setSampleRate (double newSampleRate);
    virtual double getSampleRate() const { return attackStage.getSampleRate(); }

    float holdMs = 0.0f;
    int holdSamples = 0;
    int holdCounter = 0;
    QSREnvelopeDetector attackStage;
    QSREnvelopeDetector releaseStage;
    QSREnvelopeDetector slowReleaseStage;
    bool slowReleaseActive = false;
};
} // namespace juce
