#!/usr/bin/env bash
# A second start brings the running game forward with what the desktop gave it. On the test's
# own session bus, watched with dbus-monitor, its Activate carries its Wayland activation token
# and its X11 startup id to the game, which answers; the game, on a virtual X server, hands the
# startup id to X before it answers: its window carries it as _NET_STARTUP_ID, and the
# notification of that start is ended on the root window, where the launcher waits for it.
# Usage: activation.sh PROGRAM   (under dbus-run-session)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
game=$1
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
within() { for _ in $(seq 300); do eval "$1" && return 0; sleep 0.1; done; fail "$2"; }
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "run under dbus-run-session"
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:suppressions=$here/sanitize-display.supp"
token=token-of-the-second-start
startup_id=zindlets-second-start_TIME1234

mkfifo "$work/display"
Xvfb -displayfd 9 -nolisten tcp -screen 0 1024x768x24 9>"$work/display" >"$work/xvfb.log" 2>&1 &
read -r -t 30 display <"$work/display" || fail "no X server: $(cat "$work/xvfb.log")"
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
unset XDG_ACTIVATION_TOKEN DESKTOP_STARTUP_ID

# What is said to the game's interface on the bus, and the answers; listening once it says so.
dbus-monitor --session "interface='org.freedesktop.Application'" "type='method_return'" >"$work/bus" 2>&1 &
within 'grep -q NameLost "$work/bus"' "dbus-monitor did not start: $(cat "$work/bus")"
# What the root window is told, where launchers listen; listening once a change made there shows.
stdbuf -oL xev -root -event property >"$work/root" 2>&1 &
listening() {
    xprop -root -f _ZINDLETS_TEST 8s -set _ZINDLETS_TEST listening
    grep -q _ZINDLETS_TEST "$work/root"
}
within listening "xev did not start: $(cat "$work/root")"

"$game" >"$work/game.log" 2>&1 &
pid=$!
# Started: its main window (545 x 433) is mapped.
main_window() {
    local w
    for w in $(xdotool search --onlyvisible --name '^Zindlets$' 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null | grep -q 'Width: 545' && echo "$w" && return 0
    done
    return 1
}
within 'main_window >/dev/null || ! kill -0 $pid' "no main window within 30 s"
kill -0 "$pid" || fail "the game ended: $(cat "$work/game.log")"
window=$(main_window)
id=org.zindlets.Zindlets
owner=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetNameOwner "string:$id" | sed -n 's/.*string "\(.*\)"/\1/p')
[ -n "$owner" ] || fail "nobody owns $id on the bus"

XDG_ACTIVATION_TOKEN=$token DESKTOP_STARTUP_ID=$startup_id timeout 20 "$game" >"$work/second.log" 2>&1 \
    || fail "a second start did not end at once (status $?): $(cat "$work/second.log")"
kill -0 "$pid" || fail "the first game ended"

# The second start's Activate, to the game's name, with its platform_data.
call=$(awk '/^method call .*destination=org\.zindlets\.Zindlets .*member=Activate$/ { on = 1; print; next }
    on && /^[^ ]/ { exit } on' "$work/bus")
[ -n "$call" ] || fail "no Activate on the bus: $(cat "$work/bus")"
entry() { grep -A1 -F "string \"$1\"" <<<"$call" | grep -qF "variant             string \"$2\""; }
entry activation-token "$token" || fail "Activate without activation-token $token: $call"
entry desktop-startup-id "$startup_id" || fail "Activate without desktop-startup-id $startup_id: $call"
# The game itself answered it.
serial=$(sed -n '1s/.* serial=\([0-9]*\) .*/\1/p' <<<"$call")
grep -q "^method return .* sender=$owner -> .* reply_serial=$serial$" "$work/bus" \
    || fail "the game ($owner) did not answer call $serial: $(cat "$work/bus")"

# Handed to X before the answer: the window carries the id, and that start's notification is ended.
property=$(xprop -id "$window" _NET_STARTUP_ID)
[ "$property" = "_NET_STARTUP_ID(UTF8_STRING) = \"$startup_id\"" ] \
    || fail "the main window's startup id: $property"
# "remove: ID=$startup_id" and its NUL, 42 bytes: a first message and two more of 20 bytes at most.
begun=$(grep -c 'message_type 0x[0-9a-f]* (_NET_STARTUP_INFO_BEGIN), format 8' "$work/root" || true)
more=$(grep -c 'message_type 0x[0-9a-f]* (_NET_STARTUP_INFO), format 8' "$work/root" || true)
[ "$begun" -eq 1 ] && [ "$more" -eq 2 ] || fail "startup messages on the root window: $(cat "$work/root")"
echo "PASS: a second start's token and startup id reach the game, which hands the id to X"
