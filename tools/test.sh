#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds the engine
# tests with AddressSanitizer and UndefinedBehaviorSanitizer and runs them again, and the
# tests that run threads (their names hold "Threads") with ThreadSanitizer.
# Prints how long each stage took. ZVO_JOBS sets the number of parallel jobs (default: every
# core this process may run on).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/stages.sh

jobs=${ZVO_JOBS:-$(nproc)}

stage install bash tools/install-deps.sh

stage configure cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
stage build cmake --build build -j "$jobs"
stage tests ctest --test-dir build -j "$jobs" --output-on-failure --timeout 600

# The sanitizer builds, with line tables for the reports: AddressSanitizer unoptimised (its
# instrumentation with UndefinedBehaviorSanitizer is costly to optimise), ThreadSanitizer
# at -O1, as it recommends.
sanitizer_flags=(-DCMAKE_BUILD_TYPE=Debug -DZVO_BUILD_GUI=OFF -DZVO_BUILD_BENCH=OFF -DZVO_HEADER_CHECK=OFF)

stage asan-configure cmake -S . -B build-asan -G Ninja "${sanitizer_flags[@]}" -DZVO_SANITIZE=ON \
  "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O0 -g1"
stage asan-build cmake --build build-asan -j "$jobs" --target zvobase_tests
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  stage asan-tests ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 600 -L engine

stage tsan-configure cmake -S . -B build-tsan -G Ninja "${sanitizer_flags[@]}" -DZVO_TSAN=ON \
  "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1"
stage tsan-build cmake --build build-tsan -j "$jobs" --target zvobase_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  stage tsan-tests ctest --test-dir build-tsan -j "$jobs" --output-on-failure --timeout 600 --no-tests=error -L engine -R Threads
