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
#       that holds its home too. The rest of the environment (the sanitizer
#       options) is kept.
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

# The checkout may lie under a folder other users cannot enter (a root home):
# the test program runs from a copy in a folder of its own under /tmp, which
# also holds its home and temporary folders, and which goes when it ends.
stage=$(mktemp -d /tmp/varnhold-unprivileged.XXXXXX)
trap 'rm -rf "$stage"' EXIT
chmod 755 "$stage"
mkdir -p "$stage/home/tmp"
if [[ "$1" == */* ]]; then
    cp "$1" "$stage/"
    program="$stage/$(basename "$1")"
    shift
    set -- "$program" "$@"
fi
chown -R "$user:" "$stage"
export VARNHOLD_TEST_UNPRIVILEGED=1 HOME="$stage/home" TMPDIR="$stage/home/tmp"
setpriv --reuid="$user" --regid="$user" --init-groups "$@"
