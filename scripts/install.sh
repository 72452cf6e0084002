#!/usr/bin/env bash
# Installs a built VST3 into ~/.vst3 and renders the sample library into the
# system sample folder (/opt/Ostrelan/Varnhold/samples, which needs root).
#   scripts/install.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:?usage: scripts/install.sh BUILD_DIR}
bundle=$(find "$build/Varnhold_artefacts" -maxdepth 3 -type d -name Varnhold.vst3 | head -n 1)
if [ -z "$bundle" ]; then
    echo "install: no Varnhold.vst3 in $build" >&2
    exit 1
fi

mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Varnhold.vst3"
cp -R "$bundle" "$HOME/.vst3/"
echo "install: $HOME/.vst3/Varnhold.vst3"

samples=/opt/Ostrelan/Varnhold/samples
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
$sudo mkdir -p "$samples"
$sudo bash tools/make-samples/make-samples.sh "$samples"
