// The gate's threshold and envelope.
#include "dsp-blocks/QSRGate.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Checks that the gate keeps its threshold both in decibels and as a linear gain, and that a new
// gate has its default times and a reset brings its envelope back to the floor.
struct ThresholdCase
{
    float db;
    float gain;
};

// At -100 dB the gain is exactly 0, not 1e-5, a difference the 1e-6 tolerance would catch.
const ThresholdCase thresholdCases[] = {
    { 0.0f, 1.0f }, { -6.0f, 0.50118723f }, { -40.0f, 0.01f }, { 6.0f, 1.9952623f }, { -100.0f, 0.0f }, { -120.0f, 0.0f },
};

TEST (QSRGate, ThresholdIsStoredInDecibelsAndLinear)
{
    for (const auto& c : thresholdCases)
    {
        juce::QSRGate gate;
        gate.setThresholdDb (c.db);
        EXPECT_EQ (gate.getThresholdDb(), c.db);
        EXPECT_NEAR (gate.thresholdGain, c.gain, 1.0e-6f * std::max (1.0f, c.gain)) << c.db;
    }
}

TEST (QSRGate, StartsWithItsTimesAndResetsItsEnvelope)
{
    juce::QSRGate gate;
    EXPECT_EQ (gate.getAttackMs(), 1.0f);
    EXPECT_EQ (gate.getCurrentReleaseMs(), 100.0f);
    EXPECT_EQ (gate.getSlowReleaseMs(), 1000.0f);
    EXPECT_EQ (gate.getSampleRate(), 44100.0);
    EXPECT_EQ (gate.thresholdGain, 1.0f);

    gate.envelope = 0.5f;
    gate.reset();
    // The envelope rests at a tiny positive value, not at zero.
    EXPECT_EQ (gate.envelope, 1e-25f);
}
} // namespace
