"""Runs the numeric probe programs (tests/tools/algoprobe, tests/tools/cycleprobe) for the
outside checks."""
import os
import subprocess
import sys

import numpy as np


def probe_path(build_dir, program="algoprobe"):
    return os.path.join(build_dir, "tests", "tools", program, program)


def numbers(values):
    """Text of a list of numbers that reads back exactly."""
    return " ".join(map(repr, np.asarray(values, dtype=np.float64).tolist()))


def counted(values):
    values = list(values)
    return "%d %s" % (len(values), numbers(values))


def run(build_dir, commands, program="algoprobe"):
    """Sends the commands, one a line; returns one numpy array per command."""
    result = subprocess.run([probe_path(build_dir, program)], input="\n".join(commands) + "\n",
                            capture_output=True, text=True, check=True)
    lines = result.stdout.splitlines()
    if len(lines) != len(commands):
        sys.exit("probe answered %d lines to %d commands" % (len(lines), len(commands)))
    return [np.array(line.split(), dtype=float) for line in lines]


class Checks:
    """Collects failures and reports them all at the end."""

    def __init__(self):
        self.failures = []

    def near(self, what, got, expected, tolerance, relative=False):
        got = np.asarray(got)
        expected = np.asarray(expected)
        if got.shape != expected.shape:
            self.failures.append("%s: shape %s, expected %s" % (what, got.shape, expected.shape))
            return
        error = np.max(np.abs(got - expected)) if got.size else 0.0
        if relative:
            error /= max(np.max(np.abs(expected)), 1e-300)
        if not error <= tolerance:
            self.failures.append("%s: error %.3g above %.3g" % (what, error, tolerance))

    def true(self, what, condition):
        if not condition:
            self.failures.append(what)

    def finish(self):
        for f in self.failures:
            print("FAIL", f)
        sys.exit(1 if self.failures else 0)
