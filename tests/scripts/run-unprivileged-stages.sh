#!/usr/bin/env bash
# Checks the stages of scripts/run-unprivileged.sh, the folders it copies the
# test program into when it runs as root: a run killed outright (as a test
# timeout kills it) takes its test program with it and leaves no stage once the
# next run has ended, or a run that was running meanwhile; runs at the same
# time keep each other's stages; and the next run removes nothing that is not a
# stage of a dead run, nor anything on a file system mounted in one.
#   run-unprivileged-stages.sh SCRIPT
# The stages go in a private folder, apart from those of the test entries that
# run meanwhile; it is made as a stage is, so that a test killed outright
# leaves it to the next run. Only root stages anything: as any other user this
# exits 77.
set -euo pipefail

script=${1:?usage: run-unprivileged-stages.sh SCRIPT}
user=varnhold-tests
if [ "$(id -u)" -ne 0 ]; then
    echo "only root stages the test program; nothing to check as $(id -un)"
    exit 77
fi

# Makes the private folder in PARENT as the script makes a stage, so that when
# the test is killed outright (its clean-up never runs) the next run's sweep
# takes it: named as a stage, holding a lock that the test holds for its life.
# Sets root and root_lock. The runs the test starts get that lock closed
# ({root_lock}<&-): one that outlived a killed test would keep its folder locked.
# shellcheck source=scripts/stage-folder.sh
source "$(dirname "$script")/stage-folder.sh"
make_own_folder() {
    make_stage "$1"
    root=$stage root_lock=$stage_lock
    export VARNHOLD_UNPRIVILEGED_STAGE_ROOT="$root"
}

make_own_folder /tmp
sleeper_name=varnhold-test-sleeper
sleeper="$root/$sleeper_name"
cp "$(command -v sleep)" "$sleeper"

# The processes that run a staged copy of the sleeper, one "/proc/PID STAGE" a
# line; a process that has ended (a zombie too) has no program and is not listed.
staged_sleepers() {
    find /proc -mindepth 2 -maxdepth 2 -path '/proc/[0-9]*/exe' \
         -lname "$root/varnhold-unprivileged.*/$sleeper_name*" -printf '%h %l\n' 2>/dev/null |
        sed "s|/$sleeper_name.*||" || true
}

scripts=()
mounts=()
cleanup() {
    local pid proc stage mount
    for pid in "${scripts[@]}"; do
        kill -KILL "$pid" 2>/dev/null || true
    done
    while read -r proc stage; do
        kill -KILL "${proc#/proc/}" 2>/dev/null || true
    done < <(staged_sleepers)
    for mount in "${mounts[@]}"; do
        umount "$mount" || umount --lazy "$mount" || true
    done
    rm -rf --one-file-system -- "$root"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

stages() {
    find "$root" -mindepth 1 -maxdepth 1 -name 'varnhold-unprivileged.*' -printf '%f\n' | sort | tr '\n' ' '
}

# Starts the script on a long sleep; once its staged copy runs as the user,
# sets long_run (the script's pid), long_proc (/proc/PID of the program) and
# long_stage.
start_long_run() {
    local before proc stage
    before=$(staged_sleepers)
    bash "$script" "$root/home" "$sleeper" 600 {root_lock}<&- &
    long_run=$!
    scripts+=("$long_run")
    for _ in $(seq 200); do
        while read -r proc stage; do
            if [ -n "$proc" ] && ! grep -qF "$proc " <<<"$before" &&
               [ "$(stat -c %U "$proc")" = "$user" ]; then
                long_proc=$proc
                long_stage=$stage
                return 0
            fi
        done < <(staged_sleepers)
        sleep 0.05
    done
    echo "the script started no staged copy of the program as $user under $root (stages: $(stages))"
    return 1
}

# Runs the script on a short sleep to its end; it must succeed.
short_run() {
    bash "$script" "$root/home" "$sleeper" 0.1 {root_lock}<&- || fail "a short run failed (exit $?)"
}

# Waits up to five seconds for no staged program to run from STAGE.
program_ends() {
    for _ in $(seq 100); do
        if ! staged_sleepers | grep -qF " $1"; then
            return 0
        fi
        sleep 0.05
    done
    return 1
}

echo "== a run killed outright"
start_long_run
kill -KILL "$long_run"
wait "$long_run" 2>/dev/null || true
program_ends "$long_stage" || fail "the test program of the killed run still runs: $(staged_sleepers)"
short_run
[ ! -e "$long_stage" ] || fail "the killed run's stage ${long_stage##*/} is left after the next run"
[ -z "$(stages)" ] || fail "stages are left after the next run: $(stages)"

echo "== two runs at once"
start_long_run
short_run
[ -f "$long_stage/$sleeper_name" ] || fail "the short run removed the running run's stage ${long_stage##*/}"
staged_sleepers | grep -qF "$long_proc " || fail "the short run ended the running run's program"
kill -TERM "${long_proc#/proc/}"
wait "$long_run" 2>/dev/null || true
[ -z "$(stages)" ] || fail "stages are left after both runs ended: $(stages)"

echo "== a run killed outright while another runs"
# Run B's start sweep is over before run A starts, and A is killed before its
# end sweep, and no other run starts meanwhile: only B's end sweep can remove
# A's stage.
start_long_run
b_run=$long_run b_proc=$long_proc
start_long_run
a_run=$long_run a_stage=$long_stage
kill -KILL "$a_run"
wait "$a_run" 2>/dev/null || true
program_ends "$a_stage" || fail "the test program of the killed run still runs: $(staged_sleepers)"
[ -f "$a_stage/lock" ] || fail "the killed run's stage ${a_stage##*/} went before the other run ended"
kill -TERM "${b_proc#/proc/}"
wait "$b_run" 2>/dev/null || true
[ ! -e "$a_stage" ] || fail "the killed run's stage ${a_stage##*/} is left after the run that ran meanwhile ended"
[ -z "$(stages)" ] || fail "stages are left after both runs ended: $(stages)"

echo "== this test's own folder when the test is killed"
# A copy of this test (a subshell) makes its folder as this one did, inside
# this one's, starts a long run in it and is killed outright; the run lives on.
# The next run's sweep must take the copy's folder.
report="$root/copy-report"
(
    exec {root_lock}<&-
    make_own_folder "$root"
    start_long_run
    echo "$root $long_run $long_stage" >"$report.new"
    mv "$report.new" "$report"
    wait "$long_run"
) &
copy=$!
for _ in $(seq 200); do
    [ ! -f "$report" ] || break
    sleep 0.05
done
if [ -f "$report" ] && read -r copy_root copy_run copy_stage <"$report"; then
    scripts+=("$copy_run")
    kill -KILL "$copy"
    wait "$copy" 2>/dev/null || true
    kill -0 "$copy_run" 2>/dev/null || fail "the killed copy's run ended with it"
    short_run
    [ ! -e "$copy_root" ] || fail "the folder ${copy_root##*/} of a killed copy of this test is left while its run lives"
    kill -KILL "$copy_run"
    program_ends "$copy_stage" || fail "the test program of the copy's run still runs: $(staged_sleepers)"
    rm -f "$report"
    [ -z "$(stages)" ] || fail "stages are left after the copy's run ended: $(stages)"
else
    fail "the copy of this test started no run"
fi

echo "== what a run removes"
# name | kind | whether the next run removes it. "stale": a stage with a free
# lock, as a killed run leaves it; "linking": the same, with a link in its home
# to a folder outside; "fresh": a stage that a run has just made and not locked
# yet; "abandoned": the same, untouched for eleven minutes; "others": a stale
# stage the user owns; "link": a link named as a stage, to a stale stage's copy
# outside; "longer": a stale stage whose name the script's pattern does not give.
cases=(
    "varnhold-unprivileged.Stale1  stale      removed"
    "varnhold-unprivileged.Links1  linking    removed"
    "varnhold-unprivileged.Fresh1  fresh      kept"
    "varnhold-unprivileged.Aband1  abandoned  removed"
    "varnhold-unprivileged.Other1  others     kept"
    "varnhold-unprivileged.Link01  link       kept"
    "varnhold-unprivileged.Longer7 longer     kept"
)
outside="$root/outside"
mkdir -p "$outside/target" "$outside/kept"
touch "$outside/kept/file" "$outside/target/lock" "$outside/target/program"
for row in "${cases[@]}"; do
    read -r name kind _ <<<"$row"
    path="$root/$name"
    case "$kind" in
        link) ln -s "$outside/target" "$path" ;;
        *) mkdir -p "$path/home" && touch "$path/program" ;;
    esac
    case "$kind" in
        stale | longer) touch "$path/lock" ;;
        linking) touch "$path/lock" && ln -s "$outside/kept" "$path/home/outside" ;;
        abandoned) touch -d '-11 minutes' "$path" ;;
        others) touch "$path/lock" && chown -R "$user:" "$path" ;;
    esac
done
short_run
for row in "${cases[@]}"; do
    read -r name kind expected <<<"$row"
    if [ -e "$root/$name" ] || [ -L "$root/$name" ]; then
        [ "$expected" = kept ] || fail "$name ($kind) is left"
    else
        [ "$expected" = removed ] || fail "$name ($kind) is removed"
    fi
done
[ -f "$outside/kept/file" ] || fail "the removal followed a link out of a stage"
[ -f "$outside/target/program" ] || fail "the removal followed a link named as a stage"

echo "== a stale stage with a file system mounted in it"
# The sweep stays on the stage's own file system: what is mounted in a stage
# is not its to remove (rm reports that it skips it).
mounted="$root/varnhold-unprivileged.Mount1"
mkdir -p "$mounted/home/mounted"
touch "$mounted/lock" "$mounted/program"
if error=$(mount -t tmpfs -o size=1m varnhold-test "$mounted/home/mounted" 2>&1); then
    mounts+=("$mounted/home/mounted")
    touch "$mounted/home/mounted/file"
    short_run
    [ -f "$mounted/home/mounted/file" ] || fail "the removal went into a file system mounted in a stale stage"
    umount "$mounted/home/mounted"
    mounts=()
else
    echo "skipped: mounting a tmpfs is refused here: $error"
fi
rm -rf --one-file-system -- "$mounted"

if ((failures > 0)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "all passed"
