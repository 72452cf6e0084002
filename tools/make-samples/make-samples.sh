#!/usr/bin/env bash
# Render every recording that Resources/manifest.qsrmanifest names, below OUTDIR.
#
# Usage: make-samples.sh [-j JOBS] OUTDIR
#
# The file paths come from the manifest itself, so the recordings and the
# manifest cannot drift apart. Each recording is a short vocal one-shot
# spoken by espeak-ng and finished with sox: leading and trailing silence
# trimmed, short fades in and out, peak-normalised to -1 dBFS, 44.1 kHz
# 16-bit mono WAV. The output is the same on every run (sox runs in
# repeatable mode), existing files are replaced, nothing else in OUTDIR is
# touched. Exits non-zero unless every manifest path exists afterwards.
#
# Needs: bash, python3, espeak-ng, sox.
set -euo pipefail

script=$(readlink -f "${BASH_SOURCE[0]}")
repo=$(cd "$(dirname "$script")/../.." && pwd)
manifest=$repo/Resources/manifest.qsrmanifest

# Three voices, index = manifest voice: espeak-ng voice+variant, pitch, speed.
voice_names=(en-us+m3 en-us+f4 en-gb-scotland+croak)
voice_pitch=(30 75 60)
voice_speed=(150 185 135)

# What each instrument says, by its position in a voice (pad 1..16).
# [[...]] is espeak-ng phoneme input, for sounds that are not words.
instrument_text=(
    ""
    "boots"        # 1  kick
    "[[pf]]"       # 2  puff snare
    "[[ts]]"       # 3  closed hi-hat
    "[[tsss]]"     # 4  open hi-hat
    "tock"         # 5  cross stick
    "cats"         # 6  clap
    "[[d'Vm]]"     # 7  low tom
    "[[d'Em]]"     # 8  high tom
    "[[pS]]"       # 9  crash
    "ting"         # 10 ride bell
    "bonk"         # 11 cowbell
    "chicka"       # 12 tambourine
    "tick"         # 13 snap
    "doom"         # 14 bass
    "pew"          # 15 zap
    "click"        # 16 tongue click
)

# Variation 1..3 of an instrument: pitch and speed offsets from the voice.
variation_pitch=(0 0 8 -8)
variation_speed=(0 0 15 -15)

# Reactions, by their position in the manifest; the variations walk through
# the texts and the three voices together, so neighbours always differ.
reaction_texts=(
    "yeah!|yeah|oh yeah!|yeah yeah!"
    "oh no!|oh no|oh noo!|uh oh!|oh no no"
    "wow!|whoa!|wow|woah|wowee!"
    "hey!|hey|hey hey!|heyy!|ay!"
)
reaction_pitch=(0 6 -6)

min_seconds=0.05
max_seconds=1.5

die() { echo "make-samples: $*" >&2; exit 1; }

# Renders one recording. Arguments: OUTDIR then a job line of the list below.
render_one() {
    local outdir=$1 kind=$2 a=$3 b=$4 c=$5 path=$6
    local voice text pitch speed
    case $kind in
        inst)  # a = voice 0..2, b = instrument 1..16, c = variation 1..3
            voice=$a
            text=${instrument_text[$b]}
            pitch=$(( voice_pitch[voice] + variation_pitch[c] ))
            speed=$(( voice_speed[voice] + variation_speed[c] ))
            ;;
        react) # a = reaction 0..3, b = variation 1..n, c unused
            local -a texts
            IFS='|' read -r -a texts <<<"${reaction_texts[$a]}"
            voice=$(( (b - 1) % 3 ))
            text=${texts[$(( (b - 1) % ${#texts[@]} ))]}
            pitch=$(( voice_pitch[voice] + reaction_pitch[(b - 1) / 3 % 3] ))
            speed=${voice_speed[$voice]}
            ;;
        *) die "unknown job kind: $kind" ;;
    esac

    local dest=$outdir/$path
    raw=$dest.espeak.part part=$dest.part
    # Each job runs in its own process: leave no half-made file behind
    # (raw and part are not local, so the exit trap still sees them).
    trap 'rm -f "$raw" "$part"' EXIT
    mkdir -p "$(dirname "$dest")"
    espeak-ng -v "${voice_names[$voice]}" -p "$pitch" -s "$speed" -w "$raw" -- "$text"
    # Trim silence at the front, reverse, trim the (old) end and fade it out,
    # reverse back and fade in; then resample and normalise.
    sox -R -V1 "$raw" -t wav -r 44100 -b 16 -c 1 -e signed-integer "$part" \
        silence 1 0.002 -45d reverse silence 1 0.002 -45d fade h 0.03 \
        reverse fade h 0.003 rate -v 44100 norm -1

    local seconds
    seconds=$(soxi -D "$part")
    if ! awk -v s="$seconds" -v lo="$min_seconds" -v hi="$max_seconds" 'BEGIN { exit !(s >= lo && s <= hi) }'; then
        die "$path: length ${seconds}s is outside ${min_seconds}..${max_seconds}s"
    fi
    mv -fT "$part" "$dest"
}

# Prints one job line per manifest path: "inst VOICE INSTRUMENT VARIATION PATH"
# or "react REACTION VARIATION 0 PATH". Refuses paths that could leave OUTDIR.
list_jobs() {
    python3 - "$manifest" <<'EOF'
import json, re, sys

segment = re.compile(r"[A-Za-z0-9_][A-Za-z0-9_.-]*")

def checked(path):
    parts = path.split("/")
    if not path.endswith(".wav") or not all(segment.fullmatch(p) and p not in (".", "..") for p in parts):
        sys.exit(f"make-samples: unsafe sample path in manifest: {path!r}")
    return path

with open(sys.argv[1], encoding="ascii") as f:
    manifest = json.load(f)

for voice, entry in enumerate(manifest["voices"]):
    for number, instrument in enumerate(entry["instruments"], start=1):
        for variation, path in enumerate(instrument["samples"], start=1):
            print("inst", voice, number, variation, checked(path))
for reaction, entry in enumerate(manifest["reactions"]):
    for variation, path in enumerate(entry["samples"], start=1):
        print("react", reaction, variation, 0, checked(path))
EOF
}

main() {
    local jobs
    jobs=$(nproc 2>/dev/null || echo 4)
    (( jobs > 8 )) && jobs=8
    while getopts "j:h" opt; do
        case $opt in
            j) jobs=$OPTARG ;;
            *) sed -n '2,4p' "$script" >&2; exit 2 ;;
        esac
    done
    shift $(( OPTIND - 1 ))
    [[ $# -eq 1 && -n $1 ]] || { sed -n '2,4p' "$script" >&2; exit 2; }
    [[ $jobs =~ ^[1-9][0-9]*$ ]] || die "-j wants a positive number"

    local tool
    for tool in python3 espeak-ng sox soxi; do
        command -v "$tool" >/dev/null || die "$tool is not installed"
    done
    [[ -f $manifest ]] || die "manifest not found: $manifest"

    local outdir=$1
    mkdir -p "$outdir"
    outdir=$(cd "$outdir" && pwd)

    local started=$SECONDS joblist
    joblist=$(list_jobs)
    [[ -n $joblist ]] || die "manifest names no samples"
    local total
    total=$(wc -l <<<"$joblist")

    local failed=0
    xargs -L 1 -P "$jobs" "$BASH" "$script" --render-one "$outdir" <<<"$joblist" || failed=1

    local missing=0 path
    while read -r _ _ _ _ path; do
        if [[ ! -f $outdir/$path || ! -s $outdir/$path ]]; then
            echo "make-samples: missing $outdir/$path" >&2
            missing=$(( missing + 1 ))
        fi
    done <<<"$joblist"

    echo "make-samples: $(( total - missing )) of $total recordings in $outdir ($(( SECONDS - started )) s)"
    (( missing == 0 && failed == 0 ))
}

if [[ ${1:-} == --render-one ]]; then
    shift
    render_one "$@"
else
    main "$@"
fi
