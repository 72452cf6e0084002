/*
 * Keeps the benchmarks' figures in one map, built on the first call to results() and shared by the
 * whole process.
 */
#include "bench/BenchResults.h"

namespace vh::bench
{
std::map<std::string, double>& results()
{
    static std::map<std::string, double> figures;
    return figures;
}

void record (const std::string& key, double value)
{
    auto [at, added] = results().emplace (key, value);
    if (! added && value < at->second)
        at->second = value;
}
} // namespace vh::bench
