#!/usr/bin/env bash
# Installs what is missing, builds the program (and only what it links) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "${ZVO_JOBS:-$(nproc)}" --target plurimond

exec build/app/plurimond "$@"
