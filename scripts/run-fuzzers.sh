#!/usr/bin/env bash
# Builds the libFuzzer harnesses (preset "fuzz": clang, ASan, UBSan) and runs
# each for a bounded time on a scratch copy of its seed corpus, so the
# committed corpus under fuzz/corpus/ is never written. One line per harness
# (plus the JUCE assertion sites its inputs reached); fails when any harness
# finds a crash, a sanitizer report, a leak or a timeout (crash inputs are kept
# in the log folder printed at the end).
#   FUZZ_SECONDS   seconds per harness (default 10)
#   FUZZ_JOBS      build jobs (default 8)
set -euo pipefail
cd "$(dirname "$0")/.."

root=$(pwd)
seconds=${FUZZ_SECONDS:-10}
jobs=${FUZZ_JOBS:-8}
harnesses=(fuzz_state fuzz_manifest fuzz_preset_file fuzz_midi_mappings_file fuzz_live_set_file fuzz_settings_file)

echo "== fuzz build (clang, libFuzzer, ASan + UBSan)"
cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j "$jobs" --target varnhold_fuzzers

work=$(mktemp -d "${TMPDIR:-/tmp}/varnhold-fuzz.XXXXXX")
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

echo "== fuzzing, ${seconds} s per harness"
failed=0
for harness in "${harnesses[@]}"; do
    corpus="$work/$harness/corpus"
    mkdir -p "$corpus" "$work/$harness/artifacts"
    cp -r "fuzz/corpus/$harness/." "$corpus/"
    log="$work/$harness/log.txt"

    status=0
    # TMPDIR keeps the harness's scratch folder inside the work folder too.
    (cd "$work/$harness" && TMPDIR="$work/$harness" "$root/build/fuzz/fuzz/$harness" "$corpus" \
        -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=65536 \
        -artifact_prefix="$work/$harness/artifacts/" -print_final_stats=1) >"$log" 2>&1 || status=$?

    if ((status != 0)); then
        printf '%-26s FAILED (exit %d), see %s\n' "$harness" "$status" "$log"
        ls "$work/$harness/artifacts" | sed 's/^/    artifact: /'
        failed=1
    else
        runs=$(grep -m1 "stat::number_of_executed_units" "$log" | awk '{print $2}')
        cov=$(grep -o "cov: [0-9]*" "$log" | tail -1 | awk '{print $2}')
        printf '%-26s ok: %s runs, coverage %s, corpus %s inputs\n' "$harness" "${runs:-?}" "${cov:-?}" "$(ls "$corpus" | wc -l)"
    fi
    # JUCE's own assertions tripped by the inputs (not failures; see fuzz/support/FuzzFixture.cpp).
    grep -o "^JUCE Assertion failure in [^ ]*$" "$log" | sort -u | sed 's/^JUCE Assertion failure in /    JUCE assertion: /' || true
done

if ((failed)); then
    echo "fuzz: failures found; logs and failing inputs in $work"
    exit 1
fi
rm -rf "$work"
