#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <map>

namespace vh::test
{
/** Writes `samples` as a WAV file (creating its folder): 32-bit float, or
    16 or 24-bit integer. */
bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate, int bitsPerSample = 32);

/** A WAV of `numSamples` samples per channel, every one `value`. */
bool writeConstantWav (const juce::File& file, int numSamples, float value, double sampleRate = 44100.0, int numChannels = 1);

/** A WAV of a sine of `frequency` Hz and amplitude `level`. */
bool writeSineWav (const juce::File& file, double frequency, int numSamples, double sampleRate = 44100.0,
                   float level = 0.5f, int numChannels = 1, int bitsPerSample = 32);

/** The sine frequency the fixture library gives the n-th sound of a manifest
    (voices' instruments in order, then the reactions): all distinct. */
double fixtureFrequency (int soundIndex);

/** Writes a sine WAV for every sample path of `manifestText` below `folder`,
    each sound with its own frequency (fixtureFrequency). Answers the
    frequency of every sound by its MIDI note and voice (voice -1 for the
    reactions), for the entries read before the first fault of the manifest. */
std::map<std::pair<int, int>, double> writeFixtureLibrary (const juce::String& manifestText, const juce::File& folder,
                                                           double seconds = 0.25, double sampleRate = 44100.0,
                                                           int bitsPerSample = 32);
} // namespace vh::test
