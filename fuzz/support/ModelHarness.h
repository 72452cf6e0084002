#pragma once

// Which of the preset, MIDI-mapping and live-set models this build has; the
// file harnesses are stubs (they say so and end at once) without them.
#if __has_include("presets/PresetManagerModel.h")
 #define VARNHOLD_HAS_PRESET_MODEL 1
#endif
#if __has_include("presets/QSRMidiMappingsModel.h")
 #define VARNHOLD_HAS_MIDI_MAPPINGS_MODEL 1
#endif
#if __has_include("presets/LiveModel.h")
 #define VARNHOLD_HAS_LIVE_MODEL 1
#endif

#include <cstdlib>
#include <iostream>

namespace vh::fuzz
{
/** Ends a harness whose code under test is not in this build yet. */
[[noreturn]] inline void endAsStub (const char* harness, const char* missing)
{
    std::cout << harness << ": STUB - this build has no " << missing << " yet" << std::endl;
    std::_Exit (0); // nothing of the run to tear down
}
} // namespace vh::fuzz
