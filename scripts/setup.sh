#!/usr/bin/env bash
# Installs whatever the preset needs of the package lists, then configures and builds.
# The "play" preset needs only scripts/packages-play.txt and builds only the game; "bench" adds
# scripts/packages-bench.txt; every other preset adds scripts/packages-test.txt.
# Usage: scripts/setup.sh [preset]   (default preset: "default")
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${1:-default}

lists=("$here/scripts/packages-play.txt")
case "$preset" in
play) ;;
bench) lists+=("$here/scripts/packages-bench.txt") ;;
*) lists+=("$here/scripts/packages-test.txt") ;;
esac
mapfile -t wanted < <(cat "${lists[@]}" | grep -v -E '^\s*(#|$)')
missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi

cd "$here"
cmake --preset "$preset"
if [ "$preset" = play ]; then
    cmake --build --preset "$preset" --target zindlets
else
    cmake --build --preset "$preset"
fi
