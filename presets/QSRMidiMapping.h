#pragma once

#include <juce_core/juce_core.h>

namespace juce
{
/** One MIDI mapping: which message it answers and what it drives. */
struct QSRMidiMapping
{
    /** What the mapping drives. */
    enum Type
    {
        parameterTarget = 1,
        liveActionTarget = 2,
        presetTarget = 3
    };

    /** What the mapping listens to. */
    enum Signal
    {
        controllerSignal = 1,
        programChangeSignal = 2,
        noteSignal = 3
    };

    int type = 0;          // 1 parameter, 2 live action, 3 preset
    int signal = 0;        // 1 controller, 2 program change, 3 note
    juce::String data1;    // parameter id, live action id or preset file path
    int custom_value = -1; // value to apply; -1: the value comes from the message
    int number = -1;       // controller, program or note number
    bool is_momentary = false;

    bool operator== (const QSRMidiMapping& other) const
    {
        return type == other.type && signal == other.signal && data1 == other.data1 && custom_value == other.custom_value
               && number == other.number && is_momentary == other.is_momentary;
    }

    bool operator!= (const QSRMidiMapping& other) const { return ! operator== (other); }
};
} // namespace juce
