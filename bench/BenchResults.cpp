#include "bench/BenchResults.h"

namespace vh::bench
{
std::map<std::string, double>& results()
{
    static std::map<std::string, double> figures;
    return figures;
}
} // namespace vh::bench
