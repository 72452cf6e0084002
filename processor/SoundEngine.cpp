#include "processor/SoundEngine.h"

#include "processor/SamplerSound.h"
#include "processor/SamplerVoice.h"

#include <BinaryData.h>
#include <nlohmann/json.hpp>

#include <iostream>
#include <limits>

namespace vh
{
namespace
{
using json = nlohmann::json;

// Deliberately split as the maker's builds log it: on macOS straight to
// standard error, elsewhere through JUCE's current logger (which the tests
// replace to see the line).
void logManifestError (const juce::String& message)
{
   #if JUCE_MAC
    std::cerr << message << std::endl;
   #else
    juce::Logger::writeToLog (message);
   #endif
}

// The entry's note; -1 when it has none. Reading a non-object throws.
int readMidiNote (const json& entry)
{
    const auto& note = entry.value ("midiNote", json (-1));

    if (note.is_boolean())
        return note.get<bool>() ? 1 : 0;

    if (note.is_number_float())
    {
        const auto d = note.get<double>();
        const bool fits = d > (double) std::numeric_limits<int>::min() - 1.0 && d < (double) std::numeric_limits<int>::max() + 1.0;
        return fits ? (int) d : -1;
    }

    const auto n = note.get<long long>(); // throws when it is not a number
    return (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) ? (int) n : -1;
}
} // namespace

SoundEngine::SoundEngine (const juce::String& manifestText, const juce::File& folder)
    : sampleFolder (folder)
{
    for (int v = 0; v < (int) voiceSamplers.size(); ++v)
        voiceSamplers[(size_t) v].followVoiceSelection (currentVoice, v);

    for (int i = 0; i < voicesPerSampler; ++i)
    {
        for (auto& sampler : voiceSamplers)
            sampler.addVoice (new SamplerVoice());
        reactionSampler.addVoice (new SamplerVoice());
    }

    // The samplers run at the engine rate until the host prepares them, so
    // that a block rendered before prepareToPlay is well defined.
    for (auto& sampler : voiceSamplers)
        sampler.setCurrentPlaybackSampleRate (sampleRate);
    reactionSampler.setCurrentPlaybackSampleRate (sampleRate);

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
    // A sound for an instrument or reaction, or null when it has no samples.
    auto makeSound = [this] (const json& entry) -> juce::SynthesiserSound::Ptr
    {
        const auto midiNote = readMidiNote (entry);

        if (! entry.is_object() || ! entry.contains ("samples"))
            return nullptr;

        const auto& samples = entry["samples"];
        if (! samples.is_array() || samples.empty())
            return nullptr;

        auto* sound = new SamplerSound (midiNote, getSampleFile (samples[0].get<std::string>()), convertedSampleRate);
        juce::SynthesiserSound::Ptr held (sound);

        for (size_t i = 1; i < samples.size(); ++i)
            sound->addSample (getSampleFile (samples[i].get<std::string>()));

        return held;
    };

    try
    {
        const auto root = json::parse (manifestText.toStdString());

        if (! root.is_object())
            return;

        if (root.contains ("voices") && root["voices"].is_array())
        {
            const auto& voices = root["voices"];

            for (size_t v = 0; v < voices.size(); ++v)
            {
                const auto& voice = voices[v];
                if (! voice.is_object() || ! voice.contains ("instruments") || ! voice["instruments"].is_array())
                    continue;

                for (const auto& instrument : voice["instruments"])
                    if (auto sound = makeSound (instrument))
                        if (v < voiceSamplers.size())
                            voiceSamplers[v].addSound (sound);
            }
        }

        if (root.contains ("reactions") && root["reactions"].is_array())
            for (const auto& reaction : root["reactions"])
                if (auto sound = makeSound (reaction))
                    reactionSampler.addSound (sound);
    }
    catch (const json::exception& e)
    {
        logManifestError ("Failed to parse manifest file: " + juce::String (e.what()));
    }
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
    // Whoever holds the lock applies the latest selection; a caller that finds
    // it taken leaves the work to the holder, which checks again after unlocking.
    do
    {
        const juce::SpinLock::ScopedTryLockType tryLock (gainLock);
        if (! tryLock.isLocked())
            return;

        const auto voice = currentVoice.load();
        for (size_t k = 0; k < voiceGains.size(); ++k)
            voiceGains[k].setGain ((int) k == voice ? 1.0f : 0.0f);

        gainTargetsVoice = voice;
    } while (gainTargetsVoice.load() != currentVoice.load());
}

void SoundEngine::prepareVoiceGains (int blockSize, double newSampleRate)
{
    {
        const juce::SpinLock::ScopedLockType lock (gainLock);
        for (auto& g : voiceGains)
            g.prepare (blockSize, newSampleRate);
        gainTargetsVoice = -1;
    }

    // A voice change that found the lock taken left its targets to us.
    applyGainTargets();
}

void SoundEngine::updateVoiceGains()
{
    const auto gain = juce::Decibels::decibelsToGain (volumeDb.load());

    for (int i = 0; i < voicesPerSampler; ++i)
    {
        auto apply = [i, gain] (MonoSampler& sampler)
        {
            if (auto* voice = dynamic_cast<SamplerVoice*> (sampler.getVoice (i)))
                voice->gain = gain;
        };

        for (auto& sampler : voiceSamplers)
            apply (sampler);
        apply (reactionSampler);
    }
}

void SoundEngine::convertSoundsTo (double newRate)
{
    if (newRate == convertedSampleRate || newRate <= 0.0)
        return;

    for (auto& sampler : voiceSamplers)
        sampler.convertSoundsTo (newRate);
    reactionSampler.convertSoundsTo (newRate);

    convertedSampleRate = newRate;
}
} // namespace vh
