#!/usr/bin/env python3
"""Write Resources/manifest.qsrmanifest, the sample manifest embedded in the plug-in.

The output is deterministic: the same script always writes the same bytes.
The engine's resource table expects the file to be exactly MANIFEST_SIZE
bytes of plain ASCII with LF line ends, so the script refuses to write
anything else.

Usage: make-manifest.py [--check] [OUTPUT]
  OUTPUT   defaults to Resources/manifest.qsrmanifest in this repository
  --check  write nothing; exit 1 if OUTPUT differs from what would be written
"""

import json
import pathlib
import sys

MANIFEST_SIZE = 22315

VOICE_COUNT = 3
VARIATIONS_PER_INSTRUMENT = 3
FIRST_INSTRUMENT_NOTE = 36
FIRST_REACTION_NOTE = 52

# Pad order, notes 36..51. The names appear in the file names, so they are
# plain letters only (CamelCase).
INSTRUMENTS = [
    "ClassicKick",
    "PuffSnare",
    "ClosedHiHat",
    "OpenHiHatHiss",
    "CrossStick",
    "DoubleHandClap",
    "LowFloorTom",
    "HighRackTom",
    "CrashCymbal",
    "RideCymbalBell",
    "CowbellHit",
    "TambourineShake",
    "FingerSnap",
    "ThroatBassDrop",
    "LaserZapSweep",
    "TongueClick",
]

# Notes 52..55: (display name, sub-folder below reactbank, variation count).
REACTIONS = [
    ("Yeah!", "Yeah", 12),
    ("Oh, no!", "OhNo", 15),
    ("Wow!", "Wow", 15),
    ("Hey!", "Hey", 15),
]


def instrument_path(number, name, voice, variation):
    return f"varnhold/{number}_{name}_voice{voice}_var{variation}_1.wav"


def reaction_path(folder, variation):
    return f"reactbank/{folder}/{folder}_reaction_var{variation:02d}_1.wav"


def build_manifest():
    voices = []
    for voice in range(1, VOICE_COUNT + 1):
        instruments = []
        for number, name in enumerate(INSTRUMENTS, start=1):
            instruments.append({
                "name": name,
                "midiNote": FIRST_INSTRUMENT_NOTE + number - 1,
                "samples": [instrument_path(number, name, voice, variation)
                            for variation in range(1, VARIATIONS_PER_INSTRUMENT + 1)],
            })
        voices.append({"name": f"Voice {voice}", "instruments": instruments})

    reactions = []
    for index, (name, folder, count) in enumerate(REACTIONS):
        reactions.append({
            "name": name,
            "midiNote": FIRST_REACTION_NOTE + index,
            "samples": [reaction_path(folder, variation) for variation in range(1, count + 1)],
        })

    return {"voices": voices, "reactions": reactions}


def manifest_bytes():
    text = json.dumps(build_manifest(), indent=4, ensure_ascii=True) + "\n"
    data = text.encode("ascii")
    # Checked explicitly rather than with assert, which python -O drops.
    if b"\r" in data:
        raise SystemExit("manifest must use LF line ends only")
    if len(data) != MANIFEST_SIZE:
        raise SystemExit(f"manifest is {len(data)} bytes, expected {MANIFEST_SIZE}")
    return data


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    if len(rest) > 1:
        print(__doc__, file=sys.stderr)
        return 2
    repo = pathlib.Path(__file__).resolve().parents[2]
    out = pathlib.Path(rest[0]) if rest else repo / "Resources" / "manifest.qsrmanifest"

    data = manifest_bytes()
    if check:
        if not out.is_file() or out.read_bytes() != data:
            print(f"{out} is out of date; run {pathlib.Path(__file__).name}", file=sys.stderr)
            return 1
        return 0

    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_bytes(data)
    print(f"wrote {out} ({len(data)} bytes)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
