/*
 * Routes JUCE's log output through one shared logger that echoes each line and turns assertion
 * lines into test failures.
 */
#include "tests/support/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <iostream>

namespace vh::test
{
namespace
{
AssertionRecorder& recorderInstance()
{
    // JUCE keeps just a raw pointer, so the logger must outlive its installation.
    static AssertionRecorder instance;
    return instance;
}
} // namespace

void AssertionRecorder::install() { juce::Logger::setCurrentLogger (&recorderInstance()); }

void AssertionRecorder::uninstall() { juce::Logger::setCurrentLogger (nullptr); }

void AssertionRecorder::logMessage (const juce::String& message)
{
    std::cerr << message << std::endl;

    if (message.contains ("JUCE Assertion failure"))
        ADD_FAILURE() << message;
}
} // namespace vh::test
