#pragma once

#include <juce_core/juce_core.h>

namespace vh::test
{
/** Records every log line while it lives and passes it on to the logger
    that was installed before it. */
class LogRecorder : public juce::Logger
{
public:
    LogRecorder()
        : previous (juce::Logger::getCurrentLogger())
    {
        juce::Logger::setCurrentLogger (this);
    }
    ~LogRecorder() override { juce::Logger::setCurrentLogger (previous); }

    juce::StringArray lines;

protected:
    void logMessage (const juce::String& message) override
    {
        lines.add (message);
        // Hand the line to the previous logger (which may fail the test on it).
        juce::Logger::setCurrentLogger (previous);
        juce::Logger::writeToLog (message);
        juce::Logger::setCurrentLogger (this);
    }

private:
    juce::Logger* previous;
};
} // namespace vh::test
