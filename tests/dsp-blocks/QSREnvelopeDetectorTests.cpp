// The one-pole time constant of the dynamics classes.
#include "dsp-blocks/QSREnvelopeDetector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Checks the detector's coefficient by formula and by effect. The first test runs a step from 1 to
// 0 through `step`, feeding each result back as the next input, for as many samples as the time
// constant lasts. The second reads the coefficient after each setter.
struct TimeCase
{
    float timeMs;
    double rate;
    bool minus40dB;
};

const TimeCase timeCases[] = {
    { 10.0f, 48000.0, false }, { 100.0f, 44100.0, false }, { 1.0f, 96000.0, false },
    { 10.0f, 48000.0, true },  { 1000.0f, 44100.0, true },
};

TEST (QSREnvelopeDetector, CoversItsDefinedStepInItsTime)
{
    // 1/e definition: a step from 1 to 0 falls to 1/e in the time; -40 dB
    // definition: to 0.01.
    for (const auto& c : timeCases)
    {
        juce::QSREnvelopeDetector stage (c.timeMs, 44100.0);
        // The flag is written straight to the field, so `setSampleRate` has to follow to derive
        // the coefficient with it, even in the 44100 Hz rows, where the rate itself does not
        // change.
        stage.minus40dBDefinition = c.minus40dB;
        stage.setSampleRate (c.rate);

        const auto samples = (int) std::lround (c.timeMs * c.rate / 1000.0);
        float v = 1.0f;
        for (int i = 0; i < samples; ++i)
            v = stage.step (v, 0.0f);

        const double expected = c.minus40dB ? 0.01 : std::exp (-1.0);
        // Float rounding builds up with each step, so the tolerance grows with the count: 480
        // samples allow 1.48e-4 of the expected value, 44100 allow 4.51e-3.
        EXPECT_NEAR (v, expected, expected * 1.0e-4 * (1.0 + samples / 1000.0)) << c.timeMs << " ms at " << c.rate;
    }
}

TEST (QSREnvelopeDetector, SettersStoreAndRederive)
{
    juce::QSREnvelopeDetector stage (10.0f, 48000.0);
    EXPECT_TRUE (stage.enabled);
    EXPECT_FALSE (stage.minus40dBDefinition);
    EXPECT_FLOAT_EQ (stage.coefficient, (float) std::exp (-1000.0 / 480000.0));

    stage.setTimeMs (20.0f);
    EXPECT_EQ (stage.getTimeMs(), 20.0f);
    EXPECT_FLOAT_EQ (stage.coefficient, (float) std::exp (-1000.0 / 960000.0));

    stage.setEnabled (false);
    EXPECT_FALSE (stage.enabled);
    EXPECT_FLOAT_EQ (stage.coefficient, (float) std::exp (-1000.0 / 960000.0)) << "the flag alone changes nothing else";
}
} // namespace
