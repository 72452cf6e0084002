#include "processor/SoundEngine.h"

#include "processor/ManifestWalker.h"
#include "processor/SamplerSound.h"
#include "processor/SamplerVoice.h"

#include <BinaryData.h>

#include <cmath>
#include <iostream>

namespace vh
{
namespace
{
void logManifestError (const juce::String& message)
{
#if JUCE_MAC
    // Hosts on macOS collect standard error in the system log; elsewhere
    // JUCE's logger (or the debugger output) takes the line.
    std::cerr << message << std::endl;
#else
    juce::Logger::writeToLog (message);
#endif
}

// A rate the samplers, the voices' fades and the output stage can all use:
// the stage works at the rate as a whole number through single precision.
bool isUsableSampleRate (double rate) noexcept { return std::isfinite (rate) && rate >= 1.0 && (float) rate < 2147483648.0f; }
} // namespace

SoundEngine::SoundEngine (const juce::String& manifestText, const juce::File& folder)
    : sampleFolder (folder)
{
    for (int v = 0; v < (int) voiceSamplers.size(); ++v)
        voiceSamplers[(size_t) v].followVoiceSelection (currentVoice, v);

    for (int i = 0; i < voicesPerSampler; ++i)
        forEachSampler ([this] (MonoSampler& sampler) { sampler.addVoice (new SamplerVoice (variationChoice)); });

    // The samplers run at the engine rate until the host prepares them, so
    // that a block a host renders before prepareToPlay fades its chokes over
    // 10 ms like every other (and JUCE's synthesiser is never used without a rate).
    forEachSampler ([this] (MonoSampler& sampler) { sampler.setCurrentPlaybackSampleRate (sampleRate); });

    loadManifest (manifestText);
    updateVoiceGains();

    currentVoice = 0;
    for (size_t k = 0; k < voiceGains.size(); ++k)
        voiceGains[k].setGain (k == 0 ? 1.0f : 0.0f);
}

SoundEngine::~SoundEngine() = default;

juce::String SoundEngine::embeddedManifest()
{
    return juce::String::fromUTF8 (BinaryData::manifest_qsrmanifest, BinaryData::manifest_qsrmanifestSize);
}

void SoundEngine::loadManifest (const juce::String& manifestText)
{
    const auto failure = walkManifest (manifestText, [this] (const ManifestEntry& entry) {
        juce::SynthesiserSound::Ptr sound (
            new SamplerSound (entry.midiNote, getSampleFile (entry.samplePaths[0]), convertedSampleRate));
        auto& samplerSound = static_cast<SamplerSound&> (*sound);

        for (int i = 1; i < entry.samplePaths.size(); ++i)
            samplerSound.addSample (getSampleFile (entry.samplePaths[i]));

        // The instruments of a fourth or later voice are read, and dropped.
        if (entry.voice == ManifestEntry::reaction)
            reactionSampler.addSound (sound);
        else if (entry.voice < (int) voiceSamplers.size())
            voiceSamplers[(size_t) entry.voice].addSound (sound);
    });

    if (failure.isNotEmpty())
        logManifestError ("Failed to parse manifest file: " + failure);
}

void SoundEngine::prepare (double hostSampleRate, int maximumBlockSize)
{
    const auto rate = isUsableSampleRate (hostSampleRate) ? hostSampleRate : sampleRate;
    sampleRate = rate;

    forEachSampler ([rate] (MonoSampler& sampler) { sampler.setCurrentPlaybackSampleRate (rate); });

    // The recordings are converted to the host's rate so that they keep their pitch.
    convertSoundsTo (rate);

    outputStage.prepare (rate);
    prepareVoiceGains (maximumBlockSize, rate);
}

void SoundEngine::renderVoices (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi)
{
    const auto numSamples = buffer.getNumSamples();
    forEachSampler ([&] (MonoSampler& sampler) { sampler.renderNextBlock (buffer, midi, 0, numSamples); });
}

void SoundEngine::render (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi)
{
    renderVoices (buffer, midi);
    outputStage.process (buffer);
}

juce::File SoundEngine::getSampleFile (const juce::String& relativePath) const
{
    return sampleFolder.getChildFile (relativePath);
}

void SoundEngine::setVoice (int voice)
{
    if (currentVoice.exchange (voice) == voice)
        return;

    applyGainTargets();
}

void SoundEngine::applyGainTargets()
{
    gainTargets.applyLatest (currentVoice, [this] (int voice) {
        for (size_t k = 0; k < voiceGains.size(); ++k)
            voiceGains[k].setGain ((int) k == voice ? 1.0f : 0.0f);
    });
}

void SoundEngine::prepareVoiceGains (int blockSize, double newSampleRate)
{
    gainTargets.resetWhileLocked ([&] {
        for (auto& g : voiceGains)
            g.prepare (blockSize, newSampleRate);
    });

    // A voice change that found the lock taken left its targets to us.
    applyGainTargets();
}

void SoundEngine::updateVoiceGains()
{
    const auto gain = juce::Decibels::decibelsToGain (volumeDb.load());

    for (int i = 0; i < voicesPerSampler; ++i)
        forEachSampler ([i, gain] (MonoSampler& sampler) {
            if (auto* voice = dynamic_cast<SamplerVoice*> (sampler.getVoice (i)))
                voice->gain = gain;
        });
}

void SoundEngine::convertSoundsTo (double newRate)
{
    if (newRate == convertedSampleRate)
        return;

    forEachSampler ([newRate] (MonoSampler& sampler) { sampler.convertSoundsTo (newRate); });

    convertedSampleRate = newRate;
}
} // namespace vh
