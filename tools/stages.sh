# Sourced by the build scripts: `stage NAME COMMAND...` runs a command and notes how long it
# took, in wall time and in the processor time of everything it ran; the table of every
# stage is printed when the script ends, passed or failed.
ZVO_STAGE_ROWS=()
ZVO_STAGES_START=$SECONDS
ZVO_TIMES_FILE=$(mktemp)

# Sets ZVO_CPU to the processor time (user + system) of the finished children of this
# shell, in hundredths of a second. `times` must run in this shell, not in a subshell.
zvo_children_cpu() {
  local user sys
  times > "$ZVO_TIMES_FILE"
  { read -r _; read -r user sys; } < "$ZVO_TIMES_FILE"
  ZVO_CPU=$(awk -v u="$user" -v s="$sys" 'function cs(t, m) { split(t, m, "m"); sub("s", "", m[2]); return int((m[1] * 60 + m[2]) * 100 + 0.5) }
                                          BEGIN { print cs(u) + cs(s) }')
}

zvo_cpu_text() {
  printf '%d.%02d' $(($1 / 100)) $(($1 % 100))
}

stage() {
  local name=$1
  shift
  local start=$SECONDS cpu_start
  zvo_children_cpu
  cpu_start=$ZVO_CPU
  echo "=== stage $name: $*"
  local rc=0
  "$@" || rc=$?
  zvo_children_cpu
  ZVO_STAGE_ROWS+=("$(printf '%-16s %8d %12s' "$name" $((SECONDS - start)) "$(zvo_cpu_text $((ZVO_CPU - cpu_start)))")")
  return $rc
}

zvo_print_stages() {
  local rc=$?
  echo "=== stage times"
  printf '%-16s %8s %12s\n' stage "wall (s)" "cpu (s)"
  local row
  for row in "${ZVO_STAGE_ROWS[@]}"; do
    echo "$row"
  done
  zvo_children_cpu
  printf '%-16s %8d %12s\n' total $((SECONDS - ZVO_STAGES_START)) "$(zvo_cpu_text "$ZVO_CPU")"
  rm -f "$ZVO_TIMES_FILE"
  return $rc
}
trap zvo_print_stages EXIT
