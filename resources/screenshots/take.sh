#!/usr/bin/env bash
# Takes the pictures of the game kept beside this script, as a player sees it on a light desktop:
# the real window in openbox's frame (Debian's light Clearlooks theme) on a virtual X server,
# cropped to the frame. Each is a deal of its own, dealt with only games that can be won, and
# played by following the hints.
#   hell.png      a deal at Hell some moves in, its locked tiles greyed
#   symbols.png   a deal at Level 2 with the symbols on and a hint outlined
#   won.png       a deal at Easy played to the end: its congratulation over the board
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

"$game" --winnable >"$work/game.log" 2>&1 &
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

away
xdotool windowactivate --sync "$win" 2>/dev/null || true
# The game's windows that are showing: the main window, and a box while one is open.
windows() { xdotool search --onlyvisible --name '^Zindlets$' 2>/dev/null | wc -l; }
# A level's item in the difficulty box, from the client's corner: a click deals at that level.
level() {
    local before
    shot
    before=$(board)
    xdotool mousemove $((cx + 480)) $((cy + 69 + 21 * $1)) click 1
    away
    changed "$before" "dealing at level $1"
    # The deal is checked before it shows: the board may change once more.
    sleep 1
}
# One move as the hint gives it: Ctrl+H outlines the tile and gives it the focus, Space plays it.
# False once the game is won, when a box is up.
hinted() {
    local before
    # The winning move's box opens a moment after the board shows the move.
    sleep 0.2
    [ "$(windows)" -gt 1 ] && return 1
    shot
    before=$(board)
    xdotool key ctrl+h
    changed "$before" "asking for a hint"
    before=$(board)
    xdotool key space
    for _ in $(seq 100); do
        [ "$(windows)" -gt 1 ] && return 1
        shot
        [ "$(board)" != "$before" ] && return 0
        alive "playing the hint"
        sleep 0.1
    done
    fail "the hinted move was not played"
}
# The outline goes after two seconds, and the focus ring with a click on the board's frame.
settle() {
    sleep 2.2
    xdotool mousemove $((cx + 3)) $((cy + 3)) click 1
    away
    sleep 0.5
}

level 4
for _ in $(seq 9); do hinted || fail "won at Hell within nine moves"; done
settle
shot
save "$out/hell.png"

level 2
xdotool key ctrl+m
for _ in 1 2 3; do hinted || fail "won at Level 2 within three moves"; done
settle
shot
before=$(board)
xdotool key ctrl+h
# The outline lasts two seconds, so the board is grabbed as soon as it shows.
changed "$before" "asking for a hint"
save "$out/symbols.png"

sleep 2.2
xdotool key ctrl+m
level 0
moves=0
while hinted; do
    moves=$((moves + 1))
    [ $moves -lt 1000 ] || fail "not won at Easy within 1000 moves"
done
# The picture takes in the box as well as the window, wherever the box stands.
sleep 1
box=
for w in $(xdotool search --onlyvisible --name '^Zindlets$'); do [ "$w" = "$win" ] || box=$w; done
[ -n "$box" ] || fail "no congratulation"
bx=$(xwininfo -id "$box" | awk '/Absolute upper-left X/ {print $NF}')
by=$(xwininfo -id "$box" | awk '/Absolute upper-left Y/ {print $NF}')
bw=$(xwininfo -id "$box" | awk '/Width:/ {print $NF}')
bh=$(xwininfo -id "$box" | awk '/Height:/ {print $NF}')
read -r bl br bt bb < <(xprop -id "$box" _NET_FRAME_EXTENTS | grep -o '[0-9]\+' | paste -sd ' ')
x0=$((fx < bx - bl ? fx : bx - bl)) y0=$((fy < by - bt ? fy : by - bt))
x1=$((fx + fw > bx + bw + br ? fx + fw : bx + bw + br)) y1=$((fy + fh > by + bh + bb ? fy + fh : by + bh + bb))
fx=$x0 fy=$y0 fw=$((x1 - x0)) fh=$((y1 - y0))
shot
xwd -id "$box" -silent >"$work/box.xwd"
python3 "$here/crop.py" $fx $fy $fw $fh "$out/won.png" "$work/box.xwd" "$bx" "$by" <"$work/shot.xwd"
echo "wrote $out/won.png (${fw}x${fh})"
echo "won at Easy in $moves moves"
