#!/usr/bin/env bash
# Loads a VST3 instrument in Ardour, headless, and checks it there:
# 1. ardour-vst3-scanner indexes the bundle,
# 2. one ardour-lua process creates a session with a MIDI track that has the
#    plug-in as its instrument, plays notes and a keyswitch, changes 'Volume'
#    and 'Voice', and saves (session-create.lua),
# 3. a second process reloads the session and checks what was restored
#    (session-reload.lua).
#
#   run-session-roundtrip.sh [options] BUNDLE
#     --ardour-lua PATH    Ardour's Lua session tool (default: ardour7-lua)
#     --scanner PATH       Ardour's VST3 scanner (default: /usr/lib/ardour7/ardour-vst3-scanner)
#     --plugin-name NAME   plug-in name to look up in Ardour (default: Varnhold)
#     --plugin-maker NAME  the vendor Ardour must report for it (default: Ostrelan)
#     --time-limit SEC     wall-clock limit for the whole run (default: 300)
#     --require-folder DIR a folder the plug-in reads at run time (its installed
#                          samples); the run fails at once when it is missing
#     --keep               keep the work folder (its path is printed)
#
# Runs with no display and no sound card (Ardour's Dummy backend), and with
# HOME, the XDG folders, TMPDIR and Ardour's configuration in a temporary
# folder. Exits 0 when every check passes, 1 when one fails, 77 when Ardour's
# tools are not installed.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ardour_lua=ardour7-lua
scanner=/usr/lib/ardour7/ardour-vst3-scanner
plugin_name=Varnhold
plugin_maker=Ostrelan
time_limit=300
keep=0
bundle=
required=()

while [[ $# -gt 0 ]]; do
    case $1 in
        --ardour-lua) ardour_lua=$2; shift 2 ;;
        --scanner) scanner=$2; shift 2 ;;
        --plugin-name) plugin_name=$2; shift 2 ;;
        --plugin-maker) plugin_maker=$2; shift 2 ;;
        --time-limit) time_limit=$2; shift 2 ;;
        --require-folder) required+=("$2"); shift 2 ;;
        --keep) keep=1; shift ;;
        -*) echo "unknown option: $1" >&2; exit 2 ;;
        *) [[ -z "$bundle" ]] || { echo "only one bundle" >&2; exit 2; }; bundle=$1; shift ;;
    esac
done
[[ -n "$bundle" ]] || { echo "usage: $0 [options] BUNDLE" >&2; exit 2; }

if ! ardour_lua=$(command -v "$ardour_lua"); then
    echo "SKIP: Ardour's Lua session tool is not installed"
    exit 77
fi
if [[ ! -x "$scanner" ]]; then
    echo "SKIP: Ardour's VST3 scanner is not installed ($scanner)"
    exit 77
fi
if [[ ! -d "$bundle" ]]; then
    echo "FAIL: no VST3 bundle at $bundle" >&2
    exit 1
fi
bundle=$(cd "$bundle" && pwd -P)
for folder in "${required[@]}"; do
    if [[ ! -d "$folder" ]]; then
        echo "FAIL: $folder is missing: the plug-in needs it to sound (install it before this check)"
        exit 1
    fi
done

# Ardour keeps its user configuration in a folder named after its major
# version (ardour7 for ardour7-lua).
ardour_major=$(basename "$ardour_lua" | sed -n 's/^ardour\([0-9][0-9]*\)-lua$/\1/p')
ardour_major=${ardour_major:-7}

work=$(mktemp -d "${TMPDIR:-/tmp}/ardour-roundtrip.XXXXXX")
cleanup() {
    if [[ $keep -eq 1 ]]; then
        echo "work folder kept: $work"
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT

mkdir -p "$work"/{home,config,cache,data,state,runtime,tmp,vst3,sessions}
chmod 0700 "$work/runtime"
export HOME=$work/home
export XDG_CONFIG_HOME=$work/config
export XDG_CACHE_HOME=$work/cache
export XDG_DATA_HOME=$work/data
export XDG_STATE_HOME=$work/state
export XDG_RUNTIME_DIR=$work/runtime
export TMPDIR=$work/tmp
# Only the bundle under test is on Ardour's VST3 path.
export VST3_PATH=$work/vst3
ln -s "$bundle" "$work/vst3/$(basename "$bundle")"
unset DISPLAY WAYLAND_DISPLAY
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# Ardour hides its Dummy backend unless told otherwise.
mkdir -p "$XDG_CONFIG_HOME/ardour$ardour_major"
cat > "$XDG_CONFIG_HOME/ardour$ardour_major/config" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
  </Config>
</Ardour>
EOF

deadline=$((SECONDS + time_limit))
remaining() {
    local left=$((deadline - SECONDS))
    [[ $left -gt 0 ]] || left=1
    echo "$left"
}

status=0
run_step() {
    local name=$1; shift
    local log="$work/$name.log" rc=0
    echo "=== $name"
    timeout --kill-after=10 "$(remaining)" "$@" > "$log" 2>&1 < /dev/null || rc=$?
    # Ardour's own chatter is left out; the checks and errors are shown.
    grep -E '^(ok|not ok|Bail out|ALL CHECKS|[0-9]+ CHECK|Error|\[ERROR\]|FAIL)' "$log" || true
    if [[ $rc -eq 124 || $rc -eq 137 ]]; then
        echo "FAIL: $name did not finish within the time limit (${time_limit} s for the run)"
        tail -n 40 "$log"
        return 1
    fi
    if [[ $rc -ne 0 ]]; then
        echo "FAIL: $name exited with $rc"
        # A failed check explains itself; anything else shows the log's end.
        grep -qE '^[0-9]+ CHECK' "$log" || tail -n 40 "$log"
        return 1
    fi
    return 0
}

link="$work/vst3/$(basename "$bundle")"
scanner_dir=$(dirname "$scanner")
# Ardour takes an index entry as stale unless it is dated a whole second after
# the module, so a bundle built a moment ago is given that second first.
for _ in 1 2 3 4 5; do
    [[ -n $(find -L "$bundle" -newermt '-2 seconds' -print -quit) ]] || break
    sleep 1
done
if ! run_step vst3-scan env LD_LIBRARY_PATH="$scanner_dir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
        "$scanner" -f -v "$link"; then
    exit 1
fi
if ! ls "$XDG_CACHE_HOME/ardour$ardour_major/vst/"*.v3i > /dev/null 2>&1; then
    echo "FAIL: the scanner wrote no index entry for $bundle"
    tail -n 40 "$work/vst3-scan.log"
    exit 1
fi
grep -F "name=\"$plugin_name\"" "$XDG_CACHE_HOME/ardour$ardour_major/vst/"*.v3i > /dev/null \
    || { echo "FAIL: the scanner's index has no plug-in named '$plugin_name'"; exit 1; }
echo "ok - ardour-vst3-scanner indexed $(basename "$bundle")"

session_dir=$work/sessions/roundtrip
levels=$work/levels.txt
run_step session-create "$ardour_lua" "$here/session-create.lua" \
    "$session_dir" roundtrip "$plugin_name" "$levels" "$plugin_maker" || status=1
# The reload runs whenever a session was saved, so that a failed check in the
# first half does not hide what the restore does.
if [[ -f "$session_dir/roundtrip.ardour" && -f "$levels" ]]; then
    run_step session-reload "$ardour_lua" "$here/session-reload.lua" \
        "$session_dir" roundtrip "$plugin_name" "$levels" "$plugin_maker" || status=1
fi

if [[ $status -eq 0 ]]; then
    echo "PASS: Ardour session round trip"
else
    echo "FAIL: Ardour session round trip"
fi
exit $status
