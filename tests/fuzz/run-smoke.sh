#!/usr/bin/env bash
# A smoke run of one fuzz harness: every seed of its corpus, then <seconds> of new inputs,
# which go to <found> (emptied first) so that the committed corpus stays as it is.
# Fails on a crash, a leak, an input that runs longer than 10 s or allocates more than
# 256 MB at once; the input that did it is left in <found> and its path printed.
# usage: run-smoke.sh <harness> <corpus> <dict> <found> <seconds>
set -euo pipefail
harness=$1 corpus=$2 dict=$3 found=$4 seconds=$5
rm -rf "$found"
mkdir -p "$found"
args=(-max_total_time="$seconds" -timeout=10 -malloc_limit_mb=256 -rss_limit_mb=2048 -max_len=65536
      -print_final_stats=1 -artifact_prefix="$found-")
[[ -f $dict ]] && args+=(-dict="$dict")
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} "$harness" "${args[@]}" "$found" "$corpus"
