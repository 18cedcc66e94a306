"""Runs the compute probe (tests/tools/computeprobe) for the outside checks of computed
channels: sources and definitions in, the online and offline series out."""
import math
import os
import subprocess
import sys

import numpy as np

from zvoprobe import numbers as _numbers


def probe_path(build_dir):
    return os.path.join(build_dir, "tests", "tools", "computeprobe", "computeprobe")


class Block:
    """One block of the probe: sources with display ranges, computed channels in order."""

    def __init__(self, rate=1000.0):
        self.lines = ["clear", "rate %r" % float(rate)]
        self.channels = 0

    def before(self, calculation):
        """The records a calculation stored, placed before the block's channels."""
        self.lines = calculation.lines + self.lines
        return self

    def pressure(self, mmHg):
        self.lines.append("pressure %d" % int(mmHg))
        return self

    def source(self, index, values, display=None):
        values = np.asarray(values, dtype=np.float32)
        self.lines.append("source %d %d %s" % (index, len(values), _numbers(values)))
        if display is not None:
            self.range(index, *display)
        return self

    def range(self, index, low, high):
        self.lines.append("range %d %r %r" % (index, float(low), float(high)))
        return self

    def channel(self, function_type, subtype, params=(0, 0, -1, -1), sources=(0, -1, -1, -1),
                extra=None, expression=None, calibration=None, pressure=None):
        """Adds computed channel 128 + k; params are param1 to param4."""
        p = list(params) + [0] * (4 - len(params))
        s = list(sources) + [-1] * (4 - len(sources))
        self.lines.append("channel %d %d %s %s" % (function_type, subtype, _numbers(p),
                                                   " ".join(str(int(c)) for c in s)))
        if extra is not None:
            self.lines.append("extra %d %s" % (len(extra), _numbers(extra)))
        if expression is not None:
            self.lines.append("expr %s" % expression)
        if calibration is not None:
            self.lines.append("cal %r %r" % (float(calibration[0]), float(calibration[1])))
        if pressure is not None:
            self.lines.append("chpressure %d" % pressure)
        self.channels += 1
        return 128 + self.channels - 1


    def barometric(self, mmhg):
        """The pressure that the start of the recording stores for the online side."""
        self.lines.append("barometric %r" % float(mmhg))
        return self


def run(build_dir, block, edges=False):
    """Records the block and recomputes it; returns (online, offline, codes): one float32
    array per computed channel for each series, and the offline result codes; with edges
    also the edge counts of the computed channels after the recomputation."""
    text = "\n".join(block.lines + ["online", "offline"] + (["edges"] if edges else [])) + "\n"
    result = subprocess.run([probe_path(build_dir)], input=text, capture_output=True, text=True, check=True)
    if result.stderr:
        sys.exit("probe: " + result.stderr)
    lines = result.stdout.split("\n")
    expected = 2 * block.channels
    if len(lines) < expected:
        sys.exit("probe answered %d lines, expected %d" % (len(lines), expected))
    online = [np.array(lines[k].split(), dtype=np.float32) for k in range(block.channels)]
    offline, codes = [], []
    for k in range(block.channels):
        fields = lines[block.channels + k].split()
        codes.append(int(fields[0]))
        offline.append(np.array(fields[1:], dtype=np.float32))
    if edges:
        return online, offline, codes, [int(f) for f in lines[2 * block.channels].split()]
    return online, offline, codes


class Calculation:
    """One online-calculation record of the probe: type, averaging, rate, channels and
    parameters, the frame slots' inputs and display-range changes."""

    def __init__(self, calc_type, average, rate, channels=(0,), params=(0, 100, 80), units=None, values=None):
        self.lines = ["calc %d %d %r" % (calc_type, average, float(rate)),
                      "calcchannels %d %s" % (len(channels), " ".join(str(int(c)) for c in channels)),
                      "calcparams %d %s" % (len(params), _numbers(params))]
        if values is not None:
            self.lines.append("calcvalues %d" % values)
        if units is not None:
            self.lines.append("calcunits %r %r" % (float(units[0]), float(units[1])))

    def units2(self, low, high):
        self.lines.append("calcunits2 %r %r" % (float(low), float(high)))
        return self

    def pressure(self, mmHg):
        self.lines.append("calcpressure %r" % float(mmHg))
        return self

    def store(self, number):
        """Keeps the record as number k of the document's list, for the feed channels."""
        self.lines.append("calcstore %d" % number)
        return self

    def input(self, index, values):
        values = np.asarray(values, dtype=np.float32)
        self.lines.append("calcinput %d %d %s" % (index, len(values), _numbers(values)))
        return self

    def range_at(self, frame, low, high):
        self.lines.append("calcrange %d %r %r" % (frame, float(low), float(high)))
        return self


def calculate(build_dir, calculation):
    """Runs the calculation; returns (params, rows, ends, values): the record's parameters
    after construction, a list of (frame, row array) for every row published, the frames
    that ended a cycle, and the final results."""
    text = "\n".join(calculation.lines + ["calcrun"]) + "\n"
    result = subprocess.run([probe_path(build_dir)], input=text, capture_output=True, text=True, check=True)
    if result.stderr:
        sys.exit("probe: " + result.stderr)
    params, rows, ends, values = [], [], [], []
    for line in result.stdout.split("\n"):
        fields = line.split()
        if not fields:
            continue
        numbers = [float(f) for f in fields[1:]]
        if fields[0] == "params":
            params = numbers
        elif fields[0] == "row":
            rows.append((int(numbers[0]), np.array(numbers[1:])))
        elif fields[0] == "ends":
            ends = [int(f) for f in numbers]
        elif fields[0] == "values":
            values = np.array(numbers)
    return params, rows, ends, values


def completed_thresholds(params):
    """A calculator's parameters after construction: a list of fewer than three becomes
    percent thresholds at 60 and 50 %, a lower threshold above the upper one trades places
    with it."""
    params = [float(p) for p in params]
    if len(params) < 3:
        return [1.0, 60.0, 50.0]
    if params[2] > params[1]:
        params[1], params[2] = params[2], params[1]
    return params


def percent_thresholds(params, display):
    """The upper and lower threshold: percentages of the display range (low, high) when
    parameter 0 is not 0 and a range is known, else parameters 1 and 2 as they are."""
    if params[0] != 0 and display is not None:
        low, high = display
        return low + (high - low) * params[1] / 100, low + (high - low) * params[2] / 100
    return params[1], params[2]


# The caloric equivalents of a litre of O2 for RER 0.70 to 1.00, and the row of a RER.
CALORIC_EQUIVALENTS = [4.686, 4.690, 4.702, 4.714, 4.727, 4.739, 4.751, 4.764, 4.776, 4.788, 4.801, 4.813, 4.825,
                       4.838, 4.850, 4.862, 4.875, 4.887, 4.899, 4.911, 4.924, 4.936, 4.948, 4.961, 4.973, 4.985,
                       4.998, 5.010, 5.022, 5.035, 5.047]


def caloric_row(rer):
    position = (rer - 0.70) * 100 + 0.5
    if not math.isfinite(position) or not -2 ** 31 - 1 < position < 2 ** 31:
        return 0
    return min(max(int(position), 0), 30)


def divide(a, b):
    """a / b in double precision as the calculators divide: infinities and NaN, no error."""
    with np.errstate(all="ignore"):
        return float(np.float64(a) / np.float64(b))
