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


def split_counted(values, at):
    """The values counted at values[at] (the count, then the values), and the index after."""
    n = int(values[at])
    return values[at + 1:at + 1 + n], at + 1 + n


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

    def row(self, what, got, expected, index_columns):
        """A row against its transcription: the index columns exactly, the others to 1e-6
        relative (absolute below 1)."""
        for k in range(len(expected)):
            if k in index_columns:
                good = got[k] == expected[k]
            else:
                good = abs(got[k] - expected[k]) <= 1e-6 * max(abs(expected[k]), 1.0)
            self.true("%s column %d: %r, expected %r" % (what, k, got[k], expected[k]), good)

    def rows(self, what, got, at, rows, width, index_columns):
        """The rows the probe answered from got[at] on (their count, then width values a row)
        against the transcription's, each as row() holds it."""
        count = int(got[at])
        self.true("%s: %d rows, expected %d" % (what, count, len(rows)), count == len(rows))
        flat = got[at + 1:]
        if count != len(rows) or len(flat) != width * count:
            self.true("%s: %d values per row" % (what, width), False)
            return
        for j, row in enumerate(rows):
            self.row("%s cycle %d" % (what, j), flat[width * j:width * (j + 1)], row, index_columns)

    def finish(self):
        for f in self.failures:
            print("FAIL", f)
        sys.exit(1 if self.failures else 0)
