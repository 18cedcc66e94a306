"""The working series and passes of the action-potential and calcium-transient modules
(tests/tools/onecycle_probe) against a numpy transcription: the running slope of the values and
its extremes, the toolkit's smoothed slope with the extremes of the chart's upper trace, the
chart's two traces, the cycle boundaries at the detection thresholds, the rows of each cycle
(with the recovery times and durations never met marked -1), the whole selection taken as one
transient and the results graph's window, and the average-cycle export's bytes. Synthetic potentials and transients with noise, the
decay time constant of a clean transient against scipy's curve fit, and lead MLII of
tests/data/ecg taken through both passes as a signal with sharp rises."""
import sys

import numpy as np
from scipy.optimize import curve_fit

from cycle_row_reference import ap_row, ca_row, f32, find_min_indices, reference_ecg
from zvoprobe import Checks, counted, run, split_counted

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(84)
AP_INDEX_COLUMNS = set(range(17, 26))
CA_INDEX_COLUMNS = set(range(20, 24))


def deriv(x, rate, edge):
    """The toolkit's derivative, as the row check takes it."""
    return run(build, ["deriv %r %d %s" % (rate, edge, counted(x))], "cyclerowprobe")[0].astype(f32)


def running_slope(values, rate):
    """The slope of the mean of three points over three points, 0 for the first ten; its
    extremes start at 0."""
    scale = float(f32(rate) / f32(9))
    sums = np.zeros(len(values))
    out = np.zeros(len(values))
    for i in range(len(values)):
        sums[i] = sum(float(values[k]) for k in range(max(0, i - 2), i + 1))
        if i >= 10:
            out[i] = (sums[i] - sums[i - 3]) * scale
    return out, max(0.0, out.max(initial=0.0)), min(0.0, out.min(initial=0.0))


def lower_trace(d, low, high):
    span = high - low
    if span == 0:
        return np.zeros(len(d), f32)
    return ((d.astype(float) - low) / span * 0.5).astype(f32)


def compare_chart(what, chart, scaled, derivative, low, high):
    n = len(scaled)
    check.true(what + ": three traces in the chart", len(chart) == 3 * n)
    if len(chart) != 3 * n:
        return
    check.near(what + ": the channel in the upper half", chart[:n], f32(0.5) * scaled + f32(0.5), 0)
    check.near(what + ": the slope in the lower half", chart[n:2 * n], lower_trace(derivative, low, high), 1e-7)
    check.near(what + ": the third trace unused", chart[2 * n:], np.zeros(n), 0)


def check_ap(what, x, rate, settings, start, end, display, least):
    top, bottom = display
    scaled = ((x.astype(float) - bottom) / (top - bottom)).astype(f32)
    got = run(build, ["ap %r %d %d %s %s %r %r %s" % (rate, start, end, counted(settings), counted(scaled), top,
                                                     bottom, counted(x))], "onecycle_probe")[0]
    slope, high, low = running_slope(x, rate)
    d = slope.astype(f32)
    check.near(what + ": slope extremes", got[:2], [f32(high), f32(low)], 0)
    got_d, at = split_counted(got, 2)
    check.near(what + ": running slope", got_d, d, 0)
    chart, at = split_counted(got, at)
    compare_chart(what, chart, scaled, d, float(f32(low)), float(f32(high)))
    upper, lower = f32(float(f32(high)) / settings[1]), f32(float(f32(low)) / settings[1])
    check.near(what + ": thresholds", got[at:at + 2], [upper, lower], 0)
    window = got[at + 2]
    bounds, at = split_counted(got, at + 3)
    want = find_min_indices(x, d, len(x), upper, lower, start, end)
    check.true(what + ": boundaries %s, expected %s" % (list(bounds[:6]), want[:6]), list(bounds) == want)
    rows, longest = [], 0
    if len(want) >= 2:
        for first, last in zip(want, want[1:]):
            row = ap_row(settings, x, d, rate, first, last)
            for j in range(3):
                if row[22 + j] < 0:
                    row[11 + j] = -1
            if row[25] < 0:
                row[15] = -1
            rows.append(row)
            longest = max(longest, last - first)
    check.true(what + ": %d potentials, at least %d expected" % (len(rows), least), len(rows) >= least)
    check.true(what + ": window %d, expected %d" % (window, int(longest * 1.2)), window == int(longest * 1.2))
    check.rows(what, got, at, rows, 26, AP_INDEX_COLUMNS)
    return rows


def check_ca(what, x, rate, levels, start, end, display, least):
    top, bottom = display
    scaled = ((x.astype(float) - bottom) / (top - bottom)).astype(f32)
    limit, level_a, level_b = levels
    got = run(build, ["ca %r %d %d %r %r %r %s %r %r %s" % (rate, start, end, limit, level_a, level_b,
                                                           counted(scaled), top, bottom, counted(x))],
              "onecycle_probe")[0]
    # The extremes come from the upper trace read back in the channel's units.
    upper_trace = f32(0.5) * scaled + f32(0.5)
    y = bottom + (top - bottom) * 2.0 * (upper_trace.astype(float) - 0.5)
    _, high, low = running_slope(y, rate)
    check.near(what + ": slope extremes", got[:2], [high, low], 1e-9, relative=True)
    d = deriv(x, rate, 3)
    got_d, at = split_counted(got, 2)
    check.near(what + ": smoothed slope", got_d, d, 0)
    chart, at = split_counted(got, at)
    compare_chart(what, chart, scaled, d, low, high)
    upper, lower = f32(high / 5), f32(low / 5)
    check.near(what + ": thresholds", got[at:at + 2], [upper, lower], 0)
    whole, window = got[at + 2], got[at + 3]
    bounds, at = split_counted(got, at + 4)
    want = find_min_indices(x, d, len(x), upper, lower, start, end)
    stretch = (max(start, 0), end if end >= max(start, 0) else len(x))
    if len(want) < 2:
        expected_whole, want = 1, list(stretch)
        rows = [ca_row(x, d, rate, stretch[0], stretch[1], limit, level_a, level_b)]
        expected_window = stretch[1] - stretch[0]
    else:
        expected_whole = 0
        rows = [ca_row(x, d, rate, a, b, limit, level_a, level_b) for a, b in zip(want, want[1:])]
        expected_window = int(max(b - a for a, b in zip(want, want[1:])) * 1.2)
    check.true(what + ": whole selection %d, expected %d" % (whole, expected_whole), whole == expected_whole)
    check.true(what + ": boundaries %s, expected %s" % (list(bounds[:6]), want[:6]), list(bounds) == want)
    check.true(what + ": %d transients, at least %d expected" % (len(rows), least), len(rows) >= least)
    check.true(what + ": window %d, expected %d" % (window, expected_window), window == expected_window)
    check.rows(what, got, at, rows, 24, CA_INDEX_COLUMNS)
    return rows


# ---- Synthetic potentials: upstrokes every 420 ms on a sinking rest, a plateau and a
# repolarisation, with noise; the recoveries at several levels, one never met.
rate = 1000.0
n = 5000
t = np.arange(n) / rate
period = 0.42
phase = (t % period) / period
rise = 1 / (1 + np.exp(-(phase - 0.2) * period * rate / 1.3))
repol = 1 / (1 + np.exp(-(phase - 0.75) * period * rate / 20))
potential = (-80 - 4 * ((phase - 0.2) % 1) + 115 * rise * (1 - repol) + 0.15 * rng.standard_normal(n)).astype(f32)
for what, settings, start, end, least in [
        ("whole display, sensitivity 2", [0, 2, 30, 60, 90, 0], 0, n, 9),
        ("a stretch, sensitivity 3", [0, 3, 10, 50, 95, 0], 700, 3900, 6),
        ("a recovery of 100 % never met", [0, 2, 0, 50, 100, 0], 0, n, 9),
        ("cursors left of the data", [0, 4, 30, 60, 90, 0], 0, -1, 9),
        ("one boundary", [0, 2, 30, 60, 90, 0], 300, 700, 0)]:
    check_ap("ap " + what, potential, rate, settings, start, end, (50.0, -100.0), least)

# ---- Synthetic transients: rises every 600 ms with a decay of 90 ms, noise; a stretch
# inside one decay is one transient.
rate = 1000.0
n = 6000
k = np.arange(n)
since = (k - 60) % 600
calcium = (0.1 + 0.8 * (1 - np.exp(-since / 4.0)) * np.exp(-since / 90.0) + 0.002 * rng.standard_normal(n)).astype(f32)
for what, levels, start, end, least in [
        ("whole display", (0.05, 0.5, 0.3), 0, n, 9),
        ("a stretch, other levels", (0.2, 0.6, 0.15), 1000, 4000, 4),
        ("inside one decay", (0.05, 0.5, 0.3), 700, 1200, 1),
        ("cursors left of the data", (0.05, 0.5, 0.3), 0, -1, 9)]:
    check_ca("ca " + what, calcium, rate, levels, start, end, (1.5, 0.0), least)

# The exponential-plus-constant decay constant of a clean transient is within 5 % of a least-squares
# curve fit over the same samples (its constant is taken from the ends, not fitted).
clean = (0.1 + 0.8 * (1 - np.exp(-since / 4.0)) * np.exp(-since / 90.0)).astype(f32)
rows = check_ca("ca clean", clean, rate, (0.02, 0.5, 0.3), 0, n, (1.5, 0.0), 9)
for j, row in enumerate(rows[1:4]):
    start, end = int(row[20]), int(row[20]) + 600
    steepest = int(row[23])
    decay = [q for q in range(steepest, end) if clean[q] > clean[start] + f32(0.02)]
    tq = np.arange(1, len(decay) + 1) * 1.0
    (a, tau, c), _ = curve_fit(lambda s, a, tau, c: a * np.exp(-s / tau) + c, tq, clean[decay].astype(float),
                               p0=(0.5, 80.0, 0.1))
    check.true("ca clean transient %d: logistic tau %r, curve fit %r" % (j, row[14], tau),
               abs(row[14] - tau) <= 0.05 * tau)

# ---- The average-cycle export: its header lines, each value as C's %g writes it, a blank line.
values = [0.1, 1234567.0, 1e-7, -2.5, 100000.0, 1e6, 0.0001, 1e-5, 123456.7, 0.0, -0.0, 2.0 / 3.0, 1e300]
for what, export_rate, averages in [("values", 1000.0, values), ("no average", 333.9, []),
                                    ("one value", 20000.0, [0.5])]:
    got = run(build, ["export %r 0 0 %s" % (export_rate, counted(averages))], "onecycle_probe")[0]
    expected = ("Average Cycle Export \nSampling Speed: %d\nCa Concentration\n " % int(export_rate) +
                "".join("%g\n" % v for v in averages) + "\n").encode("utf-8")
    text = bytes(int(b) for b in got[1:])
    check.true("export %s: %r, expected %r" % (what, text, expected), int(got[0]) == len(got) - 1 and text == expected)

# ---- Lead MLII of the reference recording, 20 seconds at 360 per second: the R waves are
# the sharp rises.
mlii, r_waves = reference_ecg()
ecg_rate = 360.0
n = int(20 * ecg_rate)
lead = mlii[:n]
annotated = sum(1 for r in r_waves if r < n)
check_ap("MLII as potentials", lead, ecg_rate, [0, 2, 30, 60, 90, 0], 0, n, (2.0, -1.5), annotated - 4)
check_ca("MLII as transients", lead, ecg_rate, (0.1, 0.5, 0.2), 0, n, (2.0, -1.5), 1)

check.finish()
