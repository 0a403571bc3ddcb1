#!/usr/bin/env bash
# Runs the RTF fuzzer for a bounded time from the seeds; what it finds is printed and kept.
# Inputs up to 64 KiB, each allowed 2 s and 512 MB: slowness and greed are findings too.
# Usage: run-fuzzer.sh FUZZER SECONDS DICTIONARY SEED... (files or folders)
set -euo pipefail
fuzzer=$1 seconds=$2 dict=$3
shift 3
work=$(mktemp -d)
mkdir -p "$work/corpus" "$work/found"
for seed in "$@"; do
    if [ -d "$seed" ]; then cp "$seed"/* "$work/corpus/"; else cp "$seed" "$work/corpus/"; fi
done
status=0
"$fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=2 -rss_limit_mb=512 -dict="$dict" \
    -print_final_stats=1 -artifact_prefix="$work/found/" "$work/corpus" || status=$?
if [ "$status" -ne 0 ]; then
    for f in "$work"/found/*; do
        echo "found: $f"; od -c "$f" | head -n 20
    done
    echo "kept in $work/found"
    exit "$status"
fi
rm -rf "$work"
