#!/usr/bin/env bash
# The hint's solver on the game's own boards, on one core: 1,000 seeded deals at Easy, measured
# against the least distance their tiles must travel, and 500 positions taken mid-game at Level 3
# and at Hell. Every answer is checked; it exits non-zero if any is wrong or a deal is unsolved.
# Builds what it needs.
# Usage: bench/solver.sh [EASY_DEALS [MIDGAME_POSITIONS]]   (default 1000 500)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh" bench >/dev/null
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
exec taskset -c 0 "$here/build/bench/bench/solver_bench" "$@"
