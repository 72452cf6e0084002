/*
 * Writes the fixture recordings from the engine's own embedded manifest, so the files follow
 * whatever that manifest lists.
 */
#include "tests/hardening/EngineFixture.h"

#include "processor/SoundEngine.h"
#include "tests/support/TestSamples.h"

namespace vh::test
{
SampleLibrary::SampleLibrary (const TempFolder& temp, double seconds)
{
    writeFixtureLibrary (SoundEngine::embeddedManifest(), platform::sampleFolder (temp.folders(), "Ostrelan", "Varnhold"), seconds);
}
} // namespace vh::test
