#!/usr/bin/env bash
# The hardening checks that need builds of their own, run after the main
# debug tests: the threaded suites (CTest label "threads") under
# ThreadSanitizer, then the libFuzzer harnesses (scripts/run-fuzzers.sh).
# The soak and lifetime tests run with the main debug tests (ASan + UBSan).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${HARDENING_JOBS:-8}
start=$SECONDS

echo "== tsan build (the tests that hold threaded suites)"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs" --target varnhold_hardening_tests varnhold_processor_tests

echo "== threaded scenarios under ThreadSanitizer"
# Any race report ends the test process, which fails the test. Every entry has
# a time limit of its own (checked first); --timeout is the one for any that
# has none.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(pwd)/tests/hardening/tsan.supp ${TSAN_OPTIONS:-}"
bash tests/scripts/every-test-has-a-time-limit.sh build/tsan -L threads
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
    ctest --test-dir build/tsan -L threads -j 4 --timeout 300 --output-on-failure --no-tests=error
echo "tsan: $((SECONDS - start)) s"

fuzz_start=$SECONDS
FUZZ_JOBS=$jobs bash scripts/run-fuzzers.sh
echo "fuzz: $((SECONDS - fuzz_start)) s"
