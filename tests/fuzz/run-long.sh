#!/usr/bin/env bash
# The long fuzz runs, made by hand: each harness until ZVO_FUZZ_RUNS executions (default
# 10^7) or ZVO_FUZZ_MAX_SECONDS (default an hour), whichever comes first, niced, at most
# ZVO_FUZZ_PROCESSES harnesses (default 5) at a time, in the order named. Each harness gets
# <logs>/<Reader>/: its log, the new inputs it found (the committed corpus is read only) and
# any input that crashed it, leaked, ran out of time or memory. A harness whose log is
# finished is skipped, so a run cut short starts again where it stopped; remove a reader's
# folder to run it again.
#
# ZVO_FUZZ_SPLIT=N splits each harness's budget over N processes at once (N cores): they
# share its folder of new inputs (each takes up the others' finds as it goes), each runs a
# 1/N share of the executions and of the seconds, and the summary adds their executions up.
#
# usage: run-long.sh <build folder> <logs> [Reader...]    (no readers: every harness built)
#        run-long.sh --summary <logs>                     (one line per harness)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# The executions of a harness's processes added up; empty while one of them still runs.
executions() {
  local folder=$1 log total=0 one
  for log in "$folder"/log*; do
    one=$(sed -n 's/^stat::number_of_executed_units: //p' "$log" | tail -n 1)
    [[ -n $one ]] || return 0
    total=$((total + one))
  done
  echo "$total"
}

summary() {
  local logs=$1
  printf '%-26s %12s %7s %8s %9s %s\n' harness executions edges seconds reached faults
  local folder reader log runs cov secs reached faults
  for folder in "$logs"/*/; do
    reader=$(basename "$folder")
    log=$folder/log
    [[ -f $log ]] || continue
    runs=$(executions "$folder")
    cov=$(cat "$folder"/log* | grep -o 'cov: [0-9]*' | cut -d' ' -f2 | sort -n | tail -n 1)
    secs=$(cat "$folder/seconds" 2>/dev/null)
    faults=$(ls "$folder" | grep -cE '^(crash|leak|timeout|oom)-')
    if [[ -z $runs ]]; then
      reached=running
    elif (( runs >= ${ZVO_FUZZ_RUNS:-10000000} )); then
      reached=runs
    elif cat "$folder"/log* | grep -q 'run interrupted'; then
      reached=stopped
    elif (( $(cat "$folder"/log* | grep -c '^Done [0-9]* runs') == $(ls "$folder"/log* | wc -l) )); then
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
  if [[ -f $folder/log && -n $(executions "$folder") ]]; then
    echo "$reader: finished before, skipped"
    return 0
  fi
  rm -rf "$folder"
  mkdir -p "$folder/new"
  # The harness's scratch files in memory: some readers write a file per input.
  local scratch
  scratch=$(mktemp -d /dev/shm/zvofuzz-long-XXXXXX)
  local split=${ZVO_FUZZ_SPLIT:-1}
  local args=(-runs="$(( ${ZVO_FUZZ_RUNS:-10000000} / split ))"
              -max_total_time="$(( ${ZVO_FUZZ_MAX_SECONDS:-3600} / split ))" -timeout=10
              -malloc_limit_mb=256 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1
              -artifact_prefix="$folder/")
  [[ -f $here/dict/$reader.dict ]] && args+=(-dict="$here/dict/$reader.dict")
  echo "$reader: started $(date -u +%H:%M:%S)"
  local start=$SECONDS rc=0 part
  local logs_of=("$folder/log")
  for ((part = 2; part <= split; part++)); do logs_of+=("$folder/log.$part"); done
  for log in "${logs_of[@]}"; do
    TMPDIR=$scratch TMP=$scratch ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=print_stacktrace=1 \
      nice -n 10 "$harness" "${args[@]}" "$folder/new" "$here/corpus/$reader" > "$log" 2>&1 &
  done
  for log in "${logs_of[@]}"; do wait -n || rc=$?; done
  echo $((SECONDS - start)) > "$folder/seconds"
  rm -rf "$scratch"
  echo "$reader: ended $(date -u +%H:%M:%S), code $rc"
}
export -f run_one executions
export build logs here

printf '%s\n' "${readers[@]}" | xargs -P "${ZVO_FUZZ_PROCESSES:-5}" -I{} bash -c 'run_one "$1"' _ {}
summary "$logs"
