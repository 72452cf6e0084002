// The hand-over of keyswitch voices from the audio thread to the message thread.
#include "processor/KeyswitchHandOver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace vh;

namespace
{
// A table of post and delivery sequences checks which voices reach the callback, and a threaded
// test checks that destruction waits for a running callback. A post replaces the voice still
// waiting, and a delivery takes it away, so a second delivery finds nothing.
struct HandOverCase
{
    const char* name;
    std::vector<int> posted;    // -1: the message thread delivers here
    std::vector<int> delivered; // what reaches the message thread, in order
};

void PrintTo (const HandOverCase& c, std::ostream* os) { *os << c.name; }

class Deliveries : public ::testing::TestWithParam<HandOverCase>
{};

TEST_P (Deliveries, TheLatestVoiceOnceForEachDelivery)
{
    // Declared before the hand-over, because the callback writes to it by reference.
    std::vector<int> delivered;
    KeyswitchHandOver handOver ([&delivered] (int voice) { delivered.push_back (voice); });

    for (auto voice : GetParam().posted)
    {
        if (voice < 0)
            handOver.deliverPending();
        else
            handOver.post (voice);
    }

    EXPECT_EQ (delivered, GetParam().delivered);
}

// In { 1, 2, 0, -1, -1 } the posts 1 and 2 are overwritten, the first delivery passes 0 and the
// second passes nothing.
INSTANTIATE_TEST_SUITE_P (KeyswitchHandOver,
                          Deliveries,
                          ::testing::Values (HandOverCase { "OnePostOneDelivery", { 2, -1, -1, -1 }, { 2 } },
                                             HandOverCase { "LastPostBeforeTheDeliveryWins", { 1, 2, 0, -1, -1 }, { 0 } },
                                             HandOverCase { "Voice1IsAVoiceLikeAnyOther", { 0, -1, 2, -1, 0, -1 }, { 0, 2, 0 } },
                                             HandOverCase { "NothingPostedNothingDelivered", { -1, -1 }, {} }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (KeyswitchHandOver, DestructionWaitsForADeliveryRunningOnAnotherThread)
{
    std::atomic<bool> entered { false }, finished { false };
    auto handOver = std::make_unique<KeyswitchHandOver> ([&] (int) {
        entered = true;
        std::this_thread::sleep_for (std::chrono::milliseconds (100));
        finished = true;
    });
    handOver->post (1);

    // The thread needs its own pointer, since reset() changes the unique_ptr.
    auto* delivering = handOver.get();
    std::thread other ([delivering] { delivering->deliverPending(); });
    // Destruction may start only once the callback is running; otherwise the thread could call
    // into a deleted object.
    while (! entered)
        std::this_thread::yield();

    handOver.reset();
    // Checked before the join, which would itself wait for the callback.
    EXPECT_TRUE (finished) << "the destructor returned while the delivery still ran";
    other.join();
}
} // namespace
