// The attack/release follower's stages and hold.
#include "dsp-blocks/QSRAttRelEnvelope.h"

#include <gtest/gtest.h>

namespace
{
// Checks that the follower passes its rate on to its three stages, derives the hold length from
// it, and reports the release time of whichever release stage is in use.
TEST (QSRAttRelEnvelope, SampleRateDerivesTheHoldAndClearsIt)
{
    juce::QSRAttRelEnvelope follower (5.0f, 50.0f, 44100.0, 500.0f);
    EXPECT_FALSE (follower.slowReleaseStage.enabled);
    EXPECT_EQ (follower.holdSamples, 0);

    // Changing holdMs alone does not update holdSamples; setSampleRate does, and restarts the
    // counter: 10 ms at 44100 Hz is 441 samples.
    follower.holdMs = 10.0f;
    follower.holdCounter = 7;
    follower.setSampleRate (44100.0);
    EXPECT_EQ (follower.holdSamples, 441);
    EXPECT_EQ (follower.holdCounter, 0);

    follower.setSampleRate (96000.0);
    EXPECT_EQ (follower.holdSamples, 960);
    EXPECT_EQ (follower.getSampleRate(), 96000.0);
    for (auto* stage : { &follower.attackStage, &follower.releaseStage, &follower.slowReleaseStage })
        EXPECT_EQ (stage->getSampleRate(), 96000.0);
}

TEST (QSRAttRelEnvelope, CurrentReleaseIsTheSlowStageWhileItRuns)
{
    juce::QSRAttRelEnvelope follower (5.0f, 50.0f, 44100.0, 500.0f);
    EXPECT_EQ (follower.getCurrentReleaseMs(), 50.0f);
    follower.slowReleaseActive = true;
    EXPECT_EQ (follower.getCurrentReleaseMs(), 500.0f);

    follower.setSlowReleaseMs (800.0f);
    // The normal release changes while the slow stage runs, so the new 80 ms shows only once
    // slowReleaseActive is false.
    follower.setReleaseMs (80.0f);
    follower.setAttackMs (2.0f);
    EXPECT_EQ (follower.getSlowReleaseMs(), 800.0f);
    EXPECT_EQ (follower.getCurrentReleaseMs(), 800.0f);
    EXPECT_EQ (follower.getAttackMs(), 2.0f);
    follower.slowReleaseActive = false;
    EXPECT_EQ (follower.getCurrentReleaseMs(), 80.0f);
}
} // namespace
