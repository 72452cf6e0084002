#include "processor/SysExFilter.h"

#include <algorithm>

namespace vh
{
SysExFilter::SysExFilter() { channelMessages.ensureSize ((size_t) reservedBytes); }

juce::MidiBuffer& SysExFilter::withoutSysEx (juce::MidiBuffer& midi)
{
    if (std::none_of (midi.cbegin(), midi.cend(), isLong))
        return midi;

    // Adding raw bytes makes no juce::MidiMessage, and clearing keeps the room.
    channelMessages.clear();
    for (const auto event : midi)
        if (! isLong (event))
            channelMessages.addEvent (event.data, event.numBytes, event.samplePosition);

    return channelMessages;
}
} // namespace vh
