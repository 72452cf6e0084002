#pragma once

#include "dsp-blocks/QSRAttRelEnvelope.h"

namespace juce
{
/** A gate's set-up on the attack/release follower: its threshold and its
    envelope. It has no processing of its own. */
class QSRGate : public QSRAttRelEnvelope
{
public:
    QSRGate()
        : QSRAttRelEnvelope (1.0f, 100.0f, 44100.0, 1000.0f)
    {}

    /** Stores the threshold and its linear value (0 at -100 dB and below). */
    virtual void setThresholdDb (float newThresholdDb);
    virtual float getThresholdDb() const { return thresholdDb; }
    virtual void reset() { envelope = 1e-25f; }

    float thresholdDb = 0.0f;
    float thresholdGain = 1.0f;
    float envelope = 1e-25f;
};
} // namespace juce
