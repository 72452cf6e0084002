#!/usr/bin/env bash
# Runs Steinberg's VST3 validator on a bundle and reports its failures.
#
#   run-validator.sh [--extensive] [--accept REGEX]... VALIDATOR BUNDLE
#     --extensive     also run the validator's extensive suite (-e)
#     --accept REGEX  an ERROR line matching REGEX does not fail the run; a
#                     test that fails only with such lines is reported as
#                     accepted (repeatable)
#
# The validator prints one "[Test name]" header per test, "ERROR: ..." lines
# under it, "[XXXXXXX Failed]" or "[Succeeded]" after it, a closing
# "Result: N tests passed, M tests failed" line, and exits non-zero when any
# test failed. HOME, the XDG folders and TMPDIR point at a temporary folder.
# Exits 0 on success, 1 on failure, 77 when the validator is not there.
set -euo pipefail

extensive=0
accept=()
while [[ $# -gt 0 ]]; do
    case $1 in
        --extensive) extensive=1; shift ;;
        --accept) accept+=("$2"); shift 2 ;;
        -*) echo "unknown option: $1" >&2; exit 2 ;;
        *) break ;;
    esac
done
if [[ $# -ne 2 ]]; then
    echo "usage: $0 [--extensive] [--accept REGEX]... VALIDATOR BUNDLE" >&2
    exit 2
fi
validator=$1
bundle=$2

if [[ ! -x "$validator" ]]; then
    echo "SKIP: no VST3 validator at $validator (scripts/outside-hosts/build-vst3-validator.sh builds it)"
    exit 77
fi
if [[ ! -d "$bundle" ]]; then
    echo "FAIL: no VST3 bundle at $bundle"
    exit 1
fi
bundle=$(cd "$bundle" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/vst3-validator-run.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work"/{home,config,cache,data,tmp}
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
export XDG_DATA_HOME=$work/data TMPDIR=$work/tmp
unset DISPLAY WAYLAND_DISPLAY

args=()
[[ $extensive -eq 1 ]] && args+=(-e)
log=$work/validator.log
start=$SECONDS
rc=0
(cd "$work" && "$validator" "${args[@]}" "$bundle") > "$log" 2>&1 < /dev/null || rc=$?
elapsed=$((SECONDS - start))

result=$(grep -E '^Result: ' "$log" | tail -n 1 || true)
if [[ -z "$result" ]]; then
    echo "FAIL: the validator stopped without a result (exit code $rc)"
    tail -n 40 "$log"
    exit 1
fi

# Each failed test with its ERROR lines; says whether every line is accepted.
report=$(awk -v n="${#accept[@]}" -v patterns="$(printf '%s\n' "${accept[@]}")" '
    BEGIN { split(patterns, pat, "\n") }
    /^\[.*\]$/ && $0 !~ /^\[(Succeeded|XXXXXXX Failed)\]$/ { test = $0; errors = ""; all_ok = 1; next }
    /^ERROR:/ {
        ok = 0
        for (i = 1; i <= n; i++) if ($0 ~ pat[i]) ok = 1
        if (!ok) all_ok = 0
        errors = errors "    " $0 (ok ? "  (accepted)" : "") "\n"
        next
    }
    /^\[XXXXXXX Failed\]$/ {
        if (errors == "") all_ok = 0
        printf "%s %s\n%s", (all_ok ? "ACCEPTED" : "FAILED"), test, errors
    }
' "$log")

echo "$result (${elapsed} s, exit code $rc)"
[[ -n "$report" ]] && echo "$report"

if [[ $rc -eq 0 ]]; then
    echo "PASS: VST3 validator"
    exit 0
fi
if [[ -n "$report" ]] && ! grep -q '^FAILED ' <<< "$report"; then
    echo "PASS: VST3 validator (every failure is an accepted one)"
    exit 0
fi
echo "FAIL: VST3 validator"
exit 1
