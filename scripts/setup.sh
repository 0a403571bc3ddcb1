#!/usr/bin/env bash
# Installs whatever of scripts/packages.txt is missing, then configures and builds.
# Usage: scripts/setup.sh [preset]   (default preset: "default")
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${1:-default}

mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$here/scripts/packages.txt")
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
cmake --build --preset "$preset"
