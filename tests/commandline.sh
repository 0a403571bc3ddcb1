#!/usr/bin/env bash
# The program from outside, as a user starts it: its options, no display, one game per session,
# and a hint's search that runs out of memory.
# Usage: commandline.sh PROGRAM VERSION   (with a headless QT_QPA_PLATFORM, as the tests have)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
game=$1 version=$2
work=$(mktemp -d)
# The player's own settings stay out of it.
export XDG_CONFIG_HOME="$work/config"
trap 'kill -9 $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() { set +e; out=$("$@" 2>"$work/err"); rc=$?; set -e; err=$(cat "$work/err"); }

run "$game" --help
[ "$rc" -eq 0 ] && grep -q '^Usage: zindlets \[options\]' <<<"$out" && grep -q -- '--version' <<<"$out" \
    && grep -q -- '--symbols' <<<"$out" && grep -q -- '--no-symbols' <<<"$out" \
    && grep -q -- '--winnable' <<<"$out" && grep -q -- '--no-winnable' <<<"$out" \
    || fail "--help: status $rc, printed: $out"
run "$game" --version
[ "$rc" -eq 0 ] && [ "$out" = "zindlets $version" ] || fail "--version: status $rc, printed: $out"
# Output that cannot be written is a failure, as for GNU tools.
for option in --help --version; do
    set +e
    "$game" "$option" >/dev/full 2>"$work/err"
    rc=$?
    set -e
    [ "$rc" -eq 1 ] && grep -q '^zindlets: write error: No space left on device$' "$work/err" \
        || fail "$option to a full device: status $rc, said: $(cat "$work/err")"
done
run "$game" --no-such-option
[ "$rc" -eq 2 ] && [ "$(sed -n 1p <<<"$err")" = "zindlets: Unknown option 'no-such-option'." ] \
    && grep -q "Try 'zindlets --help'" <<<"$err" || fail "unknown option: status $rc, said: $err"
run env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" "$game"
[ "$rc" -eq 1 ] && [ "$err" = "zindlets: cannot open a display: could not connect to display: none is set (DISPLAY is empty)" ] \
    || fail "no display: status $rc, said: $err"
run env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:97 XDG_RUNTIME_DIR="$work" "$game"
[ "$rc" -eq 1 ] && [ "$err" = "zindlets: cannot open a display: could not connect to display :97" ] \
    || fail "unreachable display: status $rc, said: $err"
# Too few open files allowed: one line that says so, where GLib would abort, with the limit that
# lets it start, whatever files it inherits: here one numbered above the lower limits tried.
limited() {
    run bash -c "exec 15</dev/null && ulimit -n $1 && exec timeout 3 env -u DBUS_SESSION_BUS_ADDRESS \"\$0\"" "$game"
}
needs=
for limit in 5 6 8; do
    limited $limit
    [ "$rc" -eq 1 ] && [[ $err =~ ^"zindlets: cannot start: too few files may be open at once (ulimit -n is $limit; it needs "([0-9]+)")"$ ]] \
        && [ "${needs:-${BASH_REMATCH[1]}}" = "${BASH_REMATCH[1]}" ] || fail "ulimit -n $limit: status $rc, said: $err"
    needs=${BASH_REMATCH[1]}
done
limited $((needs - 1))
[ "$rc" -eq 1 ] && grep -q "it needs $needs)" <<<"$err" || fail "ulimit -n $((needs - 1)): status $rc, said: $err"
limited "$needs"
[ "$rc" -eq 124 ] || fail "ulimit -n $needs, as said: status $rc, said: $err"

# One game per session bus. The game owns its name on the bus once it listens.
id=org.zindlets.Zindlets
owner() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetNameOwner "string:$id" 2>/dev/null | sed -n 's/.*string "\(.*\)"/\1/p'
}
await() {
    for _ in $(seq 200); do [ -n "$(owner)" ] && [ "$(owner)" != "${1:-}" ] && return 0; sleep 0.1; done
    fail "nobody owns $id on the bus"
}
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "run under dbus-run-session"
settings="$work/config/zindlets/zindlets.conf"
within() { for _ in $(seq 200); do eval "$1" && return 0; sleep 0.1; done; fail "$2"; }
"$game" 2>"$work/first.err" &
first=$!
await
timeout 20 "$game" 2>/dev/null || fail "a second start did not end at once (status $?)"
kill -0 "$first" || fail "the first game ended"
# Brought to the front where the platform can: the headless one cannot, and says nothing of it.
said=$(grep -v '^QStandardPaths: ' "$work/first.err" || true)
[ -z "$said" ] || fail "the first game, brought to the front, said: $said"
# A second start's symbols choice reaches the running game, which keeps it.
timeout 20 "$game" --symbols 2>/dev/null || fail "a second start with --symbols did not end (status $?)"
within 'grep -qx "symbols=true" "$settings" 2>/dev/null' "the running game did not keep --symbols"
timeout 20 "$game" --no-symbols 2>/dev/null || fail "a second start with --no-symbols did not end (status $?)"
within 'grep -qx "symbols=false" "$settings" 2>/dev/null' "the running game did not keep --no-symbols"
timeout 20 "$game" --winnable 2>/dev/null || fail "a second start with --winnable did not end (status $?)"
within 'grep -qx "winnable=true" "$settings" 2>/dev/null' "the running game did not keep --winnable"
timeout 20 "$game" --no-winnable --symbols 2>/dev/null || fail "a second start with two choices did not end (status $?)"
within 'grep -qx "winnable=false" "$settings" 2>/dev/null && grep -qx "symbols=true" "$settings"' \
    "the running game did not keep --no-winnable beside --symbols"
kill -0 "$first" || fail "the first game ended"

# Killed, the game leaves nothing behind: the bus frees its name, and the next start is a game.
left=$(owner)
kill -9 "$first"
wait "$first" 2>/dev/null || true
"$game" 2>/dev/null &
await "$left"
timeout 20 "$game" 2>/dev/null || fail "no start after a killed game (status $?)"
kill -9 $(jobs -p)
wait 2>/dev/null || true

# With no session bus there is no rule: every start is a game, and none says a word of it.
nobus() { env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$work/nobus" "$game" 2>>"$work/nobus.err" & }
mkdir -m 700 "$work/nobus"
nobus
a=$!
nobus
b=$!
within '[ -s "$settings" ] && sleep 3 && kill -0 $a && kill -0 $b' "a game without a bus ended"
[ ! -s "$work/nobus.err" ] || fail "without a bus the game said: $(cat "$work/nobus.err")"
[ -z "$(ls -A "$work/nobus")" ] || fail "without a bus the game left: $(ls -A "$work/nobus")"
kill -9 $a $b
wait 2>/dev/null || true

# --symbols and --no-symbols are kept for the games after; a settings file that cannot be read
# gives one warning, and the game starts with the defaults.
for choice in symbols no-symbols; do
    rm -f "$settings"
    "$game" "--$choice" 2>/dev/null &
    expected=$([ "$choice" = symbols ] && echo true || echo false)
    within 'grep -qx "symbols=$expected" "$settings" 2>/dev/null' "--$choice was not kept in $settings"
    await
    kill -9 $!
    wait $! 2>/dev/null || true
done
printf '[General\nsymbols=true\n' >"$settings"
"$game" 2>"$work/warned" &
await
kill -9 $!
wait $! 2>/dev/null || true
[ "$(grep -c 'settings in .*: it is not a settings file; it is set aside as .*\.broken' "$work/warned")" -eq 1 ] ||
    fail "a broken settings file: $(cat "$work/warned")"

# Out of memory in the hint's search at Hell: the game says "The hint found no way on from here."
# and plays on. It starts under the limit of address space that such a search once ended the game
# at (ulimit -v 270000); there, the limit is brought down to what the game maps once it has dealt,
# and room for the worker's stack and 4 MB more, which a search at Hell outgrows at once. On a
# virtual X server, keys from xdotool, the boxes read as a screen reader reads them. The sanitizers
# map memory of their own and take no such limit.
if [ -z "${ASAN_OPTIONS:-}${TSAN_OPTIONS:-}" ]; then
    mkfifo "$work/display"
    Xvfb -displayfd 9 -nolisten tcp -screen 0 1024x768x24 9>"$work/display" >"$work/xvfb.log" 2>&1 &
    read -r -t 30 display <"$work/display" || fail "no X server: $(cat "$work/xvfb.log")"
    env -u DISPLAY XDG_RUNTIME_DIR="$work" /usr/libexec/at-spi-bus-launcher >"$work/launcher.log" 2>&1 &
    # Killed outright, the launcher would leave its bus's daemon running: it is asked to end first.
    launcher=$!
    trap 'kill "$launcher" 2>/dev/null && wait "$launcher" 2>/dev/null; kill -9 $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
    gdbus wait --session --timeout 30 org.a11y.Bus || fail "no accessibility bus: $(cat "$work/launcher.log")"
    x() { DISPLAY=":$display" "$@"; }
    DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" \
        bash -c 'ulimit -v 270000 && exec "$0"' "$game" >"$work/limited.log" 2>&1 &
    pid=$!
    main_window() {
        local w
        for w in $(x xdotool search --onlyvisible --name '^Zindlets$' 2>/dev/null); do
            x xwininfo -id "$w" 2>/dev/null | grep -q 'Width: 545' && echo "$w" && return 0
        done
        return 1
    }
    within 'main_window >/dev/null || ! kill -0 $pid' "no main window under ulimit -v 270000"
    kill -0 "$pid" || fail "the game did not start under ulimit -v 270000: $(cat "$work/limited.log")"
    window=$(main_window)
    # The box over the window, if one is open.
    box() { x xdotool search --onlyvisible --name '^Zindlets$' 2>/dev/null | grep -vx "$window" | head -1; }
    # The game's tree as a screen reader reads it.
    tree() { env -u DISPLAY /usr/bin/python3 "$here/screenreader.py" zindlets 20; }
    # The difficulty group's last item, Hell !!!, 442 + 17 and 48 + 108 in the window. Its deal
    # locks the tiles that stand on their colours, which Easy never does.
    x xdotool windowfocus --sync "$window" mousemove --window "$window" 459 156 click 1
    within 'tree | grep -q "locked\"$"' "no locks at Hell: $(tree)"
    mapped=$(sed -n 's/^VmSize:[^0-9]*\([0-9]*\) kB$/\1/p' "/proc/$pid/status")
    # A thread's stack is as large as the limit of a stack, or 32 MB with none.
    stack=$(ulimit -s)
    [ "$stack" != unlimited ] || stack=32768
    prlimit --pid "$pid" --as=$(((mapped + stack + 4096) * 1024))
    # A deal lost at the deal may be proved so before the search needs memory: the next one, then.
    found=
    for _ in 1 2 3 4 5 6 7 8; do
        x xdotool windowfocus --sync "$window" key ctrl+h
        # No box within the search's ten seconds: a plan found in what memory there was.
        for _ in $(seq 150); do
            [ -z "$(box)" ] && kill -0 "$pid" || break
            sleep 0.1
        done
        kill -0 "$pid" || { rc=0 && wait "$pid" || rc=$?; fail "Ctrl+H ended the game (status $rc): $(cat "$work/limited.log")"; }
        if [ -n "$(box)" ]; then
            said=$(tree)
            if grep -qx ' *label "The hint found no way on from here."' <<<"$said"; then
                found=yes
            else
                grep -qx ' *label "No solution from here: deal a new game."' <<<"$said" || fail "the box said: $said"
            fi
            x xdotool windowfocus --sync "$(box)" key Return
            within '[ -z "$(box)" ]' "the box did not close"
        fi
        [ -z "$found" ] || break
        x xdotool windowfocus --sync "$window" key ctrl+n
    done
    [ -n "$found" ] || fail "no search ran out of memory in eight deals at Hell"
    # The game plays on: a click on a free tile beside the X, which a deal puts in the centre, is a
    # move. Tiles are 56 pixels apart, the first centred at 47, 47.
    free=$(tree | grep -o 'push button "row [345], column [345]: [a-z]* tile on [^"]*"' \
        | grep -v -e 'locked"$' -e ': X tile' | head -1 | sed 's/.*row \([345]\), column \([345]\).*/\1 \2/')
    [ -n "$free" ] || fail "no free tile beside the X: $(tree)"
    read -r row column <<<"$free"
    x xdotool mousemove --window "$window" $((47 + 56 * (column - 1))) $((47 + 56 * (row - 1))) click 1
    within 'tree | grep -q "label \"Moves: 1\""' "no move after the box: $(tree)"
    # And it closes as ever.
    x xdotool windowfocus --sync "$window" key ctrl+q
    rc=0
    wait "$pid" || rc=$?
    [ "$rc" -eq 0 ] || fail "closed under the limit, status $rc: $(cat "$work/limited.log")"
fi
echo "command line, settings, one game per session and a search out of memory: as expected"
