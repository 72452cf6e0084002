#include "tests/support/SampleLibrary.h"

#include "processor/SoundEngine.h"
#include "tests/support/TestSamples.h"

namespace vh::test
{
SampleLibrary::SampleLibrary (const TempFolder& temp, double seconds)
{
    writeFixtureLibrary (SoundEngine::embeddedManifest(),
                         platform::sampleFolder (temp.folders(), vh::platform::ProductIdentity::thisPlugin()),
                         seconds);
}
} // namespace vh::test
