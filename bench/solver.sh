#!/usr/bin/env bash
# The hint's solver on the game's own boards, on one core: 1,000 seeded deals at Easy, measured
# against the least distance their tiles must travel; 500 positions taken mid-game at Level 3 and
# at Hell; 1,000 fresh deals at each of Levels 1, 2, 3 and Hell; and 200 fresh deals at each of
# those levels played by following the hints alone; and 5,000 boards drawn at Hell, all locked but
# a small region by the centre whose tiles are shuffled. Every answer is checked, each proof of no
# solution by the bench's own code; it exits non-zero if any is wrong, a deal at Easy is unsolved,
# or a hint leads into a lost game. Last, 1,000 deals at each of Levels 1, 2, 3 and Hell with only
# games that can be won dealt, timed from New Game to the deal shown, each with its plan replayed.
# Builds what it needs. Each search runs alone on one core: core 0, or one at a time on each of the
# cores that SOLVER_BENCH_CORES lists (as taskset reads them, "2-5"), for a shorter run. "quick"
# runs a tenth or so of each set, for trying a change.
# Usage: bench/solver.sh [quick | EASY_DEALS [MIDGAME_POSITIONS [FRESH_DEALS [PLAYTHROUGH_DEALS
#        [SMALL_REGIONS [WINNABLE_DEALS]]]]]] (default 1000 500 1000 200 5000 1000)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh" bench >/dev/null
export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    # A runtime folder of the run's own, gone however the run ends.
    runtime=$(mktemp -d)
    export XDG_RUNTIME_DIR=$runtime
    trap 'rm -rf "$runtime"' EXIT
fi
# The bench runs beside the script, so that a signal to the script ends both and the folder goes.
bench=""
stop() {
    [ -z "$bench" ] || kill "$bench" 2>/dev/null || true
    [ -z "$bench" ] || wait "$bench" 2>/dev/null || true
    exit "$1"
}
trap 'stop 129' HUP
trap 'stop 130' INT
trap 'stop 143' TERM
if [ "${1:-}" = quick ]; then
    set -- 100 50 150 25 500 50
fi
taskset -c "${SOLVER_BENCH_CORES:-0}" "$here/build/bench/bench/solver_bench" "$@" &
bench=$!
wait "$bench"
