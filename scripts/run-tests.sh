#!/usr/bin/env bash
# Builds and runs every test:
#  1. the Debug build with AddressSanitizer and UndefinedBehaviorSanitizer,
#     every suite under a virtual X display;
#  2. the hardening checks with builds of their own: the threaded scenarios
#     under ThreadSanitizer and the libFuzzer harnesses;
#  3. the Release bundle in hosts we did not write: Steinberg's VST3 validator,
#     its editor in Steinberg's editorhost, and a headless Ardour session.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
bash scripts/setup.sh --tests

echo "== debug build (ASan + UBSan)"
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"

echo "== tests"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Every entry has a time limit of its own (the entry
# scripts.every-test-has-a-time-limit checks it); --timeout is the one for any
# that has none.
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
    ctest --test-dir build/debug -j "$jobs" --timeout 300 --output-on-failure --no-tests=error

HARDENING_JOBS=$jobs bash scripts/run-hardening.sh

echo "== outside hosts (Release bundle)"
cmake --preset hosts >/dev/null
cmake --build --preset hosts -j "$jobs"
bash tests/scripts/every-test-has-a-time-limit.sh build/hosts -L outside-hosts
ctest --test-dir build/hosts -L outside-hosts -j 3 --timeout 300 --output-on-failure --no-tests=error
