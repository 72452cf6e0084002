#!/usr/bin/env bash
# Runs a test command as a user that file permissions stop, for the test cases
# that need them (a read-only bank, an unreadable file): as root, which CI is,
# those cases skip, so the test entries labelled "unprivileged" run them here.
#   scripts/run-unprivileged.sh --create-user
#       as root: adds the system user the tests run as, when it is missing
#       (scripts/setup.sh --tests does this); as any other user: nothing to do
#   scripts/run-unprivileged.sh HOME COMMAND [ARGUMENT...]
#       runs COMMAND with VARNHOLD_TEST_UNPRIVILEGED=1, which makes those
#       cases fail instead of skip, HOME as its home folder and HOME/tmp as its
#       temporary folder; as root it runs as that user, otherwise as the
#       caller. The rest of the environment (the sanitizer options) is kept.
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

mkdir -p "$1/tmp"
home=$(cd "$1" && pwd)
shift
export VARNHOLD_TEST_UNPRIVILEGED=1 HOME="$home" TMPDIR="$home/tmp"

if [ "$(id -u)" -ne 0 ]; then
    exec "$@"
fi

if ! id -u "$user" >/dev/null 2>&1; then
    echo "run-unprivileged: no user $user; create it with scripts/setup.sh --tests" >&2
    exit 1
fi

chown -R "$user:" "$home"
as_user=(setpriv --reuid="$user" --regid="$user" --init-groups)
if [[ "$1" == */* ]] && ! "${as_user[@]}" test -x "$1"; then
    echo "run-unprivileged: $user cannot run $1; the build tree must be readable by all users" >&2
    exit 1
fi
exec "${as_user[@]}" "$@"
