#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <regex>

// Parameter ids, state keys, live-action targets and the state type, each named
// after its own text. They are built once, when the module is loaded.
namespace IDs
{
// parameter ids
extern const juce::Identifier paramVolume;
extern const juce::Identifier paramVoice;

// state type: the parameter tree's type, root tag of the state and of preset files
extern const juce::Identifier varnhold;

// keys of the "additional_data" node
extern const juce::Identifier additional_data;
extern const juce::Identifier preset_path;
extern const juce::Identifier preset_changed;
extern const juce::Identifier preset_version;
extern const juce::Identifier gui_last_view;
extern const juce::Identifier input_mode;
extern const juce::Identifier last_live_set_file;
extern const juce::Identifier last_midi_mappings_file;
extern const juce::Identifier midi;
extern const juce::Identifier paramScene;
extern const juce::Identifier paramSceneGroup;

// live-action mapping targets
extern const juce::Identifier liveScene;
extern const juce::Identifier livePrevGroup;
extern const juce::Identifier liveNextGroup;
} // namespace IDs

// Preset-order pattern: "_", two digits, a blank, then the title (groups 1 and 2).
extern const std::regex presetOrderPattern;
