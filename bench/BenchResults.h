#pragma once

#include <map>
#include <string>

namespace vh::bench
{
/** Figures the benchmarks leave for the summary that compares them. */
std::map<std::string, double>& results();

/** Leaves `value` under `key`, or keeps the smaller one when the benchmark
    runs repeatedly (--benchmark_repetitions): the best of the runs is the
    least disturbed by whatever else the machine does. */
void record (const std::string& key, double value);
} // namespace vh::bench
