#pragma once

#include <juce_core/juce_core.h>

namespace vh::test
{
/** A JUCE logger that fails the running test on every "JUCE Assertion failure"
    line (from any thread) and passes other log lines through to standard error. */
class AssertionRecorder final : public juce::Logger
{
public:
    static void install();
    static void uninstall();

protected:
    void logMessage (const juce::String& message) override;
};
} // namespace vh::test
