#pragma once

#include "fixtures/SampleLibraryWriter.h"
#include "fixtures/WavWriter.h"
#include "processor/MonoSampler.h"
#include "processor/SamplerSound.h"
#include "processor/SamplerVoice.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace vh::test
{
/** A sampler that owns the generator its voices choose variations with. */
struct TestSampler : MonoSampler
{
    explicit TestSampler (juce::int64 seed)
        : random (seed)
    {}
    juce::Random random;
};

/** A sampler with `voices` voices prepared for `rate`, its variation choice
    seeded with `seed`. */
inline std::unique_ptr<TestSampler> makeSampler (double rate = 44100.0, int voices = 10, juce::int64 seed = 1)
{
    auto sampler = std::make_unique<TestSampler> (seed);
    for (int i = 0; i < voices; ++i)
        sampler->addVoice (new SamplerVoice (sampler->random));
    sampler->setCurrentPlaybackSampleRate (rate);
    return sampler;
}

/** A sound on `note` whose variation v is a constant of value (v + 1) / 10,
    `length` samples long. */
inline juce::SynthesiserSound::Ptr makeConstantSound (const TempFolder& temp, int note, int variations, int length)
{
    SamplerSound* sound = nullptr;
    for (int v = 0; v < variations; ++v)
    {
        const auto file = temp.file ("n" + juce::String (note) + "v" + juce::String (v) + ".wav");
        vh::fixtures::writeConstantWav (file, length, (float) (v + 1) / 10.0f);
        if (sound == nullptr)
            sound = new SamplerSound (note, file, 44100.0);
        else
            sound->addSample (file);
    }
    return juce::SynthesiserSound::Ptr (sound);
}

/** Renders `numSamples` of stereo from `sampler` with `midi`. */
inline juce::AudioBuffer<float> renderSampler (MonoSampler& sampler, const juce::MidiBuffer& midi, int numSamples)
{
    juce::AudioBuffer<float> out (2, numSamples);
    out.clear();
    sampler.renderNextBlock (out, midi, 0, numSamples);
    return out;
}

inline juce::MidiBuffer noteOn (int channel, int note, int at = 0, float velocity = 1.0f)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (channel, note, velocity), at);
    return midi;
}

inline int activeVoices (MonoSampler& sampler)
{
    int n = 0;
    for (int i = 0; i < sampler.getNumVoices(); ++i)
        n += sampler.getVoice (i)->isVoiceActive() ? 1 : 0;
    return n;
}

inline SamplerVoice& voiceAt (MonoSampler& sampler, int i) { return *dynamic_cast<SamplerVoice*> (sampler.getVoice (i)); }
} // namespace vh::test
