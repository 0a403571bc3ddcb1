#!/usr/bin/env bash
# What keeping Qt's bridge to screen readers always on costs when no reader runs: on a virtual X
# server and a session bus of its own with an accessibility bus, as a desktop has one, the bare Qt
# window of the game's controls with the bridge as Qt leaves it (off until a reader is switched
# on) and always on, and the game, which keeps it always on. Reports medians of RUNS runs: first
# window mapped, CPU until the last window of the given size is mapped, peak memory, idle CPU.
# Usage: bench/screenreader.sh [RUNS [PROGRAM...]]   (default 5; other builds of the game to
#        compare, such as one from before the bridge was kept on)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-5}
shift || true
# ZINDLETS_BENCH_BUILD names a bench build made elsewhere; else build/bench is set up and built.
if [ -z "${ZINDLETS_BENCH_BUS:-}" ]; then
    [ -n "${ZINDLETS_BENCH_BUILD:-}" ] || "$here/scripts/setup.sh" bench >/dev/null
    exec env ZINDLETS_BENCH_BUS=1 dbus-run-session -- "$0" "$runs" "$@"
fi
build=${ZINDLETS_BENCH_BUILD:-$here/build/bench}

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
mkfifo "$work/display"
Xvfb -displayfd 9 -nolisten tcp -screen 0 1024x768x24 9>"$work/display" >/dev/null 2>&1 &
read -r -t 30 display <"$work/display"
export DISPLAY=:$display
unset QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON AT_SPI_BUS_ADDRESS
# No bus address on the X root window, which Qt would take as a reader switched on.
env -u DISPLAY /usr/libexec/at-spi-bus-launcher >/dev/null 2>&1 &
gdbus wait --session --timeout 30 org.a11y.Bus

median() { sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
first_map() { awk '$1=="map" {print $2; exit}'; }
cpu_at_map() { awk '$1=="map" && /size=545x433/ {c=$NF} END {sub("cpu_ms=", "", c); print c}'; }
field() { awk -v k="$1" '$1==k {print $2}'; }
labels=("bare Qt window, bridge as Qt leaves it" "bare Qt window, bridge always on" "Zindlets" "$@")
commands=("$build/bench/bare_window" "env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 $build/bench/bare_window" "$build/zindlets" "$@")
# Taken in turns, so that a busy moment of the machine falls on every program alike.
for i in $(seq 1 "$runs"); do
    for p in "${!commands[@]}"; do
        # shellcheck disable=SC2086 # a command with its words
        "$build/bench/xwatch" 545x433 5 ${commands[$p]} >"$work/run.$p.$i"
    done
done
printf '%-44s %10s %10s %10s %10s\n' "median of $runs runs, no reader running" "map (ms)" "CPU (ms)" "peak (MB)" "idle (ms)"
for p in "${!commands[@]}"; do
    each() { for i in $(seq 1 "$runs"); do "$@" <"$work/run.$p.$i"; done | median; }
    printf '%-44s %10s %10s %10s %10s\n' "${labels[$p]}" "$(each first_map)" "$(each cpu_at_map)" \
        "$(each field peak_kb | awk '{printf "%.1f", $1/1024}')" "$(each field idle_cpu_ms)"
done
