#pragma once

#include "tests/support/TempFolder.h"

// The checks and fixtures that need the sound engine compile in once the
// engine is part of the build.
#if __has_include("processor/SoundEngine.h") && __has_include("tests/support/TestSamples.h")
 #define VARNHOLD_HAS_SOUND_ENGINE 1
#else
 #define VARNHOLD_HAS_SOUND_ENGINE 0
#endif

namespace vh::test
{
/** Writes a short recording for every sample the embedded manifest names
    into the sample folder of `temp`'s layout (nothing without an engine), so
    that a processor built on that layout has sounds to play. Construct it
    before the processor. */
struct SampleLibrary
{
    SampleLibrary (const TempFolder& temp, double seconds);
};
} // namespace vh::test
