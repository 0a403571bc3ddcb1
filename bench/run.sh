#!/usr/bin/env bash
# Measures the game beside a bare Qt window of the same controls, built in the same run:
# start-up on a real X server (Xvfb), from map and unmap events; peak memory; CPU during the
# splash wait, 10 s idle and one flash; memory gained over 2000 moves; instructions (callgrind)
# to build the main window and to make one move. Prints a table; times are medians of RUNS runs.
# Usage: bench/run.sh [RUNS]   (default 5)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-5}
"$here/scripts/setup.sh" bench >/dev/null
build=$here/build/bench

work=$(mktemp -d)
# Xvfb writes its display number once it takes clients, however loaded the machine.
mkfifo "$work/display"
Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
read -r -t 60 number <"$work/display" || { echo "run.sh: no X server: $(cat "$work/xvfb.log")" >&2; exit 1; }
export DISPLAY=:$number XDG_RUNTIME_DIR=$work
unset QT_QPA_PLATFORM

median() { sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
field() { awk -v k="$1" '$1==k {print $2}'; }

for i in $(seq 1 "$runs"); do
    "$build/bench/xwatch" 545x433 10 "$build/zindlets" >"$work/game.$i"
    "$build/bench/xwatch" 545x433 10 "$build/bench/bare_window" >"$work/bare.$i"
done
game() { for i in $(seq 1 "$runs"); do "$@" <"$work/game.$i"; done | median; }
bare() { for i in $(seq 1 "$runs"); do "$@" <"$work/bare.$i"; done | median; }
splash_map() { awk '$1=="map" && /size=342x113/ {print $2; exit}'; }
splash_unmap() { awk '$1=="unmap" {print $2; exit}'; }
main_map() { awk '$1=="map" && /size=545x433/ {print $2; exit}'; }
cpu_at() { awk -v e="$1" -v s="$2" '$1==e && $0 ~ s {sub("cpu_ms=", "", $NF); print $NF; exit}'; }
splash_cpu() { awk '$1=="map" && /342x113/ {a=$NF} $1=="unmap" && !b {b=$NF} END {sub("cpu_ms=","",a); sub("cpu_ms=","",b); print b-a}'; }
to_main_after_tick() { awk '$1=="unmap" && !u {u=$2} $1=="map" && /545x433/ {print $2-u; exit}'; }

g_splash=$(game splash_map)
g_wait=$(game splash_cpu)
g_main=$(game to_main_after_tick)
g_idle=$(game field idle_cpu_ms)
g_peak=$(game field peak_kb)
b_map=$(bare main_map)
b_idle=$(bare field idle_cpu_ms)
b_peak=$(bare field peak_kb)

flash=$(QT_QPA_PLATFORM=offscreen "$build/bench/game_probe" flash | field flash_cpu_ms)
QT_QPA_PLATFORM=offscreen "$build/bench/game_probe" moves 2000 >"$work/moves"
growth=$(awk '$1=="rss_before_kb" {b=$2} $1=="rss_after_kb" {a=$2} END {printf "%.1f", (a-b)/1024}' "$work/moves")
instructions() {
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/cg.out" \
        "$@" >/dev/null 2>"$work/cg.log"
    awk '/Collected :/ {print $NF}' "$work/cg.log"
}
g_build=$(instructions "$build/bench/game_probe" construct)
g_move=$(instructions "$build/bench/game_probe" move)
b_build=$(instructions "$build/bench/bare_window" construct)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }
printf '%-52s %14s %14s %7s  %s\n' "measure (median of $runs runs)" "Zindlets" "bare Qt" "ratio" "target"
row() { printf '%-52s %14s %14s %7s  %s\n' "$1" "$2" "$3" "$4" "$5"; }
row "exec to first window mapped (ms)" "$g_splash" "$b_map" "$(ratio "$g_splash" "$b_map")" "splash within 50 ms"
row "splash unmapped (tick) to main window mapped (ms)" "$g_main" "-" "-" "within 30 ms"
row "peak resident memory (MB)" "$(awk -v k="$g_peak" 'BEGIN{printf "%.1f", k/1024}')" \
    "$(awk -v k="$b_peak" 'BEGIN{printf "%.1f", k/1024}')" "$(ratio "$g_peak" "$b_peak")" "within 1.05 x"
row "CPU during the two-second splash wait (ms)" "$g_wait" "-" "-" "under 100 ms"
row "CPU during 10 s idle (ms)" "$g_idle" "$b_idle" "-" "zero"
row "CPU during one whole flash (ms)" "$flash" "-" "-" "-"
row "resident memory gained over 2000 moves (MB)" "$growth" "-" "-" "none"
row "instructions: build the main window, help, deal" "$g_build" "$b_build" "$(ratio "$g_build" "$b_build")" "within 1.3 x"
row "instructions: one move" "$g_move" "-" "-" "-"
