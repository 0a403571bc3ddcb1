#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite headless: the tests with warnings as errors and
# static analysis, then again under the address, undefined-behaviour and leak sanitizers with a
# bounded run of the RTF fuzzer.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
for preset in ci sanitize; do
    echo "=== $preset"
    "$here/scripts/setup.sh" "$preset"
    ctest --preset "$preset"
done
