#!/usr/bin/env bash
# Compiler launcher of the header checks: runs the compile command as a syntax check only
# ("-c" becomes "-fsyntax-only", the dependency file is still written) and leaves an empty
# object file as the stamp of a passed check. A precompiled header is compiled as it is.
set -euo pipefail
# The precompiled header is the output (gcc's .gch, clang's .pch); the checks only read it.
prev=""
for a in "$@"; do
  if [ "$prev" = "-o" ]; then
    case "$a" in *.gch | *.pch) exec "$@" ;; esac
  fi
  prev=$a
done
args=()
out=""
while [ $# -gt 0 ]; do
  case "$1" in
    -o) out=$2; shift 2 ;;
    -c) args+=(-fsyntax-only); shift ;;
    *) args+=("$1"); shift ;;
  esac
done
"${args[@]}"
: > "$out"
