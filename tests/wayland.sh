#!/usr/bin/env bash
# The game on a real Wayland compositor: weston, drawing into a virtual X server of the test's own,
# passes on the clicks and keys sent to that X server.
# Natively (QT_QPA_PLATFORM=wayland) Qt draws the title bar and its maximise button. Every
# title-bar button, a double click on the title and weston's maximise key, then ten moves, the
# refusal box, the hint and the help page; ten maximise presses 50 ms apart on the window and on
# the refusal box, each followed by ten moves: the game must go on, at its own size, with no
# protocol error. The window is found in screenshots by its colours.
# With xwayland, weston runs Xwayland and the game goes there by itself, as on a Wayland desktop:
# weston frames its windows, and its maximise key and a double click on its title must leave the
# main window and the refusal box at their own size, or bring them back to it at once.
# Usage: wayland.sh PROGRAM [xwayland]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
game=$1
mode=${2:-native}
xwayland=
[ "$mode" != xwayland ] || xwayland=yes
work=$(mktemp -d)
chmod 700 "$work"
export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
# A command that fails where nothing waits for it ends the test: it says which.
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND"' ERR
fail() {
    echo "FAIL: $*"
    [ ! -s "$work/game.log" ] || { echo "--- the game's output:"; tail -n 40 "$work/game.log"; }
    exit 1
}
# The sanitizer build on a real display excuses libxkbcommon-x11 (see sanitize-display.supp).
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:suppressions=$here/sanitize-display.supp"
# Mesa's driver keeps no frame pointers: only the slow unwinder reaches past it to name Mesa.
[ -z "${ASAN_OPTIONS:-}" ] || export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/leaks-wayland.supp:fast_unwind_on_malloc=0"

mkfifo "$work/display"
Xvfb -displayfd 9 -nolisten tcp -screen 0 1024x800x24 9>"$work/display" >"$work/xvfb.log" 2>&1 &
read -r -t 30 display <"$work/display" || fail "no X server: $(cat "$work/xvfb.log")"
export DISPLAY=:$display
# weston's window lies at the X screen's top left, so the two share coordinates. It listens once
# that window is made.
env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET weston --backend=x11-backend.so --use-pixman --no-config \
    --shell=desktop-shell.so ${xwayland:+--xwayland} --idle-time=0 --width=1024 --height=768 --socket=zindlets-test >"$work/weston.log" 2>&1 &
weston=$!
for _ in $(seq 300); do
    [ -S "$work/zindlets-test" ] && break
    kill -0 $weston 2>/dev/null || fail "weston ended: $(cat "$work/weston.log")"
    sleep 0.1
done
[ -S "$work/zindlets-test" ] || fail "weston did not start within 30 s: $(cat "$work/weston.log")"
# weston moves its pointer by as much as the X server's moves, from where the pointer came into
# its window; until then it stays at the top left, over the panel's terminal button. The pointer
# comes in from below the window, where the X screen goes on.
xdotool mousemove 512 790 && xdotool mousemove 1023 767

if [ -n "$xwayland" ]; then
    # weston names the display it starts Xwayland on as the first X program comes.
    xdisplay=
    for _ in $(seq 100); do
        xdisplay=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log")
        [ -n "$xdisplay" ] && break
        sleep 0.1
    done
    [ -n "$xdisplay" ] || fail "weston started no Xwayland: $(cat "$work/weston.log")"
    # No platform named, as on a Wayland desktop: the game chooses X.
    env -u QT_QPA_PLATFORM DISPLAY="$xdisplay" WAYLAND_DISPLAY=zindlets-test "$game" >"$work/game.log" 2>&1 &
else
    env -u DISPLAY WAYLAND_DISPLAY=zindlets-test QT_QPA_PLATFORM=wayland "$game" >"$work/game.log" 2>&1 &
fi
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
# After a click on its close button: the game ends within 20 s, with status 0.
ends() {
    for _ in $(seq 200); do
        kill -0 $pid 2>/dev/null || break
        sleep 0.1
    done
    kill -0 $pid 2>/dev/null && fail "the $1 left the game running"
    status=0
    wait $pid || status=$?
    [ $status -eq 0 ] || fail "the game ended with status $status"
}
# The pointer waits at the screen's far corner, where weston draws almost none of it.
away() { xdotool mousemove 1023 767; }
click() { xdotool mousemove "$1" "$2" click --repeat "${3:-1}" --delay 120 1 && away; }
key() { xdotool key --delay 60 "$@"; }
# Ten presses of weston's maximise key, 50 ms apart.
burst() { xdotool key --delay 50 $(printf 'super+shift+m %.0s' $(seq 10)); }
# A screenshot, then what is where in it.
snap() { xwd -root -silent >"$work/shot"; }
look() { /usr/bin/python3 "$here/screenshot.py" "$@" <"$work/shot"; }

if [ -n "$xwayland" ]; then
    onx() { DISPLAY=$xdisplay "$@"; }
    # The game's windows on Xwayland, each with the game's name as its title, and their client
    # areas as "X Y WIDTH HEIGHT" on the screen, which weston's shares.
    windows() { onx xdotool search --onlyvisible --name '^Zindlets$' 2>/dev/null || true; }
    area() {
        onx xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
            /Width:/ { w = $2 } /Height:/ { h = $2 } END { if (w) print x, y, w, h }'
    }
    sized() { [ "$(area "$1" | cut -d' ' -f3-)" = "$2" ]; }
    # At its own size for ten looks in a row, a second at least, within 30 looks: a grown window
    # shows within a tenth of a second, and is back at its own size as soon.
    settled() {
        local looks=0
        for _ in $(seq 30); do
            if sized "$1" "$2"; then
                looks=$((looks + 1))
                [ $looks -lt 10 ] || return 0
            else
                looks=0
            fi
            alive "$3"
            sleep 0.1
        done
        fail "$3: $(area "$1")"
    }
    one() { [ "$(windows | wc -l)" = 1 ]; }
    two() { [ "$(windows | wc -l)" = 2 ]; }
    # The main window is the one of 545 x 433; the splash before it is smaller.
    main=
    mainwindow() {
        local w
        for w in $(windows); do sized "$w" "545 433" && main=$w && return 0; done
        return 1
    }
    away
    await "no main window of 545 x 433 on Xwayland" mainwindow
    await "the splash stayed" one
    # weston's frame puts the title 14 px above the client area.
    title() {
        local x y w h
        read -r x y w h < <(area "$1")
        tx=$((x + w / 2)) ty=$((y - 14))
    }
    # Keys go to the window last clicked.
    title "$main"
    click $tx $ty
    request() {
        case $2 in
        key) key super+shift+m ;;
        double-click) title "$1" && click $tx $ty 2 ;;
        esac
    }
    for how in key key double-click double-click; do
        request "$main" $how
        settled "$main" "545 433" "the main window after weston's $how"
    done
    echo "the main window kept its size"

    # A tile not next to the X is refused in a box, which keeps its own size as well. Squares are
    # 56 px apart from (16, 16), their tiles 40 px from 9 px in.
    read -r x y w h < <(area "$main")
    click $((x + 45)) $((y + 45 + 56 * 6))
    await "no refusal box" two
    box=$(windows | grep -v -x "$main")
    shown() { [ -n "$(area "$1")" ]; }
    await "the refusal box not shown" shown "$box"
    own=$(area "$box" | cut -d' ' -f3-)
    title "$box"
    click $tx $ty
    for how in key key double-click double-click; do
        request "$box" $how
        settled "$box" "$own" "the refusal box after weston's $how"
    done
    settled "$main" "545 433" "the main window under the box"
    key Return
    await "the refusal box stayed" one
    echo "the refusal box kept its size ($own)"
    # Its Close button ends the game.
    read -r x y w h < <(area "$main")
    click $((x + 486)) $((y + 406))
    ends "Close button"
    echo "PASS: every window kept its size under XWayland"
    exit 0
fi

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
# Qt draws its frame a while after the window shows.
await "no frame of Qt's around the window" framed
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

# Ten moves around the X and back, each to a tile next to the one before.
tour() {
    local x=$c y=$r step
    for step in 0,-1 1,-1 1,0 1,1 0,1 -1,1 -1,0 -1,-1 0,-1 0,0; do
        move $((x + ${step%,*})) $((y + ${step#*,}))
    done
}
# Presses that come while the window is being made anew.
burst
await "the burst left the window grown" framed
tour
await "moves after the burst left the window grown" framed
echo "ten presses and ten moves made"

# A tile not next to the X is refused in a box, which a maximise does not close.
tile 1 7
click $tx $ty
await "no refusal box" boxed
key super+shift+m
await "the refusal box closed" boxed
burst
await "the burst closed the refusal box" boxed
key Return
await "the refusal box stayed" unboxed
xat "$c" "$r" || fail "the X moved after a refusal"
tour
await "moves after the refusal box left the window grown" framed
echo "ten presses on the refusal box and ten moves made"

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
ends "close button"
! grep -q 'Protocol error\|protocol error' "$work/game.log" || fail "a protocol error at the end"
echo "PASS: the game went on through every maximise on Wayland"
