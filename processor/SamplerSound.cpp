#include "processor/SamplerSound.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace vh
{
SamplerSound::SamplerSound (int note, const juce::File& file, double targetRate)
    : midiNote (note), targetSampleRate (targetRate)
{
    if (load (file))
    {
        variations.clear();
        variations.push_back (convertedBuffer);
    }
}

SamplerSound::~SamplerSound() = default;

bool SamplerSound::appliesToNote (int midiNoteNumber) { return midiNoteNumber == midiNote; }

bool SamplerSound::appliesToChannel (int) { return true; }

void SamplerSound::addSample (const juce::File& file)
{
    if (load (file))
        variations.push_back (convertedBuffer);
}

bool SamplerSound::load (const juce::File& file)
{
    // A directory opens as a stream on some systems; only plain files are read.
    if (! file.existsAsFile())
        return false;

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    std::unique_ptr<juce::AudioFormatReader> reader;

    for (int i = 0; i < formats.getNumKnownFormats() && reader == nullptr; ++i)
    {
        auto* format = formats.getKnownFormat (i);

        if (! format->canHandleFile (file))
            continue;

        auto stream = std::make_unique<juce::FileInputStream> (file);
        if (! stream->openedOk())
            continue;

        reader.reset (format->createReaderFor (stream.release(), true));
    }

    if (reader == nullptr)
        return false;

    const auto length = reader->lengthInSamples;
    const auto rate = reader->sampleRate;

    if (reader->numChannels < 1 || length < 0 || length > maxFileSamples || ! std::isfinite (rate) || rate <= 0.0)
        return false;

    // Only the first two channels of a recording are used.
    const auto channels = (int) juce::jmin (reader->numChannels, 2u);

    if (fileBuffer.getNumChannels() != channels || fileBuffer.getNumSamples() != (int) length)
        fileBuffer.setSize (channels, (int) length);

    fileBuffer.clear();
    if (length > 0)
        reader->read (&fileBuffer, 0, (int) length, 0, true, channels > 1);

    convertSampleRate (channels, (int) length, rate, targetSampleRate);
    recordings.push_back ({ fileBuffer, rate });
    return true;
}

void SamplerSound::convertSampleRate (int numChannels, int lengthInSamples, double sourceRate, double targetRate)
{
    convert (fileBuffer, numChannels, lengthInSamples, sourceRate, targetRate, convertedBuffer);
}

void SamplerSound::convert (const juce::AudioBuffer<float>& source, int numChannels, int length, double sourceRate,
                            double targetRate, juce::AudioBuffer<float>& destination)
{
    numChannels = juce::jmin (numChannels, source.getNumChannels(), 2);
    length = juce::jmin (length, source.getNumSamples());

    if (sourceRate != targetRate)
    {
        const auto ratio = sourceRate / targetRate;
        const auto newLength = (int) juce::jlimit (0.0, (double) maxConvertedSamples, std::nearbyint ((double) length / ratio));

        destination.setSize (2, newLength);
        destination.clear();

        if (newLength > 0 && length > 0)
        {
            // The memory source only reads the buffer; it takes a non-const reference.
            auto& input = const_cast<juce::AudioBuffer<float>&> (source);
            juce::MemoryAudioSource memory (input, false, false);
            juce::ResamplingAudioSource resampler (&memory, false, numChannels);
            resampler.setResamplingRatio (ratio);
            resampler.prepareToPlay (newLength, targetRate);
            resampler.getNextAudioBlock (juce::AudioSourceChannelInfo (&destination, 0, newLength));
            resampler.releaseResources();
        }
    }
    else
    {
        const auto newLength = juce::jmin (length, maxConvertedSamples);
        destination.setSize (2, newLength);
        destination.clear();

        for (int c = 0; c < numChannels; ++c)
            destination.copyFrom (c, 0, source, c, 0, newLength);
    }

    if (numChannels == 1 && destination.getNumSamples() > 0 && ! destination.hasBeenCleared())
        destination.copyFrom (1, 0, destination, 0, 0, destination.getNumSamples());
}

void SamplerSound::convertAllTo (double newRate)
{
    if (newRate == targetSampleRate || newRate <= 0.0 || ! std::isfinite (newRate))
        return;

    targetSampleRate = newRate;
    variations.resize (recordings.size());

    for (size_t i = 0; i < recordings.size(); ++i)
    {
        const auto& r = recordings[i];
        convert (r.samples, r.samples.getNumChannels(), r.samples.getNumSamples(), r.sampleRate, newRate, variations[i]);
    }
}
} // namespace vh
