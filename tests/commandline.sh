#!/usr/bin/env bash
# The program from outside, as a user starts it: its options, no display, one game per session.
# Usage: commandline.sh PROGRAM VERSION   (with a headless QT_QPA_PLATFORM, as the tests have)
set -euo pipefail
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
echo "command line, settings and one game per session: as expected"
