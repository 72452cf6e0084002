// MIDI-mapping files: any bytes as a ".qsrmidi" file, read by the MIDI-mapping
// model under the processor's mapping lock, as the options menu does.
#include "fuzz/support/FuzzFixture.h"

#include "presets/QSRMidiMappingsModel.h"

extern "C" int LLVMFuzzerInitialize (int*, char***) { return vh::fuzz::initialiseWithProcessor(); }

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& processor = vh::fuzz::processor();
    const auto folder =
        vh::platform::userDataFolder (processor.folders, vh::platform::ProductIdentity::thisPlugin()).getChildFile ("MIDI");
    const auto file = vh::fuzz::writeInput (folder.getChildFile ("Fuzzed.qsrmidi"), data, size);

    {
        const juce::ScopedLock lock (processor.midiMappingsLock);
        processor.midiMappingsModel->loadFromFile (file);
        // What was read must write back out.
        processor.midiMappingsModel->toValueTree().createXml();
    }

    // The model posts its notices; let them run now and then.
    vh::fuzz::runPendingMessagesNowAndThen();
    return 0;
}
