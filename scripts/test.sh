#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite headless: the tests with warnings as errors and
# static analysis, then again under the address, undefined-behaviour and leak sanitizers with a
# bounded run of the RTF fuzzer, and last the tests that run threads under the thread sanitizer.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
for preset in ci sanitize tsan; do
    echo "=== $preset"
    "$here/scripts/setup.sh" "$preset"
    ctest --preset "$preset"
done
