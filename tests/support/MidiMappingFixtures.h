/*
 * Builds MIDI mapping records in a single expression for tests.
 */
#pragma once

#include "presets/QSRMidiMapping.h"

namespace vh::test
{
/** A mapping record with every field given. */
inline juce::QSRMidiMapping mapping (int type,
                                     int signal,
                                     juce::String data1,
                                     int number,
                                     int customValue = -1,
                                     bool momentary = false)
{
    // For example, mapping (1, 0, "paramVolume", -1) gives type 1, signal 0 and number -1, with
    // custom_value -1 and is_momentary false.
    juce::QSRMidiMapping m;
    m.type = type;
    m.signal = signal;
    m.data1 = std::move (data1);
    m.number = number;
    m.custom_value = customValue;
    m.is_momentary = momentary;
    return m;
}
} // namespace vh::test
