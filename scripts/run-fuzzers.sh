#!/usr/bin/env bash
# Builds the libFuzzer harnesses (preset "fuzz": clang, ASan, UBSan) and runs
# every one the build makes, each for a bounded time on a scratch copy of its
# seed corpus (the CTest tests of the fuzz build, label "fuzz"; see
# fuzz/run-harness.sh). One line per harness; fails when any harness finds a
# crash, a sanitizer report, a leak or a timeout (failing inputs are kept in
# the folder printed at the end).
#   FUZZ_SECONDS   seconds per harness (default 10)
#   FUZZ_JOBS      build jobs (default 4)
set -euo pipefail
cd "$(dirname "$0")/.."

export FUZZ_SECONDS=${FUZZ_SECONDS:-10}
jobs=${FUZZ_JOBS:-4}

echo "== fuzz build (clang, libFuzzer, ASan + UBSan)"
cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j "$jobs" --target varnhold_fuzzers
# Every harness's entry has a time limit of its own, its fuzzing time and more.
bash tests/scripts/every-test-has-a-time-limit.sh build/fuzz -L fuzz

export FUZZ_WORK=$(mktemp -d "${TMPDIR:-/tmp}/varnhold-fuzz.XXXXXX")

echo "== fuzzing, ${FUZZ_SECONDS} s per harness"
status=0
ctest --test-dir build/fuzz -L fuzz --no-tests=error --output-log "$FUZZ_WORK/ctest.log" -Q || status=$?
cat "$FUZZ_WORK"/*/summary.txt

if ((status != 0)); then
    echo "fuzz: failures found; logs and failing inputs in $FUZZ_WORK"
    exit 1
fi
rm -rf "$FUZZ_WORK"
