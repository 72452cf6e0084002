#pragma once

#include <map>
#include <string>

namespace vh::bench
{
/** Figures the benchmarks leave for the summary that compares them. */
std::map<std::string, double>& results();
} // namespace vh::bench
