/*
 * Decodes the recordings of one note and presents each at the engine's rate as a two-channel view
 * for voices to read. load checks and stores a recording, adds an empty slot at the same index in
 * variations, and has convert fill it, so the two vectors must grow together. convertAllTo repeats
 * the conversion when the rate changes. The views own no samples, so code that resizes a converted
 * buffer must also rebuild its view.
 */
#include "processor/SamplerSound.h"

#include "processor/SampleFileOpener.h"

#include <cmath>

namespace vh
{
SamplerSound::SamplerSound (int note, const juce::File& file, double targetRate)
    : midiNote (note),
      targetSampleRate (targetRate)
{
    variations.clear();
    load (file);
}

SamplerSound::~SamplerSound() = default;

bool SamplerSound::appliesToNote (int midiNoteNumber) { return midiNoteNumber == midiNote; }

bool SamplerSound::appliesToChannel (int) { return true; }

void SamplerSound::addSample (const juce::File& file) { load (file); }

bool SamplerSound::load (const juce::File& file)
{
    const auto reader = openSampleFile (file);

    if (reader == nullptr)
        return false;

    const auto length = reader->lengthInSamples;
    const auto rate = reader->sampleRate;

    // These checks come before any sample memory is allocated. The rate must be positive and
    // finite because convert divides by a ratio made from it. A length of zero passes and gives an
    // empty variation.
    if (reader->numChannels < 1 || length < 0 || length > maxFileSamples || ! std::isfinite (rate) || rate <= 0.0)
        return false;

    // Only the first two channels of a recording are used.
    const auto channels = (int) juce::jmin (reader->numChannels, 2u);

    // The reader fills every sample, with zeros past what a damaged file holds.
    Recording recording { juce::AudioBuffer<float> (channels, (int) length), rate, {} };
    if (length > 0)
        reader->read (&recording.samples, 0, (int) length, 0, true, channels > 1);

    recordings.push_back (std::move (recording));
    // The slot must exist before the conversion, which writes to variations at the last
    // recording's index.
    variations.emplace_back();
    convertSampleRate (channels, (int) length, rate, targetSampleRate);
    return true;
}

void SamplerSound::convertSampleRate (int numChannels, int lengthInSamples, double sourceRate, double targetRate)
{
    if (! recordings.empty())
        convert (recordings.size() - 1, numChannels, lengthInSamples, sourceRate, targetRate);
}

void SamplerSound::convert (size_t index, int numChannels, int length, double sourceRate, double targetRate)
{
    auto& recording = recordings[index];
    const auto& source = recording.samples;
    auto& owned = recording.converted;

    numChannels = juce::jmin (numChannels, source.getNumChannels(), 2);
    length = juce::jmin (length, source.getNumSamples());

    const float* from = nullptr;
    const float* fromRight = nullptr;
    int newLength = 0;

    if (sourceRate != targetRate)
    {
        // Source samples per output sample: 96000 Hz to 48000 Hz gives 2, so 1000 samples become
        // 500.
        const auto ratio = sourceRate / targetRate;
        newLength = (int) juce::jlimit (0.0, (double) maxConvertedSamples, std::nearbyint ((double) length / ratio));

        // Resizing can free the memory the present view points to, so that view must not be read
        // until it is replaced at the end.
        owned.setSize (juce::jmax (numChannels, 1), newLength);
        owned.clear();

        if (newLength > 0 && length > 0 && numChannels > 0)
        {
            // The memory source only reads the buffer; it takes a non-const reference.
            auto& input = const_cast<juce::AudioBuffer<float>&> (source);
            juce::MemoryAudioSource memory (input, false, false);
            juce::ResamplingAudioSource resampler (&memory, false, numChannels);
            // Set before prepareToPlay, which sizes the resampler's input buffer from the ratio.
            resampler.setResamplingRatio (ratio);
            resampler.prepareToPlay (newLength, targetRate);
            resampler.getNextAudioBlock (juce::AudioSourceChannelInfo (&owned, 0, newLength));
            resampler.releaseResources();
        }

        if (newLength > 0)
        {
            from = owned.getReadPointer (0);
            fromRight = owned.getReadPointer (owned.getNumChannels() > 1 ? 1 : 0);
        }
    }
    else
    {
        owned.setSize (0, 0);
        newLength = juce::jmin (length, maxConvertedSamples);

        if (newLength > 0 && numChannels > 0)
        {
            from = source.getReadPointer (0);
            fromRight = source.getReadPointer (numChannels > 1 ? 1 : 0);
        }
    }

    // An empty variation still takes its slot, so the other indices keep matching their
    // recordings.
    if (from == nullptr)
    {
        variations[index] = juce::AudioBuffer<float> (2, 0);
        return;
    }

    // Two channels that read the recording (or its conversion) in place.
    float* const channels[] = { const_cast<float*> (from), const_cast<float*> (fromRight) };
    variations[index] = juce::AudioBuffer<float> (channels, 2, newLength);
}

void SamplerSound::convertAllTo (double newRate)
{
    // NaN passes both comparisons, so the finite check is what stops it.
    if (newRate == targetSampleRate || newRate <= 0.0 || ! std::isfinite (newRate))
        return;

    targetSampleRate = newRate;

    for (size_t i = 0; i < recordings.size(); ++i)
    {
        // Each conversion starts from the decoded original, so repeated rate changes do not add up
        // their losses.
        const auto& r = recordings[i];
        convert (i, r.samples.getNumChannels(), r.samples.getNumSamples(), r.sampleRate, newRate);
    }
}
} // namespace vh
