#include "tests/hardening/EngineFixture.h"

#if VARNHOLD_HAS_SOUND_ENGINE
 #include "processor/SoundEngine.h"
 #include "tests/support/TestSamples.h"
#endif

namespace vh::test
{
SampleLibrary::SampleLibrary (const TempFolder& temp, double seconds)
{
#if VARNHOLD_HAS_SOUND_ENGINE
    writeFixtureLibrary (SoundEngine::embeddedManifest(), platform::sampleFolder (temp.folders(), "Ostrelan", "Varnhold"), seconds);
#else
    juce::ignoreUnused (temp, seconds);
#endif
}
} // namespace vh::test
