#!/usr/bin/env bash
# Installs the Debian packages the project needs. Idempotent: packages already
# installed are left alone, and apt is only asked when something is missing.
#   scripts/setup.sh          what the demo needs: build the plug-in and its
#                             tools, make the sample library, play the demo
#   scripts/setup.sh --tests  that, and what the test command needs besides
#                             (test and benchmark libraries, the fuzzers'
#                             clang, a virtual display, the outside hosts,
#                             and, run as root, the user the permission tests
#                             run as)
# One package per line, grouped by what needs it.
set -euo pipefail

with_tests=0
case "${1:-}" in
    "") ;;
    --tests) with_tests=1 ;;
    *) echo "usage: scripts/setup.sh [--tests]" >&2; exit 2 ;;
esac

demo_packages=(
    # toolchain
    build-essential
    cmake
    ninja-build
    pkg-config
    git
    python3
    # JUCE, and the libraries its CMake config does not link for us
    juce-modules-source
    libflac-dev
    libvorbis-dev
    libogg-dev
    libpng-dev
    libjpeg-dev
    zlib1g-dev
    libfreetype-dev
    libasound2-dev
    libx11-dev
    libxext-dev
    libxinerama-dev
    libxrandr-dev
    libxcursor-dev
    libgl-dev
    libcurl4-gnutls-dev
    # the sample manifest parser
    nlohmann-json3-dev
    # the sample library and the artwork
    espeak-ng
    sox
    fonts-dejavu-core
)

test_packages=(
    # test and benchmark libraries
    googletest
    libgtest-dev
    libbenchmark-dev
    # the virtual display the editor tests run on
    xvfb
    xauth
    # clang and its sanitizer and libFuzzer runtimes (the default clang's), for the fuzz harnesses
    clang
    libclang-rt-dev
    # the outside host that plays the plug-in in the checks (the VST3 validator is built from source)
    ardour
    # the editor opened in Steinberg's editorhost (built from source, patched) under Xvfb with a
    # window manager, found, measured, photographed and closed
    libgtkmm-3.0-dev patch openbox xdotool wmctrl x11-utils imagemagick
)

packages=("${demo_packages[@]}")
if ((with_tests)); then
    packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]} == 0)); then
    echo "setup: all ${#packages[@]} packages are installed"
else
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi

    echo "setup: installing ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ((with_tests)); then
    # Run as root, the tests need a user that file permissions stop (added
    # once; nothing to do for anyone else).
    bash "$(dirname "$0")/run-unprivileged.sh" --create-user
fi
