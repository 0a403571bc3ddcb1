#!/usr/bin/env bash
# Takes the pictures of the game kept beside this script, as a player sees it on a light desktop:
# the real window in openbox's frame (Debian's light Clearlooks theme) on a virtual X server,
# cropped to the frame.
#   mid-game.png  the board after some moves
#   hints.png     the same board with symbols on and a hint outlined
# Needs xvfb, xauth, openbox, xdotool, x11-utils and x11-apps, and installs nothing itself:
# `bash scripts/setup.sh bench` installs them (scripts/packages-bench.txt).
# Usage: resources/screenshots/take.sh [PROGRAM [OUTDIR]]
#   PROGRAM defaults to build/default/zindlets, OUTDIR to this script's folder.
# The pictures' sizes are given again in resources/screenshots.xml.in (the metainfo test checks).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
game=$(realpath "${1:-$root/build/default/zindlets}")
out=$(realpath "${2:-$here}")
[ -x "$game" ] || { echo "no program at $game: build it first" >&2; exit 1; }
for tool in Xvfb openbox xdotool xwininfo xprop xwd python3; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: bash scripts/setup.sh bench" >&2; exit 1; }
done

work=$(mktemp -d)
chmod 700 "$work"
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
    echo "take.sh: $*" >&2
    for log in "$work"/*.log; do [ ! -s "$log" ] || { echo "--- $log" >&2; tail -n 20 "$log" >&2; }; done
    exit 1
}
# Nothing of the player's: no settings, no session bus, no desktop's theme, the C locale.
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work HOME=$work LC_ALL=C LANGUAGE=
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY QT_QPA_PLATFORM QT_STYLE_OVERRIDE QT_SCALE_FACTOR
mkdir -p "$XDG_CONFIG_HOME"

mkfifo "$work/display"
Xvfb -displayfd 9 -nolisten tcp -screen 0 1024x768x24 9>"$work/display" >"$work/xvfb.log" 2>&1 &
read -r -t 30 display <"$work/display" || fail "no X server"
export DISPLAY=:$display
openbox --sm-disable >"$work/openbox.log" 2>&1 &
openbox=$!
# openbox owns the screen's window-manager selection once it manages windows.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 $openbox 2>/dev/null || fail "openbox ended"
    sleep 0.1
done

"$game" >"$work/game.log" 2>&1 &
pid=$!
alive() { kill -0 $pid 2>/dev/null || fail "the game ended $1"; }

# The main window, 545 x 433, once mapped after the splash.
win=
for _ in $(seq 200); do
    for w in $(xdotool search --onlyvisible --name '^Zindlets$' 2>/dev/null); do
        info=$(xwininfo -id "$w" 2>/dev/null) || continue
        grep -q "Width: 545" <<<"$info" && grep -q "Height: 433" <<<"$info" && win=$w
    done
    [ -n "$win" ] && break
    alive "before its main window showed"
    sleep 0.1
done
[ -n "$win" ] || fail "no main window within 20 s"
# The client's corner on the screen and the frame's widths around it (left, right, top, bottom).
extents() { xprop -id "$win" _NET_FRAME_EXTENTS | grep -o '[0-9]\+' | paste -sd ' '; }
for _ in $(seq 50); do [ -n "$(extents)" ] && break; sleep 0.1; done
read -r left right top bottom < <(extents) || fail "openbox gave the window no frame"
cx=$(xwininfo -id "$win" | awk '/Absolute upper-left X/ {print $NF}')
cy=$(xwininfo -id "$win" | awk '/Absolute upper-left Y/ {print $NF}')
fx=$((cx - left)) fy=$((cy - top)) fw=$((545 + left + right)) fh=$((433 + top + bottom))

shot() { xwd -root -silent >"$work/shot.xwd"; }
board() { python3 "$here/crop.py" "$cx" "$cy" 433 433 - <"$work/shot.xwd"; }
save() { python3 "$here/crop.py" $fx $fy $fw $fh "$1" <"$work/shot.xwd"; echo "wrote $1 (${fw}x${fh})"; }
# Waits until the board looks other than it did, 10 s at most.
changed() {
    local before=$1
    for _ in $(seq 100); do
        shot
        [ "$(board)" != "$before" ] && return 0
        alive "$2"
        sleep 0.1
    done
    fail "$2: the board did not change"
}
# The pointer rests outside the window, so that no tile is lit by it and no tip shows.
away() { xdotool mousemove 1020 760; }

# Squares are 56 px apart from (16, 16), their tiles 40 px from 9 px in: a tile's centre is at
# 45 + 56 (column - 1). The X starts on the centre, column 4, row 4; each click is a neighbour.
away
xdotool windowactivate --sync "$win" 2>/dev/null || true
shot
for step in 3,3 2,3 2,4 3,5 4,5 5,5 5,4 6,3 5,2 4,2 3,2; do
    before=$(board)
    xdotool mousemove $((cx + 45 + 56 * (${step%,*} - 1))) $((cy + 45 + 56 * (${step#*,} - 1))) click 1
    away
    changed "$before" "moving the X to $step"
done
sleep 0.5
shot
save "$out/mid-game.png"

# Symbols on, then the hint: the outline lasts two seconds, so the board is grabbed as soon as
# it shows.
before=$(board)
xdotool key ctrl+m
changed "$before" "turning the symbols on"
sleep 0.5
shot
before=$(board)
xdotool key ctrl+h
changed "$before" "asking for a hint"
save "$out/hints.png"
