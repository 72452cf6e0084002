#pragma once

#include "fixtures/ScratchFolder.h"
#include "processor/VarnholdAudioProcessor.h"

#include <memory>
#include <vector>

namespace vh::bench
{
/** A fixture library for the embedded manifest in a temporary folder:
    16-bit mono sines of `seconds` each at 44.1 kHz. */
class BenchLibrary
{
public:
    explicit BenchLibrary (double seconds);

    platform::FolderLayout folders() const { return platform::FolderLayout::under (scratch.path()); }
    juce::File sampleFolder() const;

    /** Every sample file the manifest names, in manifest order. */
    std::vector<juce::File> files() const;

private:
    fixtures::ScratchFolder scratch { "varnhold-bench" };
};

/** Starts ten notes on ten channels in each of the processor's four
    samplers, so that all forty voices sound. */
void startFortyVoices (VarnholdAudioProcessor& processor);

/** Sends every voice that is near its end back to its start, so that all
    forty keep sounding however long a benchmark runs. */
void keepVoicesSounding (SoundEngine& engine, int blockSize);

/** How many voices of the engine's four samplers are playing. */
int activeVoices (SoundEngine& engine);
} // namespace vh::bench
