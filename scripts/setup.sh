#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the tools need.
# Idempotent: packages already installed are left alone, and apt is only asked
# when something is missing.
set -euo pipefail

packages=(
    # toolchain
    build-essential cmake ninja-build pkg-config git python3
    # clang and its sanitizer and libFuzzer runtimes, for the fuzz harnesses
    clang libclang-rt-14-dev
    # JUCE, and the libraries its CMake config does not link for us
    juce-modules-source libflac-dev libvorbis-dev libogg-dev libpng-dev libjpeg-dev zlib1g-dev
    libfreetype-dev libasound2-dev libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev
    libgl-dev libcurl4-gnutls-dev
    # the sample manifest parser
    nlohmann-json3-dev
    # tests and benchmarks
    googletest libgtest-dev libbenchmark-dev xvfb xauth
    # the sample library and the artwork
    espeak-ng sox fonts-dejavu-core
    # the outside host that plays the plug-in in CI (the VST3 validator is built from source)
    ardour
    # the editor opened in Steinberg's editorhost (built from source, patched) under Xvfb with a
    # window manager, found, measured, photographed and closed
    libgtkmm-3.0-dev patch openbox xdotool wmctrl x11-utils imagemagick
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]} == 0)); then
    echo "setup: all ${#packages[@]} packages are installed"
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

echo "setup: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
