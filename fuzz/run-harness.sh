#!/usr/bin/env bash
# Runs one libFuzzer harness for a bounded time on a scratch copy of its seed
# corpus, so that the committed corpus is never written; registered as a CTest
# test for every harness the fuzz build makes (fuzz/CMakeLists.txt). Prints one
# line (and the JUCE assertion sites the inputs reached), also kept in
# <work>/summary.txt; fails on a crash, a
# sanitizer report, a leak or a timeout, keeping the failing inputs.
#   run-harness.sh HARNESS_EXECUTABLE SEED_CORPUS_FOLDER
#   FUZZ_SECONDS  seconds to fuzz (default 10)
#   FUZZ_WORK     folder for the logs and failing inputs (default: a new
#                 temporary folder); each harness works in FUZZ_WORK/<name>
set -euo pipefail

harness=${1:?usage: run-harness.sh HARNESS SEED_CORPUS}
seeds=${2:?usage: run-harness.sh HARNESS SEED_CORPUS}
seconds=${FUZZ_SECONDS:-10}
name=$(basename "$harness")
work=${FUZZ_WORK:-$(mktemp -d "${TMPDIR:-/tmp}/varnhold-fuzz.XXXXXX")}/$name

rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
if [[ -d "$seeds" ]]; then
    cp -r "$seeds/." "$work/corpus/"
fi
log="$work/log.txt"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

status=0
# TMPDIR keeps the harness's scratch folder inside the work folder too.
(cd "$work" && TMPDIR="$work" "$harness" "$work/corpus" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=65536 \
    -artifact_prefix="$work/artifacts/" -print_final_stats=1) >"$log" 2>&1 || status=$?

{
if ((status != 0)); then
    printf '%-26s FAILED (exit %d), see %s\n' "$name" "$status" "$log"
    ls "$work/artifacts" | sed 's/^/    artifact: /'
else
    runs=$(grep -m1 "stat::number_of_executed_units" "$log" | awk '{print $2}')
    cov=$(grep -o "cov: [0-9]*" "$log" | tail -1 | awk '{print $2}')
    printf '%-26s ok: %s runs, coverage %s, corpus %s inputs\n' "$name" "${runs:-?}" "${cov:-?}" "$(ls "$work/corpus" | wc -l)"
fi
# JUCE's own assertions tripped by the inputs (not failures; see fuzz/support/FuzzFixture.cpp).
grep -o "^JUCE Assertion failure in [^ ]*$" "$log" | sort -u | sed 's/^JUCE Assertion failure in /    JUCE assertion: /' || true
} | tee "$work/summary.txt"

if ((status == 0)) && [[ -z "${FUZZ_WORK:-}" ]]; then
    rm -rf "$(dirname "$work")"
fi
exit "$status"
