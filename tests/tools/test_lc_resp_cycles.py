"""The lymphatic-contraction and respiratory passes (tests/tools/onecycle_probe) against a numpy
transcription: the averaged running slope and its extremes (the copied edges left out), the
chart's lower trace, the thresholds, the contraction peaks, the rows from peak to peak with
durations and areas in seconds; the flow, the breath starts, the rows with and without
pressure (a lung of known compliance and resistance), an apnoea never ended, and the results
graph's windows. Synthetic contraction trains (known peaks, starts, amplitudes, baseline) and
breathing (known tidal volume, rate, inspiratory and expiratory times, apnoeas), with noise."""
import sys

import numpy as np

from cycle_row_reference import f32, find_max_vctr_indices, find_min_indices, lc_row, moving_average, resp_row
from zvoprobe import Checks, counted, run, split_counted

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(85)
LC_INDEX_COLUMNS = set(range(14, 19))
RESP_INDEX_COLUMNS = {15, 16}


def running_slope(values, rate):
    scale = float(f32(rate) / f32(9))
    x = values.astype(float)
    sums = np.convolve(x, np.ones(3))[:len(x)]
    out = np.zeros(len(x))
    out[10:] = (sums[10:] - sums[7:-3]) * scale
    return out


def scaled_of(x, display):
    top, bottom = display
    return ((x.astype(float) - bottom) / (top - bottom)).astype(f32)


def check_lc(what, x, rate, settings, start, end, display, least):
    top, bottom = display
    scaled = scaled_of(x, display)
    got = run(build, ["lc %r %d %d %s %s %r %r %s" % (rate, start, end, counted(settings), counted(scaled), top,
                                                     bottom, counted(x))], "onecycle_probe")[0]
    d = running_slope(x, rate).astype(f32)
    smooth, high, low = moving_average(d, int(settings[3]))
    check.near(what + ": extremes", got[:2], [f32(high), f32(low)], 1e-6, relative=True)
    got_s, at = split_counted(got, 2)
    check.near(what + ": averaged slope", got_s, smooth, 1e-6 * max(abs(high), abs(low), 1.0))
    chart, at = split_counted(got, at)
    n = len(x)
    span = float(got[0]) - float(got[1])
    lower_trace = np.zeros(n) if span == 0 else (got_s - float(got[1])) / span * 0.5
    check.near(what + ": the averaged slope in the lower half", chart[n:2 * n], lower_trace, 1e-6)
    upper, lower = f32(float(f32(got[0])) / settings[1]), f32(float(f32(got[1])) / settings[1])
    check.near(what + ": thresholds", got[at:at + 2], [upper, lower], 0)
    window = got[at + 2]
    peaks, at = split_counted(got, at + 3)
    s32 = got_s.astype(f32)
    want = find_max_vctr_indices(x, s32, n, upper, lower, start, end)
    check.true(what + ": peaks %s, expected %s" % (list(peaks[:6]), want[:6]), list(peaks) == want)
    rows = [lc_row(settings, x, s32, rate, want[j - 1] if j else 0, want[j], want[j + 1])
            for j in range(len(want) - 1)]
    longest = max((int(r[18]) - int(r[17]) for r in rows), default=0)
    check.true(what + ": %d contractions, at least %d expected" % (len(rows), least), len(rows) >= least)
    check.true(what + ": window %d, expected %d" % (window, int(longest * 1.2)), window == int(longest * 1.2))
    check.rows(what, got, at, rows, 19, LC_INDEX_COLUMNS)
    return rows


def check_resp(what, v, p, rate, settings, start, end, display, least):
    top, bottom = display
    scaled = scaled_of(v, display)
    got = run(build, ["resp %r %d %d %s %s %r %r %s %s" % (rate, start, end, counted(settings), counted(scaled), top,
                                                          bottom, counted(v), counted(p))], "onecycle_probe")[0]
    q = running_slope(v, rate)
    high, low = max(0.0, q[10:].max()), min(0.0, q[10:].min())
    check.near(what + ": flow extremes", got[:2], [f32(high), f32(low)], 0)
    flow, at = split_counted(got, 2)
    q32 = q.astype(f32)
    check.near(what + ": flow", flow, q32, 0)
    upper, lower = f32(float(f32(high)) / settings[2]), f32(float(f32(low)) / settings[2])
    check.near(what + ": thresholds", got[at:at + 2], [upper, lower], 0)
    window = got[at + 2]
    starts, at = split_counted(got, at + 3)
    n = len(v)
    last = min(end if end >= max(start, 0) else n, n)
    want = find_min_indices(v, q32, n, upper, lower, start, end)
    check.true(what + ": starts %s, expected %s" % (list(starts[:6]), want[:6]), list(starts) == want)
    rows = [resp_row(settings, v, q32, p, rate, want[j - 1], want[j], want[j + 1] if j + 1 < len(want) else last)
            for j in range(1, len(want))]
    longest = max((b - a for a, b in zip(want, want[1:])), default=0)
    check.true(what + ": %d breaths, at least %d expected" % (len(rows), least), len(rows) >= least)
    check.true(what + ": window %d, expected %d" % (window, int(longest * 1.2)), window == int(longest * 1.2))
    check.rows(what, got, at, rows, 17, RESP_INDEX_COLUMNS)
    return rows


# ---- Contractions every 0.7 s on a baseline of 8 mN: a dip where each starts, a peak growing
# from one to the next, noise.
rate = 1000.0
n = 7000
i = np.arange(n)
t = (i % 700) - 250.0
force = (8 + (15 + 0.2 * (i // 700)) * np.exp(-(t / 60) ** 2) - 1.5 * np.exp(-((t + 130) / 15) ** 2) +
         0.02 * rng.standard_normal(n)).astype(f32)
peaks = [250 + 700 * k for k in range(10)]
for what, settings, start, end, least in [
        ("sensitivity 2, smoothing 10", [0, 2, 0.1, 10], 0, n, 8),
        ("sensitivity 100, smoothing 10", [0, 100, 0.5, 10], 0, n, 6),
        ("no smoothing", [0, 2, 1, 0], 0, n, 8),
        ("large smoothing", [0, 2, 10, 150], 0, n, 7),
        ("a stretch", [0, 3, 1, 20], 1000, 5200, 4),
        ("cursors left of the data", [0, 2, 1, 10], 0, -1, 8),
        ("smoothing of half the points", [0, 2, 1, 3500], 0, n, 0)]:
    rows = check_lc("lc " + what, force, rate, settings, start, end, (30.0, 0.0), least)
    if what.startswith("sensitivity 2"):
        # The peaks are the train's, the periods 0.7 s and the durations in seconds.
        found = [int(r[15]) for r in rows]
        check.true("lc peaks near the train's: %s" % found[:4], all(min(abs(p - q) for q in peaks) <= 3 for p in found))
        check.true("lc periods of 0.7 s", all(abs(r[2] - 0.7) < 0.01 for r in rows))
        check.true("lc durations in seconds", all(abs(r[4] + r[5] - r[2]) < 1e-6 for r in rows))
        check.true("lc amplitudes of 15 mN and more: %s" % [r[7] for r in rows[:3]], all(14.5 < r[7] < 18 for r in rows))

# ---- Breathing: a breath every 1.5 s at 1000 points per second, 0.6 L in 1.2 s with the
# largest volume at 0.5 s, then an apnoea of 0.3 s; the pressure of a lung of compliance
# 0.04 L/mmHg and resistance 3 mmHg.s/L. The apnoea sinks by 10 mL, so that a breath starts
# at its last point.
n = 9000
i = np.arange(n)
t = (i % 1500) / 1000.0
inspiring = t < 0.5
volume = np.where(t < 1.2, np.where(inspiring, 0.3 * (1 - np.cos(np.pi * t / 0.5)),
                                    0.3 * (1 + np.cos(np.pi * (t - 0.5) / 0.7))), -0.01 * (t - 1.2) / 0.3)
volume = (volume + 0.00002 * rng.standard_normal(n)).astype(f32)
flow = np.where(t < 1.2, np.where(inspiring, 0.3 * np.pi / 0.5 * np.sin(np.pi * t / 0.5),
                                  -0.3 * np.pi / 0.7 * np.sin(np.pi * (t - 0.5) / 0.7)), -0.01 / 0.3)
pressure = (volume / 0.04 + 3 * flow).astype(f32)
# Raised by 0.1 L the volume never falls back to 1 % of its largest: no apnoea ends.
raised = (volume + f32(0.1)).astype(f32)
for what, v, settings, p, start, end, least in [
        ("with pressure", volume, [1, 70, 5], pressure, 0, n, 4),
        ("without pressure", volume, [1, 70, 5], np.zeros(0, f32), 0, n, 4),
        ("a shorter pressure", volume, [1, 70, 5], pressure[:4000], 0, n, 4),
        ("another level and sensitivity", volume, [5, 40, 10], pressure, 500, 8000, 3),
        ("an apnoea never ended", raised, [1, 70, 5], pressure, 0, n, 4),
        ("cursors left of the data", volume, [1, 70, 5], pressure, 0, -1, 4)]:
    rows = check_resp("resp " + what, v, p, rate, settings, start, end, (0.8, -0.1), least)
    if what == "with pressure":
        # 0.6 L above the apnoea's end 10 mL lower.
        check.true("resp tidal volumes of 0.61 L", all(abs(r[4] - 0.61) < 0.002 for r in rows))
        check.true("resp rates of 40 a minute: %s" % [r[2] for r in rows], all(abs(r[2] - 40) < 0.2 for r in rows))
        check.true("resp inspiration of 0.5 s: %s" % [r[7] for r in rows], all(abs(r[7] - 0.5) < 0.01 for r in rows))
        check.true("resp compliance of 0.04: %s" % [r[11] for r in rows], all(abs(r[11] - 0.04) < 0.004 for r in rows))
    if what == "an apnoea never ended":
        check.true("resp apnoeas never ended have no time: %s" % [r[10] for r in rows], all(r[10] == -1 for r in rows))
    if what == "without pressure":
        check.true("resp no pressure columns", all(not any(r[11:17]) for r in rows))

check.finish()
