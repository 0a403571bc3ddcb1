#!/usr/bin/env bash
# Sets up and builds the game alone, then starts it.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh" play
exec "$here/build/play/zindlets" "$@"
