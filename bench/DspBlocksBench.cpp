// Per-sample cost of the block library's compressor and EQ band, in 512-sample
// blocks of stereo (compressor) or mono (EQ band) noise at 48 kHz.
#include "bench/BenchResults.h"
#include "dsp-blocks/EQFilter.h"
#include "dsp-blocks/QSRCompressor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace vh::bench
{
namespace
{
constexpr int blockSize = 512;
constexpr double rate = 48000.0;

// A fixed seed repeats the same samples in every run, so the figures stay comparable. Values run
// from -0.8 to just below 0.8.
std::vector<float> noise (int seed)
{
    juce::Random random (seed);
    std::vector<float> samples (blockSize);
    for (auto& s : samples)
        s = random.nextFloat() * 1.6f - 0.8f;
    return samples;
}

/** Runs `processOneBlock` on a fresh copy of the input each iteration;
    records ns per sample under `key`. */
template <typename Process>
void timeSamples (benchmark::State& state, const char* key, Process&& processOneBlock)
{
    // The clock brackets the whole loop, so the copying of the input inside each call counts
    // towards the figure too.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        processOneBlock();
    const auto ns =
        (double) std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now() - start).count();

    // Counts sample frames, not channel values: a stereo block adds 512, the same as a mono one.
    const auto samples = (double) state.iterations() * blockSize;
    // The rate flag divides the samples by the elapsed time and the invert flag turns that round,
    // so the counter is time per sample.
    state.counters["ns_per_sample"] = benchmark::Counter (samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Plain assignment lets a later run replace an earlier one, unlike record, which keeps the
    // smaller figure.
    results()[key] = ns / samples;
}

// The first group of settings applies to both variants and `everything` only adds to it, so the
// difference between the two figures is the price of the added settings.
void setUpCompressor (juce::QSRCompressor& compressor, bool everything)
{
    compressor.setSampleRate (rate);
    compressor.setThresholdDb (-24.0f);
    compressor.setInverseRatio (0.25f);
    compressor.kneeDb = 6.0f;
    compressor.makeupEnabled = true;
    compressor.setSidechainHighPassHz (80.0f);
    compressor.setSlowReleaseEnabled (true);

    if (everything)
    {
        compressor.setSidechainLowPassHz (12000.0f);
        compressor.tiltMode = 1;
        compressor.crestAutoRelease = true;
        compressor.softRange = true;
        compressor.setAmount (0.7f);
    }
}

void Compressor (benchmark::State& state, bool everything, const char* key)
{
    juce::QSRCompressor compressor;
    setUpCompressor (compressor, everything);

    const auto left = noise (1), right = noise (2);
    std::vector<float> l (left), r (right);
    float* channels[] = { l.data(), r.data() };

    timeSamples (state, key, [&] {
        // Processing happens in place, so each pass restores the noise. The sizes match, which
        // lets the assignment reuse the storage and keeps the pointers in `channels` valid.
        l = left;
        r = right;
        compressor.processBlock (channels, blockSize, 2);
        benchmark::DoNotOptimize (l.data());
        benchmark::DoNotOptimize (r.data());
    });
}

void CompressorStereo (benchmark::State& state) { Compressor (state, false, "dsp.compressor"); }
void CompressorEverythingOn (benchmark::State& state) { Compressor (state, true, "dsp.compressorEverything"); }

void EqBand (benchmark::State& state, bool ramping, const char* key)
{
    juce::EQFilter band;
    // Current and target values start equal, so the steady variant has no ramp to work off.
    band.frequency.setCurrentAndTargetValue (1000.0f);
    band.q.setCurrentAndTargetValue (1.0f);
    band.gain.setCurrentAndTargetValue (2.0f);
    band.prepare (rate);
    band.active = true;

    const auto input = noise (3);
    std::vector<float> block (input);
    // Flipped before it is tested: the first block heads for 4000 Hz, the second for 1000 Hz, and
    // so on.
    bool up = false;

    timeSamples (state, key, [&] {
        // A new target every block keeps the ramp, and so the
        // per-sample redesign, running.
        if (ramping)
            band.frequency.setTargetValue ((up = ! up) ? 4000.0f : 1000.0f);
        block = input;
        band.processBlock (block.data(), blockSize);
        benchmark::DoNotOptimize (block.data());
    });
}

void EqBandSteady (benchmark::State& state) { EqBand (state, false, "dsp.eqBand"); }
void EqBandRamping (benchmark::State& state) { EqBand (state, true, "dsp.eqBandRamping"); }
} // namespace

BENCHMARK (CompressorStereo)->Unit (benchmark::kMicrosecond);
BENCHMARK (CompressorEverythingOn)->Unit (benchmark::kMicrosecond);
BENCHMARK (EqBandSteady)->Unit (benchmark::kMicrosecond);
BENCHMARK (EqBandRamping)->Unit (benchmark::kMicrosecond);
} // namespace vh::bench
