// Preset files: any bytes as a ".qsrpreset" file in the user bank, loaded
// through the preset model (validity check, then the load into the tree).
#include "fuzz/support/FuzzFixture.h"
#include "fuzz/support/ModelHarness.h"

#if VARNHOLD_HAS_PRESET_MODEL
 #include "presets/PresetManagerModel.h"
#endif

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    vh::fuzz::initialiseJuce();
#if ! VARNHOLD_HAS_PRESET_MODEL
    vh::fuzz::endAsStub ("fuzz_preset_file", "preset model");
#endif
    vh::fuzz::processor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
#if VARNHOLD_HAS_PRESET_MODEL
    auto& processor = vh::fuzz::processor();
    vh::fuzz::restoreInitialState();

    const auto folder = vh::platform::presetsFolder (processor.folders, "Ostrelan", "Varnhold").getChildFile ("User");
    const auto file = vh::fuzz::writeInput (folder.getChildFile ("Fuzzed.qsrpreset"), data, size);
    processor.presetManager->loadPreset (file.getFullPathName(), true);

    vh::fuzz::renderBlock();
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
#else
    juce::ignoreUnused (data, size);
#endif
    return 0;
}
