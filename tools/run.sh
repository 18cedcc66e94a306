#!/usr/bin/env bash
# Installs what is missing, builds the program (and only what it links) and starts it
# (tools/start.sh: on a simulated unit when no unit is attached).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
# The build type's own flags, optimised for speed, also where tools/test.sh configured the
# folder to compile faster.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g -DNDEBUG"
cmake --build build -j "${ZVO_JOBS:-$(nproc)}" --target plurimond

exec bash tools/start.sh "$@"
