// Preset files: any bytes as a ".qsrpreset" file in the user bank, loaded
// through the preset model (validity check, then the load into the tree).
#include "fuzz/support/FuzzFixture.h"

#include "presets/PresetManagerModel.h"

extern "C" int LLVMFuzzerInitialize (int*, char***) { return vh::fuzz::initialiseWithProcessor(); }

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& processor = vh::fuzz::processor();
    vh::fuzz::restoreInitialState();

    const auto folder =
        vh::platform::presetsFolder (processor.folders, vh::platform::ProductIdentity::thisPlugin()).getChildFile ("User");
    const auto file = vh::fuzz::writeInput (folder.getChildFile ("Fuzzed.qsrpreset"), data, size);
    processor.presetManager->loadPreset (file.getFullPathName(), true);

    vh::fuzz::renderBlock();
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    return 0;
}
