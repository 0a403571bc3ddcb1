#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite headless.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=default
[ "${CI:-}" = "true" ] && preset=ci
"$here/scripts/setup.sh" "$preset"
cd "$here"
QT_QPA_PLATFORM=offscreen ctest --preset "$preset"
