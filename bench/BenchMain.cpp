// Runs the benchmarks, then prints the ratios they are judged by.
#include "bench/BenchResults.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstdio>

namespace
{
void printRatio (const char* what, const char* numerator, const char* denominator, const char* target)
{
    auto& r = vh::bench::results();
    // Looks before it indexes, since operator[] would insert a zero for a benchmark that was
    // filtered out. A denominator of zero or less prints nothing rather than a meaningless ratio.
    if (r.count (numerator) == 0 || r.count (denominator) == 0 || r[denominator] <= 0.0)
        return;
    std::printf ("%-58s %8.3f   (%s)\n", what, r[numerator] / r[denominator], target);
}
} // namespace

int main (int argc, char** argv)
{
    // JUCE has to be up before a benchmark creates an editor or steps a timer, and it stays up
    // until main returns.
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    auto& r = vh::bench::results();
    std::printf ("\nSummary\n");
    // A filter on the command line can leave keys missing, so each line appears only when its
    // benchmark has left a figure.
    for (const auto* key : { "render.varnhold", "render.juce", "render.processBlock" })
        if (r.count (key) != 0)
            std::printf ("%-58s %8.3f ns per output sample\n", key, r[key]);
    printRatio ("forty voices: Varnhold samplers / JUCE sampler classes", "render.varnhold", "render.juce", "target <= 0.5");
    printRatio ("whole processBlock / JUCE sampler classes", "render.processBlock", "render.juce", "for reference");
    // Both figures are nanoseconds per pass over the whole library, so the units cancel.
    printRatio ("engine construction / raw read of the same files (kept)", "load.engine", "load.raw", "target <= 3");
    printRatio ("engine construction / raw read into one reused buffer", "load.engine", "load.rawReused", "for reference");
    printRatio ("memory held by one engine / recordings' PCM as float", "memory.held", "memory.pcm", "reported");

    for (const auto* size : { "1", "2", "3", "4" })
    {
        // EditorFirstFrame builds the same keys from its range argument, 1 to 4; the two have to
        // change together.
        const auto key = std::string ("editor.open.") + size;
        if (r.count (key) != 0)
            std::printf ("%-58s %8.3f ms\n", ("createEditor to first frame, UI size " + std::string (size)).c_str(), r[key]);
    }
    if (r.count ("editor.open.generic") != 0)
        std::printf ("%-58s %8.3f ms\n", "JUCE's generic editor, the same", r["editor.open.generic"]);
    printRatio ("first frame at Medium / JUCE's generic editor", "editor.open.3", "editor.open.generic", "reported");
    if (r.count ("editor.decode") != 0)
        std::printf ("%-58s %8.3f ms\n", "of which: decoding the 26 embedded images", r["editor.decode"]);
    // The step is recorded in nanoseconds: 33000 prints as 33.000 us and as 0.1000 % of 33.0e6 ns.
    if (r.count ("editor.padStep") != 0)
        std::printf ("%-58s %8.3f us (%.4f %% of the 33 ms interval)\n", "pad display step, forty voices sounding",
                     r["editor.padStep"] / 1000.0, r["editor.padStep"] / 33.0e6 * 100.0);
    printRatio ("pad display step / one 512-sample processBlock", "editor.padStep", "editor.padStepReference", "reported");
    return 0;
}
