/*
 * Fills a temporary sample folder from the embedded manifest, entirely in the constructor; the
 * files belong to the TempFolder and vanish with it.
 */
#include "tests/support/SampleLibrary.h"

#include "fixtures/SampleLibraryWriter.h"
#include "fixtures/WavWriter.h"
#include "processor/SoundEngine.h"

namespace vh::test
{
SampleLibrary::SampleLibrary (const TempFolder& temp, double seconds)
{
    vh::fixtures::writeFixtureLibrary (SoundEngine::embeddedManifest(),
                                       platform::sampleFolder (temp.folders(), vh::platform::ProductIdentity::thisPlugin()),
                                       seconds);
}
} // namespace vh::test
