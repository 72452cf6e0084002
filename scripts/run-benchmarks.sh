#!/usr/bin/env bash
# Builds the bench preset and runs the engine benchmarks; prints the ratios
# against the references measured in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --tests
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)" --target varnhold_bench
build/bench/bench/varnhold_bench "$@"
