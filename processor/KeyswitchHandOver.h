#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <mutex>

namespace vh
{
/** Carries a voice chosen on the audio thread over to the message thread.
    The audio thread only stores an atomic; a message-thread timer picks the
    latest value up, so the last keyswitch before the timer runs wins. Nothing
    on the audio side locks, waits or allocates. */
class KeyswitchHandOver : private juce::Timer
{
public:
    /** `apply` runs on the message thread with the voice to select. */
    explicit KeyswitchHandOver (std::function<void (int)> apply);
    ~KeyswitchHandOver() override;

    /** Audio thread: remember `voice` for the message thread. */
    void post (int voice) noexcept;

    /** Message thread: apply a pending voice now, if there is one. */
    void deliverPending();

    static constexpr int intervalMs = 10;

private:
    void timerCallback() override;

    static constexpr int none = -1;
    std::atomic<int> pendingVoice { none };
    std::function<void (int)> applyVoice;

    // Held while a voice is applied, and by the destructor: a host may destroy
    // the processor on another thread while the timer's callback runs.
    std::mutex deliveryLock;
    bool alive = true;
};
} // namespace vh
