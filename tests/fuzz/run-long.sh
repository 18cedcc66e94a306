#!/usr/bin/env bash
# The long fuzz runs, made by hand: each harness until ZVO_FUZZ_RUNS executions (default
# 10^7) or ZVO_FUZZ_MAX_SECONDS (default an hour), whichever comes first, niced, at most
# ZVO_FUZZ_PROCESSES harnesses (default 5) at a time, in the order named. Each harness gets
# <logs>/<Reader>/: its log, the new inputs it found (the committed corpus is read only) and
# any input that crashed it, leaked, ran out of time or memory. A harness whose log is
# finished is skipped, so a run cut short starts again where it stopped; remove a reader's
# folder to run it again.
#
# usage: run-long.sh <build folder> <logs> [Reader...]    (no readers: every harness built)
#        run-long.sh --summary <logs>                     (one line per harness)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)

summary() {
  local logs=$1
  printf '%-26s %12s %7s %8s %9s %s\n' harness executions edges seconds reached faults
  local folder reader log runs cov secs reached faults
  for folder in "$logs"/*/; do
    reader=$(basename "$folder")
    log=$folder/log
    [[ -f $log ]] || continue
    runs=$(sed -n 's/^stat::number_of_executed_units: //p' "$log" | tail -n 1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
    secs=$(cat "$folder/seconds" 2>/dev/null)
    faults=$(ls "$folder" | grep -cE '^(crash|leak|timeout|oom)-')
    if [[ -z $runs ]]; then
      reached=running
    elif (( runs >= ${ZVO_FUZZ_RUNS:-10000000} )); then
      reached=runs
    elif grep -q 'run interrupted' "$log"; then
      reached=stopped
    elif grep -q '^Done [0-9]* runs' "$log"; then
      reached=time
    else
      reached=fault
    fi
    printf '%-26s %12s %7s %8s %9s %s\n' "$reader" "${runs:--}" "${cov:--}" "${secs:--}" "$reached" "$faults"
  done
}

if [[ ${1:-} == --summary ]]; then
  summary "$2"
  exit 0
fi

build=$(cd "$1" && pwd)
mkdir -p "$2"
logs=$(cd "$2" && pwd)
shift 2
readers=("$@")
if (( ${#readers[@]} == 0 )); then
  for harness in "$build"/tests/fuzz/Fuzz*; do
    [[ -x $harness ]] && readers+=("$(basename "$harness" | sed 's/^Fuzz//')")
  done
fi

run_one() {
  local reader=$1 folder=$logs/$1
  local harness=$build/tests/fuzz/Fuzz$reader
  if grep -qs '^stat::number_of_executed_units' "$folder/log"; then
    echo "$reader: finished before, skipped"
    return 0
  fi
  rm -rf "$folder"
  mkdir -p "$folder/new"
  # The harness's scratch files in memory: some readers write a file per input.
  local scratch
  scratch=$(mktemp -d /dev/shm/zvofuzz-long-XXXXXX)
  local args=(-runs="${ZVO_FUZZ_RUNS:-10000000}" -max_total_time="${ZVO_FUZZ_MAX_SECONDS:-3600}" -timeout=10
              -malloc_limit_mb=256 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1
              -artifact_prefix="$folder/")
  [[ -f $here/dict/$reader.dict ]] && args+=(-dict="$here/dict/$reader.dict")
  echo "$reader: started $(date -u +%H:%M:%S)"
  local start=$SECONDS
  TMPDIR=$scratch TMP=$scratch ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=print_stacktrace=1 \
    nice -n 10 "$harness" "${args[@]}" "$folder/new" "$here/corpus/$reader" > "$folder/log" 2>&1
  local rc=$?
  echo $((SECONDS - start)) > "$folder/seconds"
  rm -rf "$scratch"
  echo "$reader: ended $(date -u +%H:%M:%S), code $rc"
}
export -f run_one
export build logs here

printf '%s\n' "${readers[@]}" | xargs -P "${ZVO_FUZZ_PROCESSES:-5}" -I{} bash -c 'run_one "$1"' _ {}
summary "$logs"
