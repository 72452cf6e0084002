#!/usr/bin/env bash
# Builds Steinberg's VST3 validator from Debian's vst3sdk source package and
# installs it as DESTDIR/validator.
#
#   scripts/outside-hosts/build-vst3-validator.sh DESTDIR
#
# The source comes as vst3sdk-source.sh describes. Only the SDK's own CMake
# build of the `validator` target runs; VSTGUI, the examples and the hosting
# samples stay off.
#
# Needs: apt, dpkg, cmake, ninja-build, g++ (and ca-certificates for an https
# archive). Runs again in no time once DESTDIR/validator exists.
set -euo pipefail

if [[ $# -ne 1 || -z "$1" ]]; then
    echo "usage: $0 DESTDIR" >&2
    exit 2
fi
dest=$1

if [[ -x "$dest/validator" ]]; then
    echo "VST3 validator already built: $dest/validator"
    exit 0
fi

# shellcheck source=vst3sdk-source.sh
. "$(dirname "$0")/vst3sdk-source.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/vst3-validator.XXXXXX")
trap 'rm -rf "$work"' EXIT

vst3sdk_fetch "$work" base cmake pluginterfaces public-sdk
vst3sdk_build "$work" validator \
    -DSMTG_ENABLE_VST3_HOSTING_EXAMPLES=OFF \
    -DSMTG_ENABLE_VSTGUI_SUPPORT=OFF
vst3sdk_install "$work" validator "$dest"
