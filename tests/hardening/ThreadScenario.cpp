#include "tests/hardening/ThreadScenario.h"

#include <juce_events/juce_events.h>

#include <thread>

namespace vh::test
{
void ThreadScenario::runPhase (const std::vector<ScenarioActor*>& actors, int durationMs)
{
    std::atomic<bool> running { true };
    std::vector<std::thread> threads;
    std::vector<ScenarioActor*> messageThreadActors;

    // Message-thread actors begin before any other thread runs and end after
    // they have all stopped, so what they build and tear down (an editor, say)
    // is not built while the host is at work; in between they run alongside.
    for (auto* actor : actors)
        if (actor->runs() == ScenarioActor::Runs::onMessageThread)
        {
            messageThreadActors.push_back (actor);
            actor->begin();
        }

    for (auto* actor : actors)
        if (actor->runs() == ScenarioActor::Runs::onItsOwnThread)
            threads.emplace_back ([actor, &running] {
                actor->begin();
                while (running.load())
                    actor->step();
                actor->end();
            });

    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) durationMs;

    while (juce::Time::getMillisecondCounter() < deadline)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

        for (auto* actor : messageThreadActors)
            actor->step();
    }

    running = false;

    // Own-thread actors never wait for the message thread, so joining here is safe.
    for (auto& thread : threads)
        thread.join();

    for (auto* actor : messageThreadActors)
        actor->end();

    juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
}
} // namespace vh::test
