#!/usr/bin/env bash
# Builds Steinberg's VST3 validator from Debian's vst3sdk source package and
# installs it as DESTDIR/validator.
#
#   scripts/outside-hosts/build-vst3-validator.sh DESTDIR
#
# The source comes through `apt-get source` with a private apt configuration
# (own sources list, package lists and cache in a temporary folder), so the
# machine's apt state is left alone. Its deb-src lines reuse the Debian archive
# address that this machine's apt already uses. Only the SDK's own CMake build
# of the `validator` target runs; VSTGUI, the examples and the hosting samples
# stay off.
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

# Suites searched for vst3sdk; the newest version whose upstream tarballs can
# be fetched wins.
suites=(testing trixie unstable)
default_keyring=/usr/share/keyrings/debian-archive-keyring.gpg

# Prints "URI KEYRING" of the machine's Debian archive: the first enabled deb
# entry whose suite is this release's codename (which rules out -security,
# -updates and third-party repositories).
find_archive() {
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    [[ -n "$codename" ]] || return 1

    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$f" ]] || continue
        awk -v want="$codename" -v keyring="$default_keyring" '
            function flush() {
                if (types ~ /(^| )deb( |$)/ && enabled != "no" && uris != "" &&
                    (" " suites " ") ~ (" " want " ")) {
                    split(uris, u, " ")
                    print u[1], (signed != "" ? signed : keyring)
                    found = 1
                    exit
                }
                types = uris = suites = signed = ""; enabled = "yes"
            }
            BEGIN { enabled = "yes" }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); next }
            {
                key = tolower($1); sub(/:$/, "", key)
                $1 = ""; sub(/^[ \t]+/, "")
                if (key == "types") types = $0
                else if (key == "uris") uris = $0
                else if (key == "suites") suites = $0
                else if (key == "enabled") enabled = tolower($0)
                else if (key == "signed-by") signed = $0
            }
            END { if (!found) flush() }
        ' "$f" | head -n1
    done | head -n1 | grep . && return 0

    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f "$f" ]] || continue
        awk -v want="$codename" -v keyring="$default_keyring" '
            $1 != "deb" { next }
            {
                i = 2; signed = ""
                if ($2 ~ /^\[/) {
                    while (i <= NF) {
                        if ($i ~ /^\[?signed-by=/) { s = $i; sub(/^\[?signed-by=/, "", s); sub(/\]$/, "", s); signed = s }
                        if ($i ~ /\]$/) { i++; break }
                        i++
                    }
                }
                if ($(i + 1) == want) { print $i, (signed != "" ? signed : keyring); exit }
            }
        ' "$f"
    done | head -n1 | grep .
}

archive=$(find_archive) || {
    echo "error: no Debian archive entry for this release found in /etc/apt" >&2
    exit 1
}
archive_uri=${archive%% *}
archive_keyring=${archive#* }
echo "Debian archive: $archive_uri"

work=$(mktemp -d "${TMPDIR:-/tmp}/vst3-validator.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Lets apt's download sandbox user (_apt) reach the folders it writes into.
chmod 0755 "$work"
sandbox_owner() { if id _apt > /dev/null 2>&1; then chown _apt "$@"; fi; }

# Private apt configuration: nothing of the machine's lists or cache is used
# or changed.
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial"
sandbox_owner "$work/apt/lists/partial" "$work/apt/cache/archives/partial"
for s in "${suites[@]}"; do
    echo "deb-src [signed-by=$archive_keyring] $archive_uri $s main"
done > "$work/apt/sources.list"
apt_opts=(
    -o "Dir::Etc::sourcelist=$work/apt/sources.list"
    -o "Dir::Etc::sourceparts=-"
    -o "Dir::State::Lists=$work/apt/lists"
    -o "Dir::Cache=$work/apt/cache"
    -o "APT::Get::List-Cleanup=0"
)
apt-get "${apt_opts[@]}" -qq update

mapfile -t versions < <(apt-cache "${apt_opts[@]}" showsrc vst3sdk 2>/dev/null \
    | awk '/^Package: /{p = ($2 == "vst3sdk")} p && /^Version: /{print $2}' | sort -u)
if [[ ${#versions[@]} -eq 0 ]]; then
    echo "error: vst3sdk not found in ${suites[*]}" >&2
    exit 1
fi
# Newest first, by Debian version order.
sorted=()
for v in "${versions[@]}"; do
    i=0
    while [[ $i -lt ${#sorted[@]} ]] && dpkg --compare-versions "${sorted[$i]}" gt "$v"; do
        i=$((i + 1))
    done
    sorted=("${sorted[@]:0:$i}" "$v" "${sorted[@]:$i}")
done

# Upstream tarballs the validator needs; the Debian packaging itself (.dsc,
# debian.tar) is not used, so a version whose packaging files are missing on
# the archive still builds. apt checks every file against the signed index.
components=(base cmake pluginterfaces public-sdk)
src=
for v in "${sorted[@]}"; do
    upstream=${v#*:}
    upstream=${upstream%-*}
    dl="$work/dl/$v"
    mkdir -p "$dl"
    sandbox_owner "$work/dl" "$dl"
    echo "Fetching vst3sdk $v"
    (cd "$dl" && apt-get "${apt_opts[@]}" -qq source --download-only "vst3sdk=$v") \
        || echo "note: not every file of vst3sdk $v could be fetched"
    missing=0
    for c in "" "${components[@]/#/-}"; do
        [[ -f "$dl/vst3sdk_$upstream.orig$c.tar.gz" ]] || missing=1
    done
    if [[ $missing -eq 0 ]]; then
        src="$work/src"
        mkdir -p "$src"
        tar -xzf "$dl/vst3sdk_$upstream.orig.tar.gz" -C "$src" --strip-components=1
        for c in "${components[@]}"; do
            mkdir -p "$src/$c"
            tar -xzf "$dl/vst3sdk_$upstream.orig-$c.tar.gz" -C "$src/$c" --strip-components=1
        done
        # The SDK's CMake expects the folder under its upstream name.
        ln -s public-sdk "$src/public.sdk"
        break
    fi
    echo "note: vst3sdk $v lacks upstream tarballs on the archive, trying an older version"
done
if [[ -z "$src" ]]; then
    echo "error: no vst3sdk version could be fetched completely" >&2
    exit 1
fi

jobs=$(nproc)
[[ $jobs -gt 8 ]] && jobs=8
cmake -S "$src" -B "$work/build" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release \
    -DSMTG_ENABLE_VST3_PLUGIN_EXAMPLES=OFF \
    -DSMTG_ENABLE_VST3_HOSTING_EXAMPLES=OFF \
    -DSMTG_ENABLE_VSTGUI_SUPPORT=OFF \
    -DSMTG_RUN_VST_VALIDATOR=OFF \
    -DSMTG_CREATE_PLUGIN_LINK=OFF \
    > "$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" --target validator -j "$jobs" \
    > "$work/build.log" 2>&1 || { tail -n 60 "$work/build.log" >&2; exit 1; }

mkdir -p "$dest"
install -m 0755 "$work/build/bin/Release/validator" "$dest/validator.tmp"
mv -f "$dest/validator.tmp" "$dest/validator"
echo "$v" > "$dest/validator.vst3sdk-version"
echo "VST3 validator (vst3sdk $v) built: $dest/validator"
