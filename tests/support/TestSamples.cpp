/*
 * Generates WAV files for tests, from flat or sine signals up to a whole sample folder laid out
 * from a manifest. The constant and sine writers fill a buffer and hand it to writeWav, which does
 * the encoding. writeFixtureLibrary walks a manifest, gives each entry its own sine and returns
 * the frequencies, so a test can recognise a sound by its pitch.
 */
#include "tests/support/TestSamples.h"

#include "processor/ManifestWalker.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace vh::test
{
bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate, int bitsPerSample)
{
    file.getParentDirectory().createDirectory();
    // FileOutputStream appends to an existing file, so an old one has to go first.
    file.deleteFile();

    auto stream = std::make_unique<juce::FileOutputStream> (file);
    if (! stream->openedOk())
        return false;

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, (unsigned int) samples.getNumChannels(), bitsPerSample, {}, 0));
    if (writer == nullptr)
        return false;

    // Released only once a writer exists: when createWriterFor fails, the stream still belongs to
    // the unique_ptr, which deletes it.
    stream.release(); // owned by the writer now
    return writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples());
}

bool writeConstantWav (const juce::File& file, int numSamples, float value, double sampleRate, int numChannels)
{
    juce::AudioBuffer<float> samples (numChannels, numSamples);
    for (int c = 0; c < numChannels; ++c)
        juce::FloatVectorOperations::fill (samples.getWritePointer (c), value, numSamples);
    return writeWav (file, samples, sampleRate);
}

bool writeSineWav (const juce::File& file, double frequency, int numSamples, double sampleRate, float level, int numChannels,
                   int bitsPerSample)
{
    juce::AudioBuffer<float> samples (numChannels, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        const auto value = level * (float) std::sin (2.0 * juce::MathConstants<double>::pi * frequency * i / sampleRate);
        for (int c = 0; c < numChannels; ++c)
            samples.setSample (c, i, value);
    }
    return writeWav (file, samples, sampleRate, bitsPerSample);
}

double fixtureFrequency (int soundIndex)
{
    // 150 Hz apart: far enough to tell apart by zero crossings in a short window.
    return 200.0 + 150.0 * soundIndex;
}

std::map<std::pair<int, int>, double> writeFixtureLibrary (const juce::String& manifestText, const juce::File& folder,
                                                           double seconds, double sampleRate, int bitsPerSample)
{
    std::map<std::pair<int, int>, double> frequencies;
    int soundIndex = 0;
    // 0.25 s at 44100 Hz gives 11025 samples.
    const auto numSamples = (int) std::lround (seconds * sampleRate);

    walkManifest (manifestText, [&] (const ManifestEntry& entry)
                  {
                      // The index advances once per entry, not per path, so all samples of one
                      // sound share a frequency: the first entry gets 200 Hz, the second 350 Hz.
                      const auto frequency = fixtureFrequency (soundIndex++);

                      // Only inside the fixture folder, whatever the manifest says.
                      for (const auto& path : entry.samplePaths)
                          if (const auto file = folder.getChildFile (path); file.isAChildOf (folder))
                              writeSineWav (file, frequency, numSamples, sampleRate, 0.5f, 1, bitsPerSample);

                      // Recorded even when no file was written; a repeated note and voice keeps
                      // the later frequency.
                      frequencies[{ entry.midiNote, entry.voice }] = frequency;
                  });

    return frequencies;
}
} // namespace vh::test
