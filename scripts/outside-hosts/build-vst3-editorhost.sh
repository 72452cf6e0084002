#!/usr/bin/env bash
# Builds Steinberg's sample plug-in host `editorhost` (opens a plug-in's editor
# in a window titled "Editor") from Debian's vst3sdk source package and
# installs it as DESTDIR/editorhost.
#
#   scripts/outside-hosts/build-vst3-editorhost.sh DESTDIR
#
# The source comes as vst3sdk-source.sh describes, the same as the validator's.
# Before the build, the patches beside this script named editorhost-*.patch
# are applied to the SDK's sources:
#   editorhost-unregister-every-fd.patch  the sample's Linux run loop removed
#       only one file descriptor per unregisterEventHandler call; a plug-in
#       that registers one handler for several descriptors (JUCE does) left
#       the others behind, and the host called into the unloaded plug-in at
#       exit and crashed.
#
# Needs: apt, dpkg, cmake, ninja-build, g++, pkg-config, patch, libx11-dev and
# libgtkmm-3.0-dev (and ca-certificates for an https archive). Runs again in
# no time once DESTDIR/editorhost exists.
set -euo pipefail

if [[ $# -ne 1 || -z "$1" ]]; then
    echo "usage: $0 DESTDIR" >&2
    exit 2
fi
dest=$1
here=$(cd "$(dirname "$0")" && pwd)

if [[ -x "$dest/editorhost" ]]; then
    echo "VST3 editorhost already built: $dest/editorhost"
    exit 0
fi

# shellcheck source=vst3sdk-source.sh
. "$here/vst3sdk-source.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/vst3-editorhost.XXXXXX")
trap 'rm -rf "$work"' EXIT

vst3sdk_fetch "$work" base cmake pluginterfaces public-sdk
for p in "$here"/editorhost-*.patch; do
    echo "Applying $(basename "$p")"
    # The paths in the patches are upstream's (public.sdk/...).
    patch -d "$VST3SDK_SRC" -p1 --forward --batch --no-backup-if-mismatch -s < "$p"
done
vst3sdk_build "$work" editorhost \
    -DSMTG_ENABLE_VST3_HOSTING_EXAMPLES=ON \
    -DSMTG_ENABLE_VSTGUI_SUPPORT=OFF
vst3sdk_install "$work" editorhost "$dest"
