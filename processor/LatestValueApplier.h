#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <limits>

namespace vh
{
/** Keeps something up to date with a value that several threads may change
    at once, without any of them waiting: the thread that finds the lock free
    applies the latest value and, after unlocking, checks whether it changed
    meanwhile; a thread that finds the lock taken leaves its change to that
    holder. So the last change is always applied, by someone. */
class LatestValueApplier
{
public:
    /** `initiallyApplied` is the value the caller has applied already. */
    explicit LatestValueApplier (int initiallyApplied) noexcept
        : applied (initiallyApplied)
    {}

    /** Calls `apply` with the value of `latest`, unless another thread is
        applying now. Never waits; safe on the audio thread. */
    template <typename Apply>
    void applyLatest (const std::atomic<int>& latest, Apply&& apply)
    {
        do
        {
            const juce::SpinLock::ScopedTryLockType tryLock (lock);
            if (! tryLock.isLocked())
                return;

            const auto value = latest.load();
            apply (value);
            applied = value;
        } while (applied.load() != latest.load());
    }

    /** Runs `work` under the lock, waiting for it, and forgets what was
        applied: a caller that ends its pass meanwhile applies once more,
        after `work`. */
    template <typename Work>
    void resetWhileLocked (Work&& work)
    {
        const juce::SpinLock::ScopedLockType scopedLock (lock);
        work();
        applied = nothingApplied;
    }

private:
    static constexpr int nothingApplied = std::numeric_limits<int>::min();

    juce::SpinLock lock;
    std::atomic<int> applied;

    JUCE_DECLARE_NON_COPYABLE (LatestValueApplier)
};
} // namespace vh
