# shellcheck shell=bash
# Fetches Debian's vst3sdk source package and unpacks the upstream tarballs
# that a build needs. Sourced by the scripts that build Steinberg's tools:
#
#   . scripts/outside-hosts/vst3sdk-source.sh
#   vst3sdk_fetch WORK COMPONENT...
#
# WORK is an empty temporary folder that the caller owns and removes. The
# COMPONENTs are the names of the orig-COMPONENT tarballs to unpack beside the
# main one (base, cmake, pluginterfaces, public-sdk, vstgui4, ...). Sets
# VST3SDK_SRC (the unpacked tree, laid out as upstream's) and
# VST3SDK_VERSION (the Debian version it came from).
#
# The source comes through `apt-get source` with a private apt configuration
# (own sources list, package lists and cache under WORK), so the machine's apt
# state is left alone. Its deb-src lines reuse the Debian archive address that
# this machine's apt already uses. Only the upstream tarballs are used; the
# Debian packaging (.dsc, debian.tar) is not, so a version whose packaging
# files are missing on the archive still builds. apt checks every file against
# the signed index.
#
# Needs: apt, dpkg (and ca-certificates for an https archive).

# Suites searched for vst3sdk; the newest version whose upstream tarballs can
# be fetched wins.
vst3sdk_suites=(testing trixie unstable)
vst3sdk_default_keyring=/usr/share/keyrings/debian-archive-keyring.gpg

# Prints "URI KEYRING" of the machine's Debian archive: the first enabled deb
# entry whose suite is this release's codename (which rules out -security,
# -updates and third-party repositories).
vst3sdk_find_archive() {
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    [[ -n "$codename" ]] || return 1

    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$f" ]] || continue
        awk -v want="$codename" -v keyring="$vst3sdk_default_keyring" '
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
        awk -v want="$codename" -v keyring="$vst3sdk_default_keyring" '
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

vst3sdk_fetch() {
    local work=$1
    shift
    local components=("$@")

    local archive
    archive=$(vst3sdk_find_archive) || {
        echo "error: no Debian archive entry for this release found in /etc/apt" >&2
        return 1
    }
    local archive_uri=${archive%% *}
    local archive_keyring=${archive#* }
    echo "Debian archive: $archive_uri"

    # Lets apt's download sandbox user (_apt) reach the folders it writes into.
    chmod 0755 "$work"
    _vst3sdk_sandbox_owner() { if id _apt > /dev/null 2>&1; then chown _apt "$@"; fi; }

    # Private apt configuration: nothing of the machine's lists or cache is
    # used or changed.
    mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial"
    _vst3sdk_sandbox_owner "$work/apt/lists/partial" "$work/apt/cache/archives/partial"
    local s
    for s in "${vst3sdk_suites[@]}"; do
        echo "deb-src [signed-by=$archive_keyring] $archive_uri $s main"
    done > "$work/apt/sources.list"
    local apt_opts=(
        -o "Dir::Etc::sourcelist=$work/apt/sources.list"
        -o "Dir::Etc::sourceparts=-"
        -o "Dir::State::Lists=$work/apt/lists"
        -o "Dir::Cache=$work/apt/cache"
        -o "APT::Get::List-Cleanup=0"
    )
    apt-get "${apt_opts[@]}" -qq update || return 1

    local versions
    mapfile -t versions < <(apt-cache "${apt_opts[@]}" showsrc vst3sdk 2>/dev/null \
        | awk '/^Package: /{p = ($2 == "vst3sdk")} p && /^Version: /{print $2}' | sort -u)
    if [[ ${#versions[@]} -eq 0 ]]; then
        echo "error: vst3sdk not found in ${vst3sdk_suites[*]}" >&2
        return 1
    fi
    # Newest first, by Debian version order.
    local sorted=() v i
    for v in "${versions[@]}"; do
        i=0
        while [[ $i -lt ${#sorted[@]} ]] && dpkg --compare-versions "${sorted[$i]}" gt "$v"; do
            i=$((i + 1))
        done
        sorted=("${sorted[@]:0:$i}" "$v" "${sorted[@]:$i}")
    done

    local upstream dl missing c src
    for v in "${sorted[@]}"; do
        upstream=${v#*:}
        upstream=${upstream%-*}
        dl="$work/dl/$v"
        mkdir -p "$dl"
        _vst3sdk_sandbox_owner "$work/dl" "$dl"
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
            [[ -d "$src/public-sdk" ]] && ln -s public-sdk "$src/public.sdk"
            VST3SDK_SRC=$src
            VST3SDK_VERSION=$v
            return 0
        fi
        echo "note: vst3sdk $v lacks upstream tarballs on the archive, trying an older version"
    done
    echo "error: no vst3sdk version could be fetched completely" >&2
    return 1
}

# Configures the fetched SDK in WORK/build (Release, Ninja, no plug-in
# examples, no validator run, no plug-in link) with the extra CMake
# arguments given, and builds TARGET. Logs go to WORK/configure.log and
# WORK/build.log; the tail of a failing one is printed. VST3SDK_JOBS sets
# the build's parallel jobs (default: the cores, at most 8).
#
#   vst3sdk_build WORK TARGET [CMAKE_ARG]...
vst3sdk_build() {
    local work=$1 target=$2
    shift 2
    local jobs=${VST3SDK_JOBS:-}
    if [[ -z "$jobs" ]]; then
        jobs=$(nproc)
        [[ $jobs -gt 8 ]] && jobs=8
    fi
    cmake -S "$VST3SDK_SRC" -B "$work/build" -G Ninja -Wno-dev \
        -DCMAKE_BUILD_TYPE=Release \
        -DSMTG_ENABLE_VST3_PLUGIN_EXAMPLES=OFF \
        -DSMTG_RUN_VST_VALIDATOR=OFF \
        -DSMTG_CREATE_PLUGIN_LINK=OFF \
        "$@" \
        > "$work/configure.log" 2>&1 || { tail -n 60 "$work/configure.log" >&2; return 1; }
    cmake --build "$work/build" --target "$target" -j "$jobs" \
        > "$work/build.log" 2>&1 || { tail -n 60 "$work/build.log" >&2; return 1; }
}

# Installs the built program WORK/build/bin/Release/NAME as DEST/NAME (through
# a temporary name, so a half-copied file never passes for a built one) and
# records the vst3sdk version beside it.
vst3sdk_install() {
    local work=$1 name=$2 dest=$3
    mkdir -p "$dest"
    install -m 0755 "$work/build/bin/Release/$name" "$dest/$name.tmp"
    mv -f "$dest/$name.tmp" "$dest/$name"
    echo "$VST3SDK_VERSION" > "$dest/$name.vst3sdk-version"
    echo "$name (vst3sdk $VST3SDK_VERSION) built: $dest/$name"
}
