// The hand-over that keeps the voices' gain targets on the selected voice
// when several threads select at once, with the interleavings forced: a
// change made on another thread while the holder is inside its pass.
#include "processor/LatestValueApplier.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace vh;

namespace
{
// Threads* suites run under ThreadSanitizer too.
TEST (ThreadsLatestValueApplier, AChangeThatFindsTheLockTakenIsAppliedByTheHolder)
{
    LatestValueApplier applier (0);
    std::atomic<int> latest { 1 };
    std::vector<int> applied;
    bool threadReturned = false;

    applier.applyLatest (latest, [&] (int value) {
        applied.push_back (value);

        // Once, while this pass holds the lock: another thread selects 2 and
        // finds the lock taken. It must return at once, leaving 2 to us.
        if (applied.size() == 1)
        {
            std::thread other ([&] {
                latest = 2;
                applier.applyLatest (latest, [&] (int v) { applied.push_back (100 + v); });
                threadReturned = true;
            });
            other.join();
        }
    });

    EXPECT_TRUE (threadReturned);
    EXPECT_EQ (applied, (std::vector<int> { 1, 2 }))
        << "the holder applies the change it found after its pass, not the other thread";
}
} // namespace
