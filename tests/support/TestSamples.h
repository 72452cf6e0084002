#pragma once

// The WAV and sample-library writers live in fixtures/, shared with the host
// tool and the benchmarks; the tests reach them by these names.
#include "fixtures/SampleLibraryWriter.h"
#include "fixtures/WavWriter.h"

namespace vh::test
{
using fixtures::fixtureFrequency;
using fixtures::writeConstantWav;
using fixtures::writeFixtureLibrary;
using fixtures::writeSineWav;
using fixtures::writeWav;
} // namespace vh::test
