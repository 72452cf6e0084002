/*
 * Runs JUCE's message loop in short slices so tests can wait for asynchronous work.
 */
#include "tests/support/MessagePump.h"

#include <juce_events/juce_events.h>

namespace vh::test
{
bool pumpMessagesUntil (const std::function<bool()>& done, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    // The condition is tested before the deadline, so one already true succeeds even with a zero
    // timeout.
    while (! done())
    {
        if (juce::Time::getMillisecondCounter() >= deadline)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    return true;
}

void pumpMessagesFor (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }
} // namespace vh::test
