#!/usr/bin/env bash
# The main job: set up, build the release VST3, install it with its sample
# library, then play a demo through the installed plug-in with the host tool.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
bash scripts/setup.sh

echo "== release build"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"

bash scripts/install.sh build/release

echo "== what a host finds"
host=build/release/tools/host/varnhold-host
bundle="$HOME/.vst3/Varnhold.vst3"
"$host" info "$bundle"

echo "== demo"
out=${VARNHOLD_DEMO_WAV:-$PWD/build/varnhold-demo.wav}
"$host" render "$bundle" "$out" 48000
