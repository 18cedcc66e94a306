# Sourced by the build scripts: `stage NAME COMMAND...` runs a command and notes how long it
# took; the table of every stage is printed when the script ends, passed or failed.
ZVO_STAGE_NAMES=()
ZVO_STAGE_SECONDS=()
ZVO_STAGES_START=$SECONDS

stage() {
  local name=$1
  shift
  local start=$SECONDS
  echo "=== stage $name: $*"
  local rc=0
  "$@" || rc=$?
  ZVO_STAGE_NAMES+=("$name")
  ZVO_STAGE_SECONDS+=($((SECONDS - start)))
  return $rc
}

zvo_print_stages() {
  local rc=$?
  echo "=== stage times (seconds)"
  local i
  for i in "${!ZVO_STAGE_NAMES[@]}"; do
    printf '%-16s %6d\n' "${ZVO_STAGE_NAMES[$i]}" "${ZVO_STAGE_SECONDS[$i]}"
  done
  printf '%-16s %6d\n' total $((SECONDS - ZVO_STAGES_START))
  return $rc
}
trap zvo_print_stages EXIT
