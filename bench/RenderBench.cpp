// Rendering with all forty voices sounding, in 512-sample blocks: the four
// samplers alone, the same forty voices on JUCE's own sampler classes, a
// plain sum of the forty streams those voices read (the memory floor), the
// whole processBlock, and the output stage alone.
#include "bench/BenchLibrary.h"
#include "bench/BenchResults.h"
#include "processor/SamplerVoice.h"

#include <benchmark/benchmark.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <chrono>
#include <cmath>

namespace vh::bench
{
namespace
{
constexpr int blockSize = 512;
constexpr double rate = 44100.0;

BenchLibrary& library()
{
    static BenchLibrary instance (1.0);
    return instance;
}

/** Runs `renderOneBlock` for every iteration; records ns per output sample. */
template <typename Render>
void timeBlocks (benchmark::State& state, const char* key, Render&& renderOneBlock)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        renderOneBlock();
    const auto ns =
        (double) std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now() - start).count();

    const auto samples = (double) state.iterations() * blockSize;
    state.counters["ns_per_sample"] = benchmark::Counter (samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    record (key, ns / samples);
}

void VarnholdSamplers (benchmark::State& state)
{
    VarnholdAudioProcessor processor (library().folders());
    processor.prepareToPlay (rate, blockSize);
    startFortyVoices (processor);
    if (activeVoices (processor.engine) != 40)
    {
        state.SkipWithError ("not all forty voices sound");
        return;
    }

    juce::AudioBuffer<float> buffer (2, blockSize);
    const juce::MidiBuffer none;
    auto& engine = processor.engine;

    timeBlocks (state, "render.varnhold", [&] {
        keepVoicesSounding (engine, blockSize);
        buffer.clear();
        engine.renderVoices (buffer, none);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    });
}

/** The floor under any sampler: the forty streams that the forty voices
    read, each added into both channels (the voices play at 0 dB), with
    nothing else. */
void PlainSumOfTheStreams (benchmark::State& state)
{
    VarnholdAudioProcessor processor (library().folders());
    processor.prepareToPlay (rate, blockSize);
    startFortyVoices (processor);

    struct Stream
    {
        const float* samples;
        int length, position;
    };
    std::vector<Stream> streams;
    processor.engine.forEachSampler ([&streams] (MonoSampler& sampler) {
        for (int i = 0; i < sampler.getNumVoices(); ++i)
            if (auto* v = static_cast<SamplerVoice*> (sampler.getVoice (i)); v->sampleBuffer != nullptr)
                streams.push_back ({ v->sampleBuffer->getReadPointer (0), v->sampleBuffer->getNumSamples(), (int) v->position });
    });
    if (streams.size() != 40)
    {
        state.SkipWithError ("not all forty streams found");
        return;
    }

    juce::AudioBuffer<float> buffer (2, blockSize);

    timeBlocks (state, "render.floor", [&] {
        buffer.clear();
        for (auto& s : streams)
        {
            if (s.position + blockSize > s.length)
                s.position = 0;
            for (int c = 0; c < 2; ++c)
                juce::FloatVectorOperations::add (buffer.getWritePointer (c), s.samples + s.position, blockSize);
            s.position += blockSize;
        }
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    });
}

/** The output stage alone on a stereo block of a loud, moving signal, which
    is refilled before each block, with denormals flushed as in processBlock;
    the figure is per stereo sample. */
void OutputStageAlone (benchmark::State& state)
{
    juce::ScopedNoDenormals noDenormals;
    OutputStage stage;
    stage.prepare (rate);

    juce::AudioBuffer<float> source (2, blockSize), buffer (2, blockSize);
    juce::Random random (1);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            source.setSample (c, i, 0.8f * (float) std::sin (0.05 * i) + 0.1f * (random.nextFloat() - 0.5f));

    timeBlocks (state, "render.outputStage", [&] {
        buffer.makeCopyOf (source, true);
        stage.process (buffer);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    });
}

void VarnholdProcessBlock (benchmark::State& state)
{
    VarnholdAudioProcessor processor (library().folders());
    processor.prepareToPlay (rate, blockSize);
    startFortyVoices (processor);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer none;

    timeBlocks (state, "render.processBlock", [&] {
        keepVoicesSounding (processor.engine, blockSize);
        buffer.clear();
        processor.processBlock (buffer, none);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    });
}

/** The same forty voices on juce::Synthesiser with juce::SamplerSound and
    juce::SamplerVoice: four synthesisers of ten voices, one sound per note
    from the file that note's first variation plays. */
void JuceSamplers (benchmark::State& state)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const auto files = library().files();

    std::array<juce::Synthesiser, 4> synths;
    struct Note
    {
        int synth, channel, note;
    };
    std::vector<Note> notes;

    for (int s = 0; s < 4; ++s)
    {
        auto& synth = synths[(size_t) s];
        synth.setCurrentPlaybackSampleRate (rate);
        for (int i = 0; i < 10; ++i)
            synth.addVoice (new juce::SamplerVoice());

        const auto firstNote = s < 3 ? 36 : 52;
        const auto numSounds = s < 3 ? 10 : 4;
        for (int k = 0; k < numSounds; ++k)
        {
            // Variation 1 of instrument k of voice s, or of reaction k.
            const auto index = s < 3 ? (s * 16 + k) * 3 : 144 + k * 15;
            std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (files[(size_t) index]));
            juce::BigInteger range;
            range.setBit (firstNote + k);
            synth.addSound (new juce::SamplerSound ("s", *reader, range, firstNote + k, 0.0, 0.01, 10.0));
        }

        for (int channel = 1; channel <= 10; ++channel)
            notes.push_back ({ s, channel, s < 3 ? 35 + channel : 52 + channel % 4 });
    }

    auto startAll = [&] {
        for (auto& synth : synths)
            synth.allNotesOff (0, false);
        for (const auto& n : notes)
            synths[(size_t) n.synth].noteOn (n.channel, n.note, 1.0f);
    };
    startAll();

    int sounding = 0;
    for (auto& synth : synths)
        for (int i = 0; i < synth.getNumVoices(); ++i)
            sounding += synth.getVoice (i)->isVoiceActive() ? 1 : 0;
    if (sounding != 40)
    {
        state.SkipWithError ("not all forty JUCE voices sound");
        return;
    }

    juce::AudioBuffer<float> buffer (2, blockSize);
    const juce::MidiBuffer none;
    const auto blocksPerNote = (int) (rate / blockSize) - 2;
    int block = 0;

    timeBlocks (state, "render.juce", [&] {
        if (++block % blocksPerNote == 0)
            startAll();
        buffer.clear();
        for (auto& synth : synths)
            synth.renderNextBlock (buffer, none, 0, blockSize);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    });
}
} // namespace

BENCHMARK (VarnholdSamplers)->Unit (benchmark::kMicrosecond);
BENCHMARK (JuceSamplers)->Unit (benchmark::kMicrosecond);
BENCHMARK (PlainSumOfTheStreams)->Unit (benchmark::kMicrosecond);
BENCHMARK (VarnholdProcessBlock)->Unit (benchmark::kMicrosecond);
BENCHMARK (OutputStageAlone)->Unit (benchmark::kMicrosecond);
} // namespace vh::bench
