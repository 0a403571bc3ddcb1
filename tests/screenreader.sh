#!/usr/bin/env bash
# A screen reader finds the game whether the desktop's accessibility switch was set before the
# game started or after, as when Orca is started mid-session. On the test's own session bus with
# its own accessibility bus, the game on a virtual X server, the switch (a property of
# org.a11y.Status) set with gdbus, the tree read through AT-SPI.
# Usage: screenreader.sh PROGRAM before|after PROPERTY   (under dbus-run-session)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
game=$1 when=$2 property=$3
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "run under dbus-run-session"
case "$when" in before | after) ;; *) fail "say before or after, not $when" ;; esac
# The sanitizer build on a real display excuses libxkbcommon-x11 (see sanitize-display.supp).
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:suppressions=$here/sanitize-display.supp"

# Xvfb writes its display number once it takes clients.
mkfifo "$work/display"
Xvfb -displayfd 9 -nolisten tcp -screen 0 1024x768x24 9>"$work/display" >"$work/xvfb.log" 2>&1 &
read -r -t 30 display <"$work/display" || fail "no X server: $(cat "$work/xvfb.log")"
# Without a display the launcher leaves no bus address on the X root window, which Qt would take
# as accessibility switched on: the switch alone decides, as on a Wayland desktop.
env -u DISPLAY /usr/libexec/at-spi-bus-launcher >"$work/launcher.log" 2>&1 &
gdbus wait --session --timeout 30 org.a11y.Bus || fail "no accessibility bus: $(cat "$work/launcher.log")"
status() {
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.freedesktop.DBus.Properties.Get org.a11y.Status "$property"
}
switch_on() {
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.freedesktop.DBus.Properties.Set org.a11y.Status "$property" '<true>' >/dev/null
    # The launcher keeps the switch in its settings, whose change it hears a moment later.
    for _ in $(seq 100); do
        [ "$(status)" = "(<true>,)" ] && return 0
        sleep 0.1
    done
    fail "$property did not turn on: $(status)"
}
[ "$(status)" = "(<false>,)" ] || fail "$property was on before the test: $(status)"

[ "$when" = after ] || switch_on
env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON -u AT_SPI_BUS_ADDRESS DISPLAY=":$display" QT_QPA_PLATFORM=xcb \
    "$game" >"$work/game.log" 2>&1 &
pid=$!
# Started: its main window (545 x 433) is mapped, long after Qt's bridge read the switch.
mapped() {
    local w info
    for w in $(DISPLAY=":$display" xdotool search --onlyvisible --name '^Zindlets$' 2>/dev/null); do
        # The splash may be gone by the time it is asked.
        info=$(DISPLAY=":$display" xwininfo -id "$w" 2>/dev/null) || continue
        grep -q 'Width: 545' <<<"$info" && grep -q 'Height: 433' <<<"$info" && return 0
    done
    return 1
}
for _ in $(seq 300); do
    mapped && break
    kill -0 "$pid" 2>/dev/null || fail "the game ended: $(cat "$work/game.log")"
    sleep 0.1
done
mapped || fail "no main window within 30 s"
[ "$when" = before ] || switch_on

# What a reader switched on now finds.
env -u DISPLAY /usr/bin/python3 "$here/screenreader.py" zindlets 20 >"$work/tree" \
    || fail "$property set $when the game started: $(cat "$work/tree")"
has() { grep -qx -- "$1" "$work/tree" || fail "no $1 in the tree: $(cat "$work/tree")"; }
has 'application "zindlets"'
has '  frame "Zindlets"'
has '      push button "New Game"'
tiles=$(grep -c -E '^ +push button "row [1-7], column [1-7]: ' "$work/tree" || true)
[ "$tiles" -eq 49 ] || fail "$tiles tiles in the tree, not 49: $(cat "$work/tree")"
kill -0 "$pid" || fail "the game ended"
echo "PASS: a screen reader finds the game, $property set $when it started"
