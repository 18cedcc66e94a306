"""Test programs run as CTest shards, each a --gtest_filter of whole test suites (see
cmake/ZvoTestShards.cmake). Checks, against each program's own list of its tests, that the
CTest cases that run the program together run every one of its tests exactly once and that
none of them runs nothing.

usage: check_shards.py <ctest> <folder of the CTest cases> <test program>..."""
import concurrent.futures
import json
import os
import subprocess
import sys

FILTER = "--gtest_filter="


def listed(program, pattern):
    """The full names of the tests that the program runs under the filter pattern."""
    out = subprocess.run([program, "--gtest_list_tests", FILTER + pattern], capture_output=True,
                         text=True, check=True).stdout
    tests = []
    suite = None
    for line in out.splitlines():
        name = line.split("#")[0].rstrip()
        if not name:
            continue
        if name.startswith("  "):
            if suite is None:
                raise SystemExit("a test before any suite in the list: %r" % line)
            tests.append(suite + name.strip())
        else:
            suite = name
    return tests


def ctest_cases(ctest, folder):
    """Every CTest case of the folder, as ctest shows it."""
    shown = subprocess.run([ctest, "--test-dir", folder, "--show-only=json-v1"], capture_output=True,
                           text=True, check=True).stdout
    return json.loads(shown)["tests"]


def cases_running(all_cases, program):
    """(CTest name, filter pattern) of every CTest case whose command runs the program."""
    cases = []
    for test in all_cases:
        command = test.get("command", [])
        # The program as the command, or as what a launcher (with_display.py) starts; not as an argument
        # of a python check like this one.
        runs = [i for i, arg in enumerate(command) if arg == program]
        if not runs or os.path.basename(command[0]).startswith("python"):
            continue
        patterns = [arg[len(FILTER):] for arg in command[runs[0] + 1:] if arg.startswith(FILTER)]
        cases.append((test["name"], patterns[-1] if patterns else "*"))
    return cases


def check(program, cases):
    """The failures of one program's shards; prints how many tests run in how many cases."""
    everything = listed(program, "*")
    failures = []
    if not everything:
        failures.append("%s lists no tests" % program)
    if not cases:
        failures.append("no CTest case runs %s" % program)
    runs = {test: [] for test in everything}
    with concurrent.futures.ThreadPoolExecutor() as pool:
        shards = list(pool.map(lambda case: (case[0], listed(program, case[1])), cases))
    for name, tests in shards:
        if not tests:
            failures.append("%s runs no test" % name)
        for test in tests:
            runs.setdefault(test, []).append(name)
    for test, names in sorted(runs.items()):
        if not names:
            failures.append("%s runs in no CTest case" % test)
        elif len(names) > 1:
            failures.append("%s runs in %s" % (test, ", ".join(names)))
    print("%s: %d tests in %d CTest cases" % (os.path.basename(program), len(everything), len(cases)))
    return failures


def main():
    ctest, folder, programs = sys.argv[1], sys.argv[2], sys.argv[3:]
    all_cases = ctest_cases(ctest, folder)
    failures = []
    for program in programs:
        failures += check(program, cases_running(all_cases, program))
    for failure in failures:
        print("FAIL", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
