#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the engine tests against
# the engine built with AddressSanitizer and UndefinedBehaviorSanitizer, every other program
# (the application, the GUI tests, the outside checks' probes, the benchmarks) with the build
# type's flags. Then builds the tests that run threads (their names hold "Threads") with
# ThreadSanitizer and runs them, and the fuzz harnesses of the readers of outside input with
# clang, each run over its seed corpus plus a few seconds of new inputs (tests/fuzz).
# Prints how long each stage took.
# ZVO_JOBS sets the number of parallel jobs (default: every core this process may run on).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/stages.sh

jobs=${ZVO_JOBS:-$(nproc)}

stage install bash tools/install-deps.sh

stage configure cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZVO_SANITIZED_ENGINE_TESTS=ON
stage build cmake --build build -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  stage tests ctest --test-dir build -j "$jobs" --output-on-failure --timeout 600

# ThreadSanitizer at -O1, as it recommends, with line tables for its reports.
stage tsan-configure cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZVO_TSAN=ON \
  -DZVO_BUILD_GUI=OFF -DZVO_BUILD_BENCH=OFF -DZVO_HEADER_CHECK=OFF \
  "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1"
stage tsan-build cmake --build build-tsan -j "$jobs" --target zvobase_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  stage tsan-tests ctest --test-dir build-tsan -j "$jobs" --output-on-failure --timeout 600 --no-tests=error -L engine -R Threads

# The fuzz harnesses, built with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# unoptimised with line tables, which halves their build against -O1: only the harnesses and
# the libraries they link. Each runs over its corpus, then ZVO_FUZZ_SECONDS of new inputs.
stage fuzz-configure cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZVO_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DZVO_BUILD_TESTS=OFF -DZVO_BUILD_BENCH=OFF -DZVO_HEADER_CHECK=OFF \
  "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O0 -g1"
stage fuzz-build cmake --build build-fuzz -j "$jobs" --target zvo_fuzz
stage fuzz-tests ctest --test-dir build-fuzz -j "$jobs" --output-on-failure --no-tests=error -L fuzz
