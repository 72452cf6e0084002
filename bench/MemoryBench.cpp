// Memory held by one loaded engine beside the recordings' PCM size as float.
#include "bench/BenchLibrary.h"
#include "bench/BenchResults.h"

#include <benchmark/benchmark.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <malloc.h>

namespace vh::bench
{
namespace
{
double heapInUse()
{
    // Large blocks may come from mmap and are then counted in hblkhd, not in uordblks, so both are
    // needed to see the recordings.
    const auto info = mallinfo2();
    return (double) info.uordblks + (double) info.hblkhd;
}

void EngineMemory (benchmark::State& state)
{
    BenchLibrary library (1.0);

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    double pcmBytes = 0.0;
    for (const auto& file : library.files())
    {
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
        // One second of mono at 44.1 kHz makes 44100 * 1 * 4 = 176400 bytes. The cast comes first,
        // so the product is formed in double.
        pcmBytes += (double) reader->lengthInSamples * reader->numChannels * sizeof (float);
    }

    double held = 0.0;
    for (auto _ : state)
    {
        const auto before = heapInUse();
        auto engine = std::make_unique<SoundEngine> (SoundEngine::embeddedManifest(), library.sampleFolder());
        // Measured while the engine is alive; it is freed at the end of the pass.
        held = heapInUse() - before;
        benchmark::DoNotOptimize (engine.get());
    }

    state.counters["held_MB"] = held / 1.0e6;
    state.counters["pcm_float_MB"] = pcmBytes / 1.0e6;
    record ("memory.held", held);
    record ("memory.pcm", pcmBytes);
}
} // namespace

// One pass is enough, as `held` keeps the last pass only.
BENCHMARK (EngineMemory)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace vh::bench
