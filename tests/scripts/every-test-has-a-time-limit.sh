#!/usr/bin/env bash
# Fails, naming each one, when a CTest entry of a build tree has no time limit
# of its own (a TIMEOUT property of more than zero seconds): such an entry
# would only have the command line's --timeout, or none at all.
#   every-test-has-a-time-limit.sh BUILD_DIR [CTEST_SELECTION...]
# CTEST_SELECTION (such as -L threads) picks the entries that the run of that
# tree runs. A test executable of the tree that is not built shows up as an
# entry named <target>_NOT_BUILT, which has no limit either. A tree without any
# selected entry fails too, so that a wrong folder or label is not a pass.
set -euo pipefail

build=${1:?usage: every-test-has-a-time-limit.sh BUILD_DIR [CTEST_SELECTION...]}
shift
if ! listing=$(ctest --test-dir "$build" --show-only=json-v1 "$@"); then
    echo "ctest cannot list the entries of $build" >&2
    exit 1
fi
python3 -c '
import json, sys

tests = json.load(sys.stdin)["tests"]
if not tests:
    sys.exit("no CTest entries selected in " + sys.argv[1])

def time_limit(test):
    for prop in test.get("properties", []):
        if prop["name"] == "TIMEOUT":
            return prop["value"]
    return 0

unlimited = [test["name"] for test in tests if not time_limit(test) > 0]
for name in unlimited:
    print("no time limit (TIMEOUT): " + name)
if unlimited:
    sys.exit("%d of %d CTest entries in %s have no time limit" % (len(unlimited), len(tests), sys.argv[1]))
print("all %d CTest entries in %s have a time limit" % (len(tests), sys.argv[1]))
' "$build" <<<"$listing"
