// Live-set files: any bytes as a ".qsrliveset" file, read by the live-set
// model, then saved into the state as a host save does.
#include "fuzz/support/FuzzFixture.h"

#include "presets/LiveModel.h"

extern "C" int LLVMFuzzerInitialize (int*, char***) { return vh::fuzz::initialiseWithProcessor(); }

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& processor = vh::fuzz::processor();
    const auto folder =
        vh::platform::userDataFolder (processor.folders, vh::platform::ProductIdentity::thisPlugin()).getChildFile ("Live");
    const auto file = vh::fuzz::writeInput (folder.getChildFile ("Fuzzed.qsrliveset"), data, size);

    processor.liveModel->loadFromFile (file);
    processor.liveModel->toValueTree().createXml();

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    return 0;
}
