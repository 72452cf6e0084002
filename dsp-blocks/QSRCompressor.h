#pragma once

#include "dsp-blocks/QSRAttRelEnvelope.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace juce
{
/** A feed-forward stereo compressor working in decibels on a filtered
    side-chain: hard or quadratic soft knee, hold, program-dependent slow
    release, optional crest-factor or drifting release, a range limit, a
    smoothed depth and automatic make-up gain.

    The flags and values without a setter are set directly by the owner,
    between samples. */
class QSRCompressor : public QSRAttRelEnvelope
{
public:
    /** A side-chain biquad in direct form I, in double precision. */
    struct SidechainFilter
    {
        double b0 = 0.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
        double y1 = 0.0, y2 = 0.0, x1 = 0.0, x2 = 0.0;

        float process (float input) noexcept;
    };

    QSRCompressor();

    /** The slow stage's time, which also bounds the drifting release. */
    void setSlowReleaseMs (float ms) override;
    /** The stages and hold, the side-chain and tilt filters, the depth ramp
        and the crest followers' smoothing, for the new rate. */
    void setSampleRate (double newSampleRate) override;

    virtual void setThresholdDb (float newThresholdDb) { thresholdDb = newThresholdDb; }
    virtual void setInverseRatio (float newInverseRatio) { inverseRatio = newInverseRatio; }
    /** Stores the corner (0 = off) and designs both channels at the current rate. */
    virtual void setSidechainHighPassHz (float hz);
    virtual void setSidechainLowPassHz (float hz);
    /** One control for everything: range -24 x dB, inverse ratio 1 - 0.99 x. */
    virtual void setAmount (float amount);
    virtual float getThresholdDb() const { return thresholdDb; }
    virtual float getInverseRatio() const { return inverseRatio; }
    virtual float getGainReductionDb() const { return gainReductionDb; }
    virtual float getSidechainHighPassHz() const { return highPassHz; }
    virtual float getSidechainLowPassHz() const { return lowPassHz; }
    // A slot that does nothing, kept so that the operations after it keep their places.
    virtual void unusedSlot() {}
    virtual void reset() { envelope = 1e-25f; }
    /** One sample of gain computation, envelope and gain, from the side-chain level. */
    virtual void computeAndApplyGain (float& left, float& right, float level);
    /** In place; one channel is processed as a pair of itself and a copy. */
    virtual void processBlock (float* const* channels, int numSamples, int numChannels);
    virtual void processMonoWithSidechain (float& sample, float side);
    virtual void processMono (float& sample);
    virtual void processStereoWithSidechain (float& left, float& right, float sideLeft, float sideRight);
    virtual void processStereo (float& left, float& right);
    /** The larger magnitude of the filtered pair. */
    virtual float getSidechainLevel (float left, float right);
    virtual void filterSidechain (float& left, float& right);
    virtual void applyMakeupGain (float& left, float& right);

    float thresholdDb = 0.0f;
    float inverseRatio = 1.0f;
    float gainReductionDb = 0.0f;
    float depthPercent = 100.0f;
    bool makeupEnabled = false;
    bool softRange = false;
    float makeupScale = 1.0f;
    bool makeupFromThreshold = false;
    SidechainFilter highPassLeft, highPassRight;
    float highPassHz = 0.0f;
    SidechainFilter lowPassLeft, lowPassRight;
    float lowPassHz = 0.0f;
    float kneeDb = 0.0f;
    float envelope = 1e-25f;
    float driftCeilingMs = 100.0f;
    float driftFloorMs = 0.1f;
    bool crestAutoRelease = false;
    float crestMeanSquare = 1e-6f;
    float crestPeakSquare = 1e-6f;
    float crestCoefficient;
    float crestReleaseScale;
    bool releaseDrift = false;
    int tiltMode = 0;
    IIRFilter tiltFilters[8];
    float rangeDb = -100.0f;
    bool bypassed = false;
    LinearSmoothedValue<float> depth { 100.0f };

    /** The crest followers' smoothing at a rate. */
    static float crestCoefficientAt (double rate);

    /** The release time's change per sample while it drifts, in ms. */
    static float driftStepMsAt (double rate);

private:
    void designHighPass();
    void designLowPass();
    void designTilt (double rate);
};
} // namespace juce
