"""Shared steps of the outside checks of the program's zip archives: locating the probe
program that writes and reads them (a missing one fails the check), unzip's own test, and
the report of the failures."""
import os
import shutil
import subprocess
import sys


def probe(build, name):
    """The probe program's path. A probe that is not built fails the check: a build that left
    it out must not pass for one that checked."""
    path = os.path.join(build, "tests", "tools", name, name)
    if not os.path.exists(path):
        finish(["%s is not built: %s" % (name, path)])
    return path


def gui_test_program(build):
    """The GUI test program and xvfb-run, for the checks of files the GUI tests write; either
    missing fails the check."""
    program = os.path.join(build, "tests", "zvogui_tests")
    xvfb = shutil.which("xvfb-run")
    missing = []
    if not os.path.exists(program):
        missing.append("the GUI test program is not built: %s" % program)
    if xvfb is None:
        missing.append("xvfb-run is not installed (tools/install-deps.sh installs xvfb)")
    if missing:
        finish(missing)
    return program, xvfb


# The exit code CTest reads as a check that could not run here (SKIP_RETURN_CODE), shown as
# skipped rather than passed.
SKIPPED = 77


def skip(reason):
    print("skipped:", reason)
    sys.exit(SKIPPED)


def unzip_program(failures):
    """unzip's path, or None with a failure when it is not installed."""
    unzip = shutil.which("unzip")
    if unzip is None:
        failures.append("unzip is not installed (tools/install-deps.sh installs it)")
    return unzip


def unzip_test(path, failures, entries=()):
    """unzip -t over the archive: every entry (or the entries named) inflates and matches
    its CRC-32."""
    unzip = unzip_program(failures)
    if unzip is None:
        return
    result = subprocess.run([unzip, "-t", path] + list(entries), capture_output=True, text=True, errors="replace")
    if result.returncode != 0:
        failures.append("%s: unzip -t: %s" % (path, result.stdout + result.stderr))


def finish(failures):
    for failure in failures:
        print("FAIL", failure)
    sys.exit(1 if failures else 0)
