"""Shared steps of the outside checks of the program's zip archives: locating the probe
program that writes and reads them, unzip's own test, and the report of the failures."""
import os
import shutil
import subprocess
import sys


def probe(build, name):
    """The probe program's path, or None (with a line saying so) when the build has none."""
    path = os.path.join(build, "tests", "tools", name, name)
    if not os.path.exists(path):
        print("%s not built (no GUI build): skipped" % name)
        return None
    return path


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
