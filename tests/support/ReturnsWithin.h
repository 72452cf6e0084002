#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace vh::test
{
/** Runs `action` on the calling thread (the message thread, when the action
    builds components) while a watchdog waits beside it. Work that never
    returns (a parser that loops, a read that blocks on a FIFO, a walk through
    looping links) cannot be stopped, so when `action` has not returned
    within `limit` the test fails and the test process ends at once, instead
    of hanging until CTest's own timeout. */
inline void expectReturnsWithin (std::chrono::seconds limit, const std::function<void()>& action, const std::string& what)
{
    std::mutex mutex;
    std::condition_variable finishedChanged;
    auto finished = false;

    std::thread watchdog ([&] {
        std::unique_lock<std::mutex> lock (mutex);
        if (finishedChanged.wait_for (lock, limit, [&] { return finished; }))
            return;

        ADD_FAILURE() << what << " did not return within " << limit.count() << " s";
        std::fflush (stdout);
        std::fflush (stderr);
        std::_Exit (1);
    });

    struct Finish
    {
        std::function<void()> run;
        ~Finish() { run(); }
    } finish { [&] {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            finished = true;
        }
        finishedChanged.notify_one();
        watchdog.join();
    } };

    action();
}
} // namespace vh::test
