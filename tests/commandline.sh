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
run "$game" --no-such-option
[ "$rc" -eq 2 ] && [ "$(sed -n 1p <<<"$err")" = "zindlets: Unknown option 'no-such-option'." ] \
    && grep -q "Try 'zindlets --help'" <<<"$err" || fail "unknown option: status $rc, said: $err"
run env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" "$game"
[ "$rc" -eq 1 ] && [ "$err" = "zindlets: cannot open a display: could not connect to display: none is set (DISPLAY is empty)" ] \
    || fail "no display: status $rc, said: $err"
run env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:97 XDG_RUNTIME_DIR="$work" "$game"
[ "$rc" -eq 1 ] && [ "$err" = "zindlets: cannot open a display: could not connect to display :97" ] \
    || fail "unreachable display: status $rc, said: $err"

# One game per runtime folder. The game's socket file appears once it listens, as a new file
# in place of one left behind (its inode may be the old one's again, its time is not).
socket=org.zindlets.Zindlets
inode() { stat -c '%i %.9Y' "$1/$socket" 2>/dev/null || echo none; }
await() {
    for _ in $(seq 200); do [ "$(inode "$1")" != "${2:-none}" ] && return 0; sleep 0.1; done
    fail "nobody listens in $1"
}
mkdir -m 700 "$work/a" "$work/b"
XDG_RUNTIME_DIR="$work/a" "$game" 2>/dev/null &
first=$!
await "$work/a"
XDG_RUNTIME_DIR="$work/a" timeout 20 "$game" 2>/dev/null || fail "a second start did not end at once (status $?)"
kill -0 "$first" || fail "the first game ended"

# Killed, the game leaves its socket behind; it must not block the next start.
kill -9 "$first"
wait "$first" 2>/dev/null || true
[ -S "$work/a/$socket" ] || fail "expected a dead socket left behind"
left=$(inode "$work/a")
XDG_RUNTIME_DIR="$work/a" "$game" 2>/dev/null &
await "$work/a" "$left"
XDG_RUNTIME_DIR="$work/a" timeout 20 "$game" 2>/dev/null || fail "no start after a killed game (status $?)"

# Another user's runtime folder is another session.
XDG_RUNTIME_DIR="$work/b" "$game" 2>/dev/null &
await "$work/b"
XDG_RUNTIME_DIR="$work/a" timeout 20 "$game" 2>/dev/null || fail "the first session's game ended (status $?)"
kill -9 $(jobs -p)
wait 2>/dev/null || true

# --symbols and --no-symbols are kept for the games after; a settings file that cannot be read
# gives one warning, and the game starts with the defaults.
settings="$work/config/zindlets/zindlets.conf"
mkdir -m 700 "$work/c"
within() { for _ in $(seq 200); do eval "$1" && return 0; sleep 0.1; done; fail "$2"; }
for choice in symbols no-symbols; do
    XDG_RUNTIME_DIR="$work/c" "$game" "--$choice" 2>/dev/null &
    expected=$([ "$choice" = symbols ] && echo true || echo false)
    within 'grep -qx "symbols=$expected" "$settings" 2>/dev/null' "--$choice was not kept in $settings"
    await "$work/c"
    kill -9 $!
    wait $! 2>/dev/null || true
    rm -f "$work/c/$socket"
done
printf '[General\nsymbols=true\n' >"$settings"
XDG_RUNTIME_DIR="$work/c" "$game" 2>"$work/warned" &
await "$work/c"
kill -9 $!
wait $! 2>/dev/null || true
[ "$(grep -c 'settings in .* ignored' "$work/warned")" -eq 1 ] || fail "a broken settings file: $(cat "$work/warned")"
echo "command line, settings and one game per session: as expected"
