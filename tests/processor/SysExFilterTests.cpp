// The SysEx filter, block after block: what it hands on of each block, and where.
#include "processor/SysExFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vh;

namespace
{
struct Event
{
    int sample;
    std::vector<juce::uint8> bytes;
};

// JUCE adds the 0xF0 and 0xF7 framing bytes, so a payload of 2 gives 4 bytes and one of 600 gives
// 602.
std::vector<juce::uint8> sysEx (int payloadLength)
{
    const std::vector<juce::uint8> payload ((size_t) payloadLength, 0x33);
    const auto message = juce::MidiMessage::createSysExMessage (payload.data(), payloadLength);
    return { message.getRawData(), message.getRawData() + message.getRawDataSize() };
}

// Lengths run from three bytes down to one, and the low status digit varies the channel: 0x90 is
// channel 1, 0x91 channel 2.
const std::vector<juce::uint8> note36 { 0x90, 36, 100 }, note40 { 0x91, 40, 90 }, off36 { 0x80, 36, 0 };
const std::vector<juce::uint8> programChange { 0xC2, 5 }, activeSensing { 0xFE };

struct Block
{
    std::vector<Event> in, out; // out: what the samplers are to see
    bool passedThrough;         // the block itself is handed on
};

// Copies the bytes out, since the iterated metadata only points into the buffer.
std::vector<Event> eventsOf (const juce::MidiBuffer& midi)
{
    std::vector<Event> events;
    for (const auto e : midi)
        events.push_back ({ e.samplePosition, { e.data, e.data + e.numBytes } });
    return events;
}

// Makes a mismatch readable: note36 at sample 17 becomes "17:3 bytes from 144; ". Every event
// needs at least one byte.
std::string describe (const std::vector<Event>& events)
{
    std::string text;
    for (const auto& e : events)
        text += std::to_string (e.sample) + ":" + std::to_string (e.bytes.size()) + " bytes from "
                + std::to_string ((int) e.bytes[0]) + "; ";
    return text;
}

TEST (SysExFilter, HandsOnEachBlocksChannelMessagesAtTheirSamplesAndNothingOfEarlierBlocks)
{
    const auto shortSysEx = sysEx (2), longSysEx = sysEx (600);
    // The order matters: the block without SysEx and the one holding nothing else each follow a
    // block that handed events on, so leftovers would show.
    const std::vector<Block> blocks {
        { { { 0, longSysEx }, { 17, note36 }, { 17, programChange }, { 300, shortSysEx }, { 301, note40 } },
          { { 17, note36 }, { 17, programChange }, { 301, note40 } },
          false },
        { { { 5, note40 }, { 99, off36 } }, { { 5, note40 }, { 99, off36 } }, true },
        { { { 64, activeSensing }, { 64, shortSysEx }, { 200, note36 } }, { { 64, activeSensing }, { 200, note36 } }, false },
        { { { 3, longSysEx } }, {}, false },
        { { { 0, shortSysEx }, { 511, off36 } }, { { 511, off36 } }, false },
    };

    // One filter serves all blocks, so anything it kept from an earlier one reaches the
    // comparison.
    SysExFilter filter;
    for (size_t b = 0; b < blocks.size(); ++b)
    {
        juce::MidiBuffer midi;
        for (const auto& e : blocks[b].in)
            midi.addEvent (e.bytes.data(), (int) e.bytes.size(), e.sample);

        auto& handedOn = filter.withoutSysEx (midi);

        // Compares addresses, not contents: a block without SysEx must come back as the same
        // buffer.
        EXPECT_EQ (&handedOn == &midi, blocks[b].passedThrough) << "block " << b;
        const auto got = eventsOf (handedOn);
        EXPECT_EQ (describe (got), describe (blocks[b].out)) << "block " << b;
        // Stops here on a size mismatch, as the loop indexes both lists by got's size.
        ASSERT_EQ (got.size(), blocks[b].out.size()) << "block " << b;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ (got[i].bytes, blocks[b].out[i].bytes) << "block " << b << ", event " << i;
    }
}
} // namespace
