#pragma once

#include "tests/support/TempFolder.h"

namespace vh::test
{
/** Writes a short recording for every sample the embedded manifest names
    into the sample folder of `temp`'s layout, so that a processor built on
    that layout has sounds to play. Construct it before the processor. */
struct SampleLibrary
{
    SampleLibrary (const TempFolder& temp, double seconds);
};
} // namespace vh::test
