#!/usr/bin/env bash
# Runs clang-tidy or cppcheck on one source as CMake hands it over beside the compiler, and
# passes what Qt generates into the build tree (moc and resource code): it is not ours to lint.
# Usage (by CMake): scripts/lint.sh clang-tidy|cppcheck ARGS...
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tool=$1
shift
source=""
case "$tool" in
clang-tidy)
    # The source stands just before the "--" that opens the compiler's command.
    prev=""
    for a in "$@"; do
        [ "$a" = "--" ] && { source=$prev; break; }
        prev=$a
    done
    ;;
cppcheck)
    source=${!#}
    # Without Qt's headers cppcheck cannot read moc's output, and it stops at the first moc file
    # it finds, with the rest of the unit unread: the moc files stay out of its reach. QTest's
    # macro for a test's main is one it does not know either.
    args=()
    for a in "$@"; do
        case "$a" in
        -I*_autogen/include) ;;
        *) args+=("$a") ;;
        esac
    done
    set -- -DQTEST_SET_MAIN_SOURCE_PATH= "${args[@]}"
    ;;
*)
    echo "usage: $0 clang-tidy|cppcheck ARGS..." >&2
    exit 2
    ;;
esac
case "$source" in
*_autogen/* | */.rcc/*) exit 0 ;;
esac
# A unity source of CMake's includes our files by name: clang-tidy reports in them as in headers,
# and not on the include lines themselves, which are CMake's.
case "$tool:$source" in
clang-tidy:*/Unity/unity_*)
    exec "$tool" --line-filter='[{"name":".cpp"},{"name":".h"}]' "$@"
    ;;
esac
exec "$tool" "$@"
