// Host state chunks: setStateInformation with whatever bytes a project file
// holds, then a save and a restore of what that left, then a block.
#include "fuzz/support/FuzzFixture.h"

extern "C" int LLVMFuzzerInitialize (int*, char***) { return vh::fuzz::initialiseWithProcessor(); }

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& processor = vh::fuzz::processor();
    vh::fuzz::restoreInitialState();

    processor.setStateInformation (data, (int) size);

    // Whatever a restore accepted must save, and the save must restore.
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    processor.setStateInformation (saved.getData(), (int) saved.getSize());

    vh::fuzz::renderBlock();

    // Posted calls (the keyswitch hand-over, model notices) run now and then.
    vh::fuzz::runPendingMessagesNowAndThen();
    return 0;
}
