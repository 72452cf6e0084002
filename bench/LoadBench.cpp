// Engine construction (decoding all 201 files) beside reading the same bytes
// from disk without decoding.
#include "bench/BenchLibrary.h"
#include "bench/BenchResults.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace vh::bench
{
namespace
{
BenchLibrary& library()
{
    static BenchLibrary instance (1.0);
    return instance;
}

void EngineConstruction (benchmark::State& state)
{
    const auto folder = library().sampleFolder();
    const auto manifest = SoundEngine::embeddedManifest();

    // Construction only: each engine is torn down outside the timed part.
    double ns = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        auto engine = std::make_unique<SoundEngine> (manifest, folder);
        ns += (double) std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize (engine.get());

        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    record ("load.engine", ns / (double) state.iterations());
}

/** Reads every file into memory that is kept, as the engine keeps its
    recordings; `reuse` reads them all into one buffer instead. */
void rawRead (benchmark::State& state, const char* key, bool reuse)
{
    const auto files = library().files();
    double ns = 0.0;

    for (auto _ : state)
    {
        std::vector<juce::MemoryBlock> kept;
        kept.reserve (files.size());
        juce::MemoryBlock one;

        const auto start = std::chrono::steady_clock::now();
        for (const auto& file : files)
        {
            auto& data = reuse ? one : kept.emplace_back();
            file.loadFileAsData (data);
            benchmark::DoNotOptimize (data.getData());
        }
        ns += (double) std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        kept.clear();
        state.ResumeTiming();
    }

    record (key, ns / (double) state.iterations());
}

void RawRead (benchmark::State& state) { rawRead (state, "load.raw", false); }
void RawReadIntoOneBuffer (benchmark::State& state) { rawRead (state, "load.rawReused", true); }
} // namespace

BENCHMARK (EngineConstruction)->Unit (benchmark::kMillisecond);
BENCHMARK (RawRead)->Unit (benchmark::kMillisecond);
BENCHMARK (RawReadIntoOneBuffer)->Unit (benchmark::kMillisecond);
} // namespace vh::bench
