// The main of every test executable: JUCE's message manager on the main
// thread, and any JUCE assertion turned into a test failure.
#include "tests/support/AssertionRecorder.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    vh::test::AssertionRecorder::install();
    const auto result = RUN_ALL_TESTS();
    vh::test::AssertionRecorder::uninstall();
    return result;
}
