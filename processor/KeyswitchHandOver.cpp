/*
 * Hands over the newest voice number through one atomic slot that a timer empties. Values posted
 * between two passes overwrite each other.
 */
#include "processor/KeyswitchHandOver.h"

namespace vh
{
KeyswitchHandOver::KeyswitchHandOver (std::function<void (int)> apply)
    : applyVoice (std::move (apply))
{
    startTimer (intervalMs);
}

KeyswitchHandOver::~KeyswitchHandOver()
{
    stopTimer();

    // Waits for a callback that is already running on the message thread.
    const std::lock_guard<std::mutex> guard (deliveryLock);
    alive = false;
}

void KeyswitchHandOver::post (int voice) noexcept { pendingVoice.store (voice, std::memory_order_release); }

void KeyswitchHandOver::deliverPending()
{
    const std::lock_guard<std::mutex> guard (deliveryLock);
    if (! alive)
        return;

    // Reading and emptying in one step means a voice posted meanwhile waits for the next pass and
    // isn't erased.
    const auto voice = pendingVoice.exchange (none, std::memory_order_acq_rel);

    if (voice != none)
        applyVoice (voice);
}

void KeyswitchHandOver::timerCallback() { deliverPending(); }
} // namespace vh
