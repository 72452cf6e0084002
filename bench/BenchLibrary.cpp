/*
 * Gives the benchmarks sample files in a scratch folder and keeps an engine's voices in a known
 * state. The constructor writes the files, and folders() then leads a processor to them.
 * startFortyVoices has to run before rendering is timed, and keepVoicesSounding belongs before
 * each rendered block; activeVoices shows whether the start succeeded.
 */
#include "bench/BenchLibrary.h"

#include "fixtures/SampleLibraryWriter.h"
#include "processor/ManifestWalker.h"
#include "processor/SamplerVoice.h"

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
    std::vector<juce::File> found;
    walkManifest (SoundEngine::embeddedManifest(), [&] (const ManifestEntry& entry) {
        for (const auto& path : entry.samplePaths)
            found.push_back (sampleFolder().getChildFile (path));
    });
    return found;
}

void startFortyVoices (VarnholdAudioProcessor& processor)
{
    // A keyswitch selects its voice for the whole block: one block per voice.
    juce::AudioBuffer<float> buffer (2, 512);

    for (int voice = 0; voice < 3; ++voice)
    {
        juce::MidiBuffer midi;
        // The keyswitch at sample 0 comes before the ten notes at sample 1, which are notes 36 to
        // 45 on channels 1 to 10. Three blocks start thirty voices this way; the other ten come
        // from the first block alone, at notes 52 to 55.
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
    engine.forEachSampler ([blockSize] (MonoSampler& sampler) {
        for (int i = 0; i < sampler.getNumVoices(); ++i)
        {
            auto* voice = static_cast<SamplerVoice*> (sampler.getVoice (i));
            // The margin of two blocks rewinds a voice ahead of its end: with 44100 samples and
            // blocks of 512, a position above 43076 goes back to 0.
            if (voice->sampleBuffer != nullptr && (int) voice->position > voice->sampleBuffer->getNumSamples() - 2 * blockSize)
                voice->position = 0.0f;
        }
    });
}

int activeVoices (SoundEngine& engine)
{
    int n = 0;
    engine.forEachSampler ([&n] (MonoSampler& sampler) {
        for (int i = 0; i < sampler.getNumVoices(); ++i)
            n += sampler.getVoice (i)->isVoiceActive() ? 1 : 0;
    });
    return n;
}
} // namespace vh::bench
