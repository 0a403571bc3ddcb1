#!/usr/bin/env bash
# clang-tidy (by .clang-tidy) and cppcheck over the game's own sources; any finding fails.
# Usage: scripts/static-analysis.sh tidy|cppcheck BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
sources=$(git ls-files '*.cpp' 2>/dev/null || find startup game ui toolkit tests resources -name '*.cpp')
case "$1" in
tidy)
    # The fuzzer needs clang's libFuzzer to build and is left to the sanitizer build.
    log=$(mktemp)
    status=0
    run-clang-tidy -p "$2" -quiet $(grep -v '^tests/fuzz/' <<<"$sources") >"$log" 2>&1 || status=$?
    grep -v -E '^(clang-tidy|[0-9]+ warnings? generated|Suppressed [0-9]+ warnings|Use -header-filter)' "$log" || true
    rm -f "$log"
    exit "$status"
    ;;
cppcheck)
    cppcheck --enable=warning,performance,portability --std=c++20 --library=qt --error-exitcode=1 \
        --inline-suppr --quiet -I . --suppress=missingIncludeSystem --suppress=unknownMacro \
        startup game ui toolkit tests resources
    ;;
*)
    echo "usage: $0 tidy|cppcheck BUILD_DIR" >&2
    exit 2
    ;;
esac
