#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <vector>

namespace vh::test
{
/** One participant of a threaded scenario: something a host, the audio
    thread, the message thread or a user does to the processor over and over. */
class ScenarioActor
{
public:
    enum class Runs
    {
        onItsOwnThread, // a thread of its own, started for the phase
        onMessageThread // the main thread, between turns of the message loop
    };

    virtual ~ScenarioActor() = default;

    virtual juce::String name() const = 0;
    virtual Runs runs() const { return Runs::onItsOwnThread; }

    /** Called before the first step of a phase, on the actor's thread;
        message-thread actors begin before any own-thread actor starts. */
    virtual void begin() {}
    /** One unit of work; called again and again until the phase ends. */
    virtual void step() = 0;
    /** Called after the last step of a phase, on the actor's thread;
        message-thread actors end after every own-thread actor has ended. */
    virtual void end() {}
};

/** Runs a set of actors at once for a while: each own-thread actor on a
    thread of its own, the message-thread actors on the calling (message)
    thread, which keeps the message loop turning so that timers and posted
    calls run between their steps. */
class ThreadScenario
{
public:
    /** Runs `actors` together for `durationMs`; returns once every thread has
        finished its end() and the message loop has run once more. */
    static void runPhase (const std::vector<ScenarioActor*>& actors, int durationMs);
};
} // namespace vh::test
