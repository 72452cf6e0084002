#!/usr/bin/env bash
# Builds the bench preset and runs the engine benchmarks; prints the ratios
# against the references measured in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --tests
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)" --target varnhold_bench
# Without arguments: five runs of each, interleaved, the summary taking the
# best of them (the least disturbed by whatever else the machine runs).
if [ $# -eq 0 ]; then
    set -- --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
fi
build/bench/bench/varnhold_bench "$@"
