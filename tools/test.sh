#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds the engine
# tests with AddressSanitizer and UndefinedBehaviorSanitizer and runs them again, and
# with ThreadSanitizer for the tests that run threads (their names hold "Threads").
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 600

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZVO_SANITIZE=ON -DZVO_BUILD_GUI=OFF -DZVO_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs" --target zvobase_tests
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 600 -L engine

cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZVO_TSAN=ON -DZVO_BUILD_GUI=OFF -DZVO_BUILD_BENCH=OFF
cmake --build build-tsan -j "$jobs" --target zvobase_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build-tsan -j "$jobs" --output-on-failure --timeout 600 --no-tests=error -L engine -R Threads
