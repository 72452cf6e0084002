#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace vh::test
{
/** Holds a lock on a thread of its own, as the audio thread does, to show
    that code meant to run under that lock waits for it. Construct it (it
    returns once the lock is held), run the code on another thread, call
    `finished` as soon as the code returns, then ask `finishedWhileHeld`.

    The holder keeps the lock until the code has finished or `patience` has
    passed, makes `lastChange` (still under the lock) and lets go. Code that
    takes the lock finishes only after that and sees the change; code that
    ignores it has finished, or at least read what it reads, well before. */
class LockHolder
{
public:
    explicit LockHolder (juce::CriticalSection& lockToHold,
                         std::function<void()> lastChange = {},
                         std::chrono::milliseconds patience = std::chrono::milliseconds (300))
        : lock (lockToHold)
    {
        holder = std::thread ([this, change = std::move (lastChange), patience] {
            const juce::ScopedLock sl (lock);
            held = true;

            const auto until = std::chrono::steady_clock::now() + patience;
            while (! done && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for (std::chrono::milliseconds (1));

            if (change)
                change();
            doneWhileHeld = done.load();
        });

        // Bounded, should this thread hold the lock itself: the holder then
        // takes it only once this thread lets go, which counts as finished.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds (5);
        while (! held && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
    }

    ~LockHolder() { join(); }

    LockHolder (const LockHolder&) = delete;
    LockHolder& operator= (const LockHolder&) = delete;

    /** Call on the thread that ran the code, right after it returned. */
    void finished() { done = true; }

    /** Whether the code finished before the holder let go of the lock. */
    bool finishedWhileHeld()
    {
        join();
        return doneWhileHeld;
    }

private:
    void join()
    {
        if (holder.joinable())
            holder.join();
    }

    juce::CriticalSection& lock;
    std::atomic<bool> held { false }, done { false };
    bool doneWhileHeld = false;
    std::thread holder;
};
} // namespace vh::test
