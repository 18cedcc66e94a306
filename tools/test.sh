#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, each program compiled once
# for each way it is tested:
# - build/ with the build type's flags, but optimised for debugging (-Og) rather than for
#   speed: the application, the GUI tests, the outside checks' probes and the benchmarks;
#   then the GUI tests and the outside checks run. -Og compiles the engine and the application
#   in little more than half the time of -O2, and the tests run about 5 % longer on it (the
#   speed of the optimised program is the benchmarks' to measure, in a build of their own).
#   Its test programs carry no debug information (nothing here reads it), and the benchmarks,
#   which CI builds but never runs, are built unoptimised, linked into two programs and
#   compiled in batches (ZVO_BENCH_BUILD_ONLY, see bench/); the outside checks' probes are
#   linked into one program for the engine's and one for the application's, compiled in
#   batches, each probe's path a link to its program (ZVO_PROBES_ONE_PROGRAM, see tests/).
# - build-asan/ with clang, AddressSanitizer and UndefinedBehaviorSanitizer: the engine, its
#   readers instrumented for the fuzz harnesses too, and the check that every header compiles
#   on its own (clang parses faster and loads a precompiled header lazily); the engine tests
#   run against it, then each fuzz harness of a reader of outside input over its seed corpus
#   (every input that once made a reader fail is in it) plus one second of new inputs
#   (tests/fuzz); the long runs are made by hand (tests/fuzz/run-long.sh).
# - build-tsan/ with clang and ThreadSanitizer: the tests that run threads (their names hold
#   "Threads").
# Prints how long each stage took.
# ZVO_JOBS sets the number of parallel jobs (default: every core this process may run on); the
# test stages run half as many again, since the GUI tests and the recording tests spend a good
# part of their time waiting for timers, the display and their threads (on 2 cores 3 at a time
# take the tests stage from 397 s to 340 s).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/stages.sh

jobs=${ZVO_JOBS:-$(nproc)}
test_jobs=$((jobs + (jobs + 1) / 2))

stage install bash tools/install-deps.sh

stage configure cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZVO_ENGINE_TESTS=OFF \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-Og -g -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-Og -g -DNDEBUG" \
  -DZVO_HEADER_CHECK=OFF "-DZVO_TEST_COMPILE_OPTIONS=-O0;-g0" "-DZVO_BENCH_COMPILE_OPTIONS=-O0;-g0" \
  -DZVO_BENCH_BUILD_ONLY=ON -DZVO_PROBES_ONE_PROGRAM=ON
stage build cmake --build build -j "$jobs"
stage tests ctest --test-dir build -j "$test_jobs" --output-on-failure --timeout 600

# The sanitized engine, unoptimised (the sanitizers' instrumentation is costly to optimise)
# with line tables for the reports, and what the fuzz harnesses link.
stage asan-configure cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZVO_FUZZ=ON -DZVO_FUZZ_SECONDS=1 \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZVO_BUILD_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O0 -g1"
stage asan-build cmake --build build-asan -j "$jobs" --target zvobase_tests zvo_fuzz zvo_header_checks
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  stage asan-tests ctest --test-dir build-asan -j "$test_jobs" --output-on-failure --timeout 600 --no-tests=error -L engine
stage fuzz-tests ctest --test-dir build-asan -j "$jobs" --output-on-failure --no-tests=error -L fuzz

# ThreadSanitizer with clang, unoptimised with line tables for its reports: the threaded tests
# run about as fast as at -O1 (what the sanitizer recommends for speed), and the build takes
# half the time. Unoptimised code only holds more instrumented memory accesses.
stage tsan-configure cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZVO_TSAN=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DZVO_BUILD_GUI=OFF -DZVO_BUILD_BENCH=OFF -DZVO_HEADER_CHECK=OFF \
  "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O0 -g1"
stage tsan-build cmake --build build-tsan -j "$jobs" --target zvobase_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan-suppressions.txt" \
  stage tsan-tests ctest --test-dir build-tsan -j "$test_jobs" --output-on-failure --timeout 600 --no-tests=error -L engine -R Threads
