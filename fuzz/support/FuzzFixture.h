#pragma once

#include "processor/VarnholdAudioProcessor.h"

#include <cstddef>
#include <cstdint>

namespace vh::fuzz
{
/** Starts JUCE's message manager on this thread and installs a logger that
    prints each JUCE assertion site once. Call from LLVMFuzzerInitialize. */
void initialiseJuce();

/** initialiseJuce, then builds the run's processor; answers 0 for
    LLVMFuzzerInitialize. */
int initialiseWithProcessor();

/** A folder for the whole run, removed at exit; every system folder of the
    fixtures lies inside it, so nothing outside it is read or written. */
const juce::File& scratchFolder();
platform::FolderLayout scratchFolders();

/** Writes the input to `file` (creating its folder), replacing what was there. */
juce::File writeInput (const juce::File& file, const std::uint8_t* data, std::size_t size);

/** One processor for the whole run, with its folders in the scratch folder. */
VarnholdAudioProcessor& processor();

/** Puts the processor back into the state it had when it was built, so that
    each input starts from the same place. */
void restoreInitialState();

/** Renders one short block with a note and a keyswitch. */
void renderBlock();

/** Runs the calls posted to the message thread so far. */
void runPendingMessages();

/** Runs them every 256th call, so that posted calls cannot pile up over a
    run without pumping the message loop for every input. */
void runPendingMessagesNowAndThen();
} // namespace vh::fuzz
