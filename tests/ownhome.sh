#!/usr/bin/env bash
# A test program started by hand, with no XDG folders set, wins games and writes settings
# without touching the home it was started in.
set -euo pipefail
program=$1
home=$(mktemp -d)
trap 'chmod -R u+w "$home"; rm -rf "$home"' EXIT
# The home as a player's: a results file of theirs that must stay as it is.
mkdir -p "$home/.local/share/zindlets"
printf '[General]\nLevel0Won=7\n' >"$home/.local/share/zindlets/results.conf"
before=$(cd "$home" && find . -printf '%p %s %T@\n' | sort)
env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME HOME="$home" \
    "$program" bestResultsAreKept aDealCountsOnce
after=$(cd "$home" && find . -printf '%p %s %T@\n' | sort)
if [ "$before" != "$after" ]; then
    echo "FAIL: the test changed the home it was started in:"
    diff <(echo "$before") <(echo "$after") || true
    exit 1
fi
echo "the home it was started in is as it was"
