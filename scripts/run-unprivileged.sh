#!/usr/bin/env bash
# Runs a test command as a user that file permissions stop, for the test cases
# that need them (a read-only bank, an unreadable file): as root, which CI is,
# those cases skip, so the test entries labelled "unprivileged" run them here.
#   scripts/run-unprivileged.sh --create-user
#       as root: adds the system user the tests run as, when it is missing
#       (scripts/setup.sh --tests does this); as any other user: nothing to do
#   scripts/run-unprivileged.sh HOME COMMAND [ARGUMENT...]
#       runs COMMAND with VARNHOLD_TEST_UNPRIVILEGED=1, which makes those
#       cases fail instead of skip; as any other user it runs as the caller
#       with HOME as its home folder and HOME/tmp as its temporary folder; as
#       root it runs as that user, from a copy in a fresh folder under /tmp
#       (the stage) that holds its home too. The rest of the environment (the
#       sanitizer options) is kept.
#   VARNHOLD_UNPRIVILEGED_STAGE_ROOT
#       the folder the stages go in instead of /tmp (for this script's own
#       test); the user must be able to enter it
set -euo pipefail

user=varnhold-tests

if [ "${1:-}" = "--create-user" ]; then
    if [ "$(id -u)" -eq 0 ] && ! id -u "$user" >/dev/null 2>&1; then
        useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
    fi
    exit 0
fi

if [ $# -lt 2 ]; then
    echo "usage: scripts/run-unprivileged.sh --create-user | HOME COMMAND [ARGUMENT...]" >&2
    exit 2
fi

if [ "$(id -u)" -ne 0 ]; then
    mkdir -p "$1/tmp"
    home=$(cd "$1" && pwd)
    shift
    export VARNHOLD_TEST_UNPRIVILEGED=1 HOME="$home" TMPDIR="$home/tmp"
    exec "$@"
fi
shift

if ! id -u "$user" >/dev/null 2>&1; then
    echo "run-unprivileged: no user $user; create it with scripts/setup.sh --tests" >&2
    exit 1
fi

stage_root=${VARNHOLD_UNPRIVILEGED_STAGE_ROOT:-/tmp}
# shellcheck source=scripts/stage-folder.sh
source "$(dirname "$0")/stage-folder.sh"

# Each run holds a lock on its stage's file "lock" for its whole life, and so
# does the test program, which inherits it; a stage whose lock can be taken
# belongs to no live run. A run killed outright (a test timeout) leaves its
# stage behind, so every run removes the stages it finds unlocked, at its start
# and at its end. Only folders of this script's name pattern that the caller
# owns are candidates (a stage is the caller's, its contents the user's; rm
# follows no link). A stage without a lock is one whose run was killed in the
# moment between creating it and locking it: it goes once it is ten minutes old.
remove_stale_stages() {
    local stage lock
    while IFS= read -r -d '' stage; do
        if [ -f "$stage/lock" ] && [ ! -L "$stage/lock" ]; then
            exec {lock}<"$stage/lock" || continue
            if flock --nonblock "$lock"; then
                rm -rf --one-file-system -- "$stage" || true
            fi
            exec {lock}<&-
        elif [ -n "$(find "$stage" -maxdepth 0 -mmin +10 2>/dev/null)" ]; then
            rm -rf --one-file-system -- "$stage" || true
        fi
    done < <(find "$stage_root" -mindepth 1 -maxdepth 1 -type d -user "$(id -u)" \
                 -regextype posix-extended -regex '.*/varnhold-unprivileged\.[A-Za-z0-9]{6}' -print0)
}

# The checkout may lie under a folder other users cannot enter (a root home):
# the test program runs from a copy in a folder of its own, the stage, which
# also holds its home and temporary folders, and which goes when it ends. The
# lock is taken before the file gets the name others look for, so no other run
# ever finds this stage's lock free.
remove_stale_stages
stage=
trap 'if [ -n "$stage" ]; then rm -rf --one-file-system -- "$stage" || true; fi; remove_stale_stages' EXIT
make_stage "$stage_root"
mkdir -p "$stage/home/tmp"
chown -R "$user:" "$stage/home"
if [[ "$1" == */* ]]; then
    program="$stage/$(basename "$1")"
    cp "$1" "$program"
    chown "$user:" "$program"
    shift
    set -- "$program" "$@"
fi
export VARNHOLD_TEST_UNPRIVILEGED=1 HOME="$stage/home" TMPDIR="$stage/home/tmp"
# The test program dies with this script, also when the script is killed
# outright; setpriv sets the parent-death signal after it has changed the user
# (a change of user clears it), so it holds for the program it runs.
setpriv --reuid="$user" --regid="$user" --init-groups --pdeathsig KILL "$@"
