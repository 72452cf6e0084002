/*
 * Builds the identifiers and the preset-order regex once for the whole program. The header's
 * extern declarations give these const objects external linkage; without that include each would
 * stay private here and its users would fail to link.
 */
#include "processor/SharedConstants.h"

namespace IDs
{
const juce::Identifier paramVolume { "paramVolume" };
const juce::Identifier paramVoice { "paramVoice" };

const juce::Identifier varnhold { "varnhold" };

const juce::Identifier additional_data { "additional_data" };
const juce::Identifier preset_path { "preset_path" };
const juce::Identifier preset_changed { "preset_changed" };
const juce::Identifier preset_version { "preset_version" };
const juce::Identifier gui_last_view { "gui_last_view" };
const juce::Identifier input_mode { "input_mode" };
const juce::Identifier last_live_set_file { "last_live_set_file" };
const juce::Identifier last_midi_mappings_file { "last_midi_mappings_file" };
const juce::Identifier midi { "midi" };
const juce::Identifier paramScene { "paramScene" };
const juce::Identifier paramSceneGroup { "paramSceneGroup" };

const juce::Identifier liveScene { "liveScene" };
const juce::Identifier livePrevGroup { "livePrevGroup" };
const juce::Identifier liveNextGroup { "liveNextGroup" };
} // namespace IDs

// Exactly two digits are needed: "_07 Rain" gives "07" and "Rain", while "_7 Rain" does not match.
const std::regex presetOrderPattern { R"(_(\d\d) (.*))" };
