#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace vh
{
/** Keeps SysEx and other long messages away from JUCE's keyboard state and
    synthesisers, which copy every event of a block into a juce::MidiMessage:
    one longer than eight bytes allocates, on the audio thread. Nothing here
    needs them; every channel message is at most three bytes. */
class SysExFilter
{
public:
    /** Reserves room for the copy, enough for thousands of channel messages;
        a block that carries more grows it once, on the audio thread. */
    SysExFilter();

    /** `midi` itself when it holds no message longer than three bytes;
        otherwise a copy of its other events, valid until the next call. */
    juce::MidiBuffer& withoutSysEx (juce::MidiBuffer& midi);

    static constexpr int reservedBytes = 32 * 1024;

private:
    static bool isLong (const juce::MidiMessageMetadata& event) noexcept { return event.numBytes > 3; }

    juce::MidiBuffer channelMessages;
};
} // namespace vh
