#!/usr/bin/env bash
# The game on a real Wayland compositor, natively (QT_QPA_PLATFORM=wayland), where Qt draws the
# title bar and its maximise button: weston, drawing into a virtual X server of the test's own,
# passes on the clicks and keys sent to that X server. Every title-bar button, a double click on
# the title and weston's maximise key, then ten moves, the refusal box, the hint and the help page:
# the game must go on, at its own size. The window is found in screenshots by its colours.
# Usage: wayland.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
game=$1
work=$(mktemp -d)
chmod 700 "$work"
export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    [ ! -s "$work/game.log" ] || { echo "--- the game's output:"; tail -n 40 "$work/game.log"; }
    exit 1
}
# The sanitizer build on a real display excuses libxkbcommon-x11 (see sanitize-display.supp).
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:suppressions=$here/sanitize-display.supp"
[ -z "${ASAN_OPTIONS:-}" ] || export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/leaks-wayland.supp"

mkfifo "$work/display"
Xvfb -displayfd 9 -nolisten tcp -screen 0 1024x768x24 9>"$work/display" >"$work/xvfb.log" 2>&1 &
read -r -t 30 display <"$work/display" || fail "no X server: $(cat "$work/xvfb.log")"
export DISPLAY=:$display
# weston's window fills the X screen at its top left, so the two share coordinates. It listens
# once that window is made.
env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET weston --backend=x11-backend.so --use-pixman --no-config \
    --shell=desktop-shell.so --idle-time=0 --width=1024 --height=768 --socket=zindlets-test >"$work/weston.log" 2>&1 &
weston=$!
for _ in $(seq 300); do
    [ -S "$work/zindlets-test" ] && break
    kill -0 $weston 2>/dev/null || fail "weston ended: $(cat "$work/weston.log")"
    sleep 0.1
done
[ -S "$work/zindlets-test" ] || fail "weston did not start within 30 s: $(cat "$work/weston.log")"

env -u DISPLAY WAYLAND_DISPLAY=zindlets-test QT_QPA_PLATFORM=wayland "$game" >"$work/game.log" 2>&1 &
pid=$!

alive() {
    kill -0 $pid 2>/dev/null || fail "the game ended $1"
    ! grep -q 'Protocol error\|protocol error' "$work/game.log" || fail "a protocol error $1"
}
# Waits for a condition, 200 looks at most (20 s and the looks), the game alive all the while.
await() {
    local what=$1
    shift
    for _ in $(seq 200); do
        "$@" && return 0
        alive "$what"
        sleep 0.1
    done
    "$@" || fail "$what: not in time"
}
# The pointer waits at the screen's far corner, where weston draws almost none of it.
away() { xdotool mousemove 1023 767; }
click() { xdotool mousemove "$1" "$2" click --repeat "${3:-1}" --delay 120 1 && away; }
key() { xdotool key --delay 60 "$@"; }
# A screenshot, then what is where in it.
snap() { xwd -root -silent >"$work/shot"; }
look() { /usr/bin/python3 "$here/screenshot.py" "$@" <"$work/shot"; }

# The window is found by the panels' teal, which fills the client area but for the bevels at its
# edges: at (7, 5) from the client's corner, 533 x 423 of its 545 x 433. Qt's frame adds 3 px at
# the sides and the bottom and 30 px above (qtwayland's bradient decoration).
teal=114,162,167
cx=0 cy=0
found() {
    local x y w h
    snap
    read -r x y w h < <(look $teal) || return 1
    [ "$x" != none ] && [ "$w" = 533 ] && [ "$h" = 423 ] || return 1
    cx=$((x - 7)) cy=$((y - 5))
}
gone() { snap && [ "$(look $teal)" = none ]; }
# The frame's light grey: nothing else of it on the screen but the frame, 551 x 466.
grey=239,239,239
frame() { [ "$(look $grey)" = "$((cx - 3)) $((cy - 30)) 551 466" ]; }
framed() { found && frame; }
# A box, wherever weston puts it: more of that grey than the frame, or than the buttons of the
# client area show.
inner() {
    local x y w h
    read -r x y w h < <(look --in $cx,$cy,545,433 $grey)
    [ "$x" = none ] && echo none || echo "$((x - cx)) $((y - cy)) $w $h"
}
boxed() { snap && { ! frame || [ "$(inner)" != "$buttons" ]; }; }
unboxed() { found && frame && [ "$(inner)" = "$buttons" ]; }
# The title bar's buttons, from the client's corner: minimise, maximise, close, 18 px each.
button() {
    case $1 in
    minimise) bx=$((cx + 485)) ;;
    maximise) bx=$((cx + 508)) ;;
    close) bx=$((cx + 531)) ;;
    esac
    by=$((cy - 15))
}
# Squares are 56 px apart from (16, 16), their tiles 40 px from 9 px in; of the board's pure
# black only the X's letter is on a tile.
tile() { tx=$((cx + 45 + 56 * ($1 - 1))) ty=$((cy + 45 + 56 * ($2 - 1))); }
lettered() { [ "$(look --in $((cx + 28 + 56 * ($1 - 1))),$((cy + 28 + 56 * ($2 - 1))),34,34 0,0,0)" != none ]; }
xat() { found && lettered "$1" "$2" && { [ "$1 $2" = "$c $r" ] || ! lettered "$c" "$r"; }; }
# The X at column c, row r; a move swaps it with the tile clicked.
c=4 r=4
# One move; the click is made again should the window have been made anew elsewhere first.
move() {
    local nc=$1 nr=$2 at
    found || await "window before move to $nc,$nr" found
    for _ in 1 2 3; do
        tile "$nc" "$nr"
        at="$cx $cy"
        click $tx $ty
        for _ in $(seq 100); do
            xat "$nc" "$nr" && { c=$nc r=$nr; return 0; }
            alive "moving the X to column $nc, row $nr"
            found && [ "$cx $cy" != "$at" ] && break
            sleep 0.1
        done
    done
    fail "the X did not move to column $nc, row $nr"
}

away
await "no main window" found
await "the X not dealt at the centre" xat 4 4
frame || fail "no frame of Qt's around the window: $(look $grey)"
buttons=$(inner)

# Minimised, the window leaves weston's screen; its window switcher brings it back.
button minimise
click "$bx" "$by"
await "the window stayed after minimise" gone
key super+Tab
await "no window after the switcher" found
move 4 3

button maximise
click "$bx" "$by"
move 3 3
await "maximise left the window grown" framed

# Qt 6.4's frame takes a double click on the title as two presses to move the window.
click $((cx + 200)) $((cy - 15)) 2
move 3 4
await "a double click left the window grown" framed

# weston's own maximise key, on the focused window.
key super+shift+m
move 3 5
await "weston's key left the window grown" framed

for step in 4,5 5,5 5,4 4,4 4,3 4,2; do
    move "${step%,*}" "${step#*,}"
done
await "moves left the window grown" framed
echo "ten moves made"

# A tile not next to the X is refused in a box, which a maximise does not close.
tile 1 7
click $tx $ty
await "no refusal box" boxed
key super+shift+m
await "the refusal box closed" boxed
key Return
await "the refusal box stayed" unboxed
xat "$c" "$r" || fail "the X moved after a refusal"

# The hint outlines the tile to play, for two seconds. The keyboard may come back to the window
# only a while after the box went: Ctrl+H is pressed again until the outline shows.
found
board=$(look --in $cx,$cy,433,433 sum)
hinted() { found && [ "$(look --in $cx,$cy,433,433 sum)" != "$board" ]; }
asked() {
    key ctrl+h
    for _ in $(seq 10); do
        hinted && return 0
        alive "no hint"
    done
    return 1
}
shown=no
for _ in $(seq 20); do asked && { shown=yes; break; }; done
[ $shown = yes ] || fail "no hint: not in time"

# The help page covers the board; its button, PLAY again, uncovers it.
found
click $((cx + 484)) $((cy + 28))
# Where tiles were, the page's banner shows the panels' teal.
covered() { found && [ "$(look --in $((cx + 300)),$((cy + 40)),40,20 $teal)" = "$((cx + 300)) $((cy + 40)) 40 20" ]; }
await "no help page" covered
button maximise
click "$bx" "$by"
await "maximise left the window grown" framed
found
click $((cx + 484)) $((cy + 28))
await "the board did not come back" xat "$c" "$r"

# The close button ends the game as a player ends it.
button close
click "$bx" "$by"
for _ in $(seq 200); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
done
kill -0 $pid 2>/dev/null && fail "the close button left the game running"
status=0
wait $pid || status=$?
[ $status -eq 0 ] || fail "the game ended with status $status"
! grep -q 'Protocol error\|protocol error' "$work/game.log" || fail "a protocol error at the end"
echo "PASS: the game went on through every maximise on Wayland"
