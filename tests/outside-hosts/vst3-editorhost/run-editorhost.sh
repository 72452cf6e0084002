#!/usr/bin/env bash
# Opens a bundle's editor in Steinberg's sample host `editorhost` on a private
# virtual display with a window manager, saves a screenshot of the host's
# window once the editor has painted, checks the window's size, closes it as
# a user would (the window manager's close request) and checks that the host
# exits cleanly.
#
#   run-editorhost.sh [--ui-size ID] [--expect-size WxH] [--screenshot FILE]
#                     [--keep] EDITORHOST BUNDLE
#     --ui-size ID       store ID as the UI size ("size" of "gui") in the
#                        plug-in's settings file before the host starts; without
#                        it no settings file exists
#     --expect-size WxH  the host's window must be W x H pixels; without it
#                        the size is only reported
#     --screenshot FILE  where the PNG of the window goes
#     --keep             keep the temporary folder (home, logs)
#
# Runs with HOME, the XDG folders and TMPDIR in a temporary folder, on its own
# Xvfb display (a free number from :50 up) with openbox.
# Exits 0 on success, 1 on failure, 77 when the host or a tool is not there.
set -euo pipefail

ui_size=
expect=
screenshot=
keep=0
while [[ $# -gt 0 ]]; do
    case $1 in
        --ui-size) ui_size=$2; shift 2 ;;
        --expect-size) expect=$2; shift 2 ;;
        --screenshot) screenshot=$2; shift 2 ;;
        --keep) keep=1; shift ;;
        -*) echo "unknown option: $1" >&2; exit 2 ;;
        *) break ;;
    esac
done
if [[ $# -ne 2 ]]; then
    echo "usage: $0 [--ui-size ID] [--expect-size WxH] [--screenshot FILE] [--keep] EDITORHOST BUNDLE" >&2
    exit 2
fi
editorhost=$1
bundle=$2
# The id goes into an XML attribute as it is.
if [[ -n "$ui_size" && ! "$ui_size" =~ ^[A-Za-z0-9.+-]+$ ]]; then
    echo "--ui-size takes letters, digits and . + -, not '$ui_size'" >&2
    exit 2
fi
if [[ -n "$expect" && ! "$expect" =~ ^[0-9]+x[0-9]+$ ]]; then
    echo "--expect-size takes WxH, not '$expect'" >&2
    exit 2
fi

if [[ ! -x "$editorhost" ]]; then
    echo "SKIP: no editorhost at $editorhost (scripts/outside-hosts/build-vst3-editorhost.sh builds it)"
    exit 77
fi
for tool in Xvfb openbox xdotool wmctrl xwininfo xprop import identify; do
    if ! command -v "$tool" > /dev/null; then
        echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"
        exit 77
    fi
done
if [[ ! -d "$bundle" ]]; then
    echo "FAIL: no VST3 bundle at $bundle"
    exit 1
fi
bundle=$(cd "$bundle" && pwd)
editorhost=$(cd "$(dirname "$editorhost")" && pwd)/$(basename "$editorhost")
if [[ -n "$screenshot" ]]; then
    mkdir -p "$(dirname "$screenshot")"
    screenshot=$(cd "$(dirname "$screenshot")" && pwd)/$(basename "$screenshot")
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vst3-editorhost-run.XXXXXX")
xvfb_pid=
wm_pid=
host_pid=
cleanup() {
    set +e
    local pid
    for pid in "$host_pid" "$wm_pid" "$xvfb_pid"; do
        if [[ -n "$pid" ]]; then
            kill "$pid" 2> /dev/null
            wait "$pid" 2> /dev/null
        fi
    done
    if [[ $keep -eq 1 ]]; then
        echo "kept: $work"
    else
        rm -rf "$work"
    fi
    return 0
}
trap cleanup EXIT

mkdir -p "$work"/{home,cache,data,tmp}
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/cache
export XDG_DATA_HOME=$work/data TMPDIR=$work/tmp
unset WAYLAND_DISPLAY

# The plug-in's per-user settings file.
if [[ -n "$ui_size" ]]; then
    settings=$XDG_CONFIG_HOME/Ostrelan/Varnhold/plugin.settings
    mkdir -p "$(dirname "$settings")"
    printf '<?xml version="1.0" encoding="UTF-8"?>\n\n<settings>\n  <gui size="%s"/>\n</settings>\n' \
        "$ui_size" > "$settings"
fi

# Waits until COMMAND succeeds, up to SECONDS (tenths of a second apart).
wait_for() {
    local seconds=$1
    shift
    local tries=$((seconds * 10))
    while ! "$@" > /dev/null 2>&1; do
        tries=$((tries - 1))
        [[ $tries -gt 0 ]] || return 1
        sleep 0.1
    done
}

# A display of its own, numbered well above :0: programs that find no
# DISPLAY (JUCE in the other checks running beside this one) fall back to :0
# and must never land on a server that this run stops again. A server is
# ours once its lock file names our process and its socket is there; a
# number another server holds is skipped.
owns_display() {
    [[ -e "/tmp/.X11-unix/X$1" && "$(tr -d ' \n' < "/tmp/.X$1-lock" 2> /dev/null)" == "$xvfb_pid" ]]
}
settled() { owns_display "$1" || ! kill -0 "$xvfb_pid" 2> /dev/null; }
xvfb_pid=""
for number in $(seq 50 98); do
    [[ -e "/tmp/.X$number-lock" || -e "/tmp/.X11-unix/X$number" ]] && continue
    Xvfb ":$number" -screen 0 1920x1080x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    if wait_for 10 settled "$number" && owns_display "$number"; then
        DISPLAY=:$number
        break
    fi
    kill "$xvfb_pid" 2> /dev/null || true
    xvfb_pid=""
done
if [[ -z "$xvfb_pid" ]]; then
    echo "FAIL: Xvfb did not start"
    cat "$work/xvfb.log"
    exit 1
fi
export DISPLAY

openbox > "$work/openbox.log" 2>&1 &
wm_pid=$!
# openbox sets this root property once it manages the screen.
wm_ready() { xprop -root -notype _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; }
if ! wait_for 10 wm_ready; then
    echo "FAIL: openbox did not start"
    cat "$work/openbox.log"
    exit 1
fi

start=$SECONDS
(cd "$work" && exec "$editorhost" "$bundle") > "$work/editorhost.log" 2>&1 < /dev/null &
host_pid=$!

fail() {
    echo "FAIL: $*"
    echo "--- editorhost output"
    tail -n 40 "$work/editorhost.log"
    exit 1
}

# The host's top-level window, once the window manager has mapped it.
window=
find_window() {
    kill -0 "$host_pid" 2> /dev/null || return 0
    window=$(xdotool search --onlyvisible --name '^Editor$' 2> /dev/null | head -n1)
    [[ -n "$window" ]]
}
wait_for 30 find_window || fail "no window titled \"Editor\" appeared within 30 s"
[[ -n "$window" ]] || fail "editorhost stopped before its window appeared"

# The editor may resize the window right after it opens: wait until the size
# holds for half a second.
size_of() {
    xwininfo -id "$1" | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w "x" h }'
}
size=$(size_of "$window")
stable=0
for _ in $(seq 1 50); do
    sleep 0.1
    now=$(size_of "$window")
    if [[ "$now" == "$size" ]]; then
        stable=$((stable + 1))
        [[ $stable -ge 5 ]] && break
    else
        size=$now
        stable=0
    fi
done
echo "window \"Editor\" $size after $((SECONDS - start)) s"

# The screenshot, once the editor has painted (more than one colour).
shot=${screenshot:-$work/window.png}
painted() {
    import -window "$window" "$shot" 2> "$work/import.log" || return 1
    [[ $(identify -format '%k' "$shot" 2> /dev/null) -gt 1 ]]
}
if ! wait_for 5 painted; then
    [[ -s "$work/import.log" ]] && fail "no screenshot: $(cat "$work/import.log")"
    fail "the window shows a single colour 5 s after it appeared"
fi
[[ -n "$screenshot" ]] && echo "screenshot: $screenshot"

# The close request a click on the frame's close button sends.
wmctrl -i -c "$window" || fail "wmctrl could not ask the window to close"
exited() { ! kill -0 "$host_pid" 2> /dev/null; }
wait_for 20 exited || fail "editorhost still runs 20 s after its window was closed"
rc=0
wait "$host_pid" || rc=$?
host_pid=
if [[ $rc -ne 0 ]]; then
    if [[ $rc -gt 128 ]]; then
        fail "editorhost ended by signal $((rc - 128)) ($(kill -l $((rc - 128)) 2> /dev/null || echo '?')) after the window was closed"
    fi
    fail "editorhost exited with code $rc after the window was closed"
fi
echo "editorhost closed cleanly"

if [[ -n "$expect" && "$size" != "$expect" ]]; then
    fail "the window is $size, expected $expect"
fi
echo "PASS: editor opened in editorhost (${size}${expect:+, as expected}) and closed"
