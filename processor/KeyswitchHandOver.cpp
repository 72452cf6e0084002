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
}

void KeyswitchHandOver::post (int voice) noexcept
{
    pendingVoice.store (voice, std::memory_order_release);
}

void KeyswitchHandOver::deliverPending()
{
    const auto voice = pendingVoice.exchange (none, std::memory_order_acq_rel);

    if (voice != none)
        applyVoice (voice);
}

void KeyswitchHandOver::timerCallback()
{
    deliverPending();
}
} // namespace vh
