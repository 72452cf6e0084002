#include "bench/BenchLibrary.h"

#include "processor/SamplerVoice.h"
#include "fixtures/SampleLibraryWriter.h"

#include <nlohmann/json.hpp>

namespace vh::bench
{
BenchLibrary::BenchLibrary (double seconds)
{
    fixtures::writeFixtureLibrary (SoundEngine::embeddedManifest(), sampleFolder(), seconds, 44100.0, 16);
}

juce::File BenchLibrary::sampleFolder() const
{
    return platform::sampleFolder (folders(), platform::ProductIdentity::thisPlugin());
}

std::vector<juce::File> BenchLibrary::files() const
{
    const auto root = nlohmann::json::parse (SoundEngine::embeddedManifest().toStdString());
    std::vector<juce::File> found;

    auto add = [&] (const nlohmann::json& entry)
    {
        for (const auto& path : entry["samples"])
            found.push_back (sampleFolder().getChildFile (juce::String (path.get<std::string>())));
    };

    for (const auto& voice : root["voices"])
        for (const auto& instrument : voice["instruments"])
            add (instrument);
    for (const auto& reaction : root["reactions"])
        add (reaction);
    return found;
}

void startFortyVoices (VarnholdAudioProcessor& processor)
{
    // A keyswitch selects its voice for the whole block: one block per voice.
    juce::AudioBuffer<float> buffer (2, 512);

    for (int voice = 0; voice < 3; ++voice)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 12 + voice, 1.0f), 0);
        for (int channel = 1; channel <= 10; ++channel)
            midi.addEvent (juce::MidiMessage::noteOn (channel, 35 + channel, 1.0f), 1);
        if (voice == 0)
            for (int channel = 1; channel <= 10; ++channel)
                midi.addEvent (juce::MidiMessage::noteOn (channel, 52 + channel % 4, 1.0f), 2);

        buffer.clear();
        processor.processBlock (buffer, midi);
    }
}

void keepVoicesSounding (SoundEngine& engine, int blockSize)
{
    auto rewind = [blockSize] (MonoSampler& sampler)
    {
        for (int i = 0; i < sampler.getNumVoices(); ++i)
        {
            auto* voice = static_cast<SamplerVoice*> (sampler.getVoice (i));
            if (voice->sampleBuffer != nullptr && (int) voice->position > voice->sampleBuffer->getNumSamples() - 2 * blockSize)
                voice->position = 0.0f;
        }
    };

    for (auto& sampler : engine.voiceSamplers)
        rewind (sampler);
    rewind (engine.reactionSampler);
}
} // namespace vh::bench
