"""The blood-pressure module's working series and its pass over the beats between the cursors
(tests/tools/bpselection_probe) against a numpy transcription: the moving average, the running
slope whose extremes set the thresholds and the chart's slope scale, the chart's two traces,
the beat boundaries found on dP/dt or on the pressure level at several sensitivities, the rows
of each beat and the results graph's window. Synthetic ventricular and arterial pressures
with an ECG; then pressures beating with the reference beats of lead MLII of
tests/data/ecg, that lead as the ECG the end-diastoles are taken from."""
import sys

import numpy as np

from cycle_row_reference import (BP_FITTED_COLUMNS, BP_INDEX_COLUMNS, FIT_TOLERANCE, arterial, bp_row, ecg_train, f32, find_min_indices,
                                 reference_ecg, ventricular)
from zvoprobe import Checks, counted, run, split_counted

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(83)
DISPLAY_MAX, DISPLAY_MIN = 150.0, -10.0
SENSITIVITY = 34


def derivs(series_list, rate, edge):
    """The toolkit's derivative of each series, as the row check takes it, in one probe run."""
    commands = ["deriv %r %d %s" % (rate, edge, counted(x)) for x in series_list]
    return [d.astype(f32) for d in run(build, commands, "cyclerowprobe")]


def deriv(x, rate, edge):
    return derivs([x], rate, edge)[0]


def series(values):
    return counted(values) if values is not None else "0"


def moving_average(x, c):
    out = x.copy()
    w = 2 * c + 1
    if c <= 0 or len(x) < w:
        return out
    sums = np.concatenate([[0.0], np.cumsum(x.astype(float))])
    for i in range(c, len(x) - c):
        out[i] = f32((sums[i + c + 1] - sums[i - c]) / w)
    return out


def slope_extremes(scaled, top, bottom, rate):
    """The running slope of the mean of three points of pressure 1 as the chart shows it."""
    scale = float(f32(rate) / f32(9))
    slots, sums = [0.0, 0.0, 0.0], [0.0, 0.0, 0.0, 0.0]
    high = low = 0.0
    for i, v in enumerate(scaled):
        slots[i % 3] = bottom + (top - bottom) * float(v)
        s = slots[0] + slots[1] + slots[2]
        back = sums[(i + 1) % 4]
        sums[i % 4] = s
        if i + 1 > 10:
            d = (s - back) * scale
            high, low = max(high, d), min(low, d)
    return float(f32(high)), float(f32(low))


class Recording:
    """Four pressures (None: no channel) and an ECG at a rate, and pressure 1 on its display."""

    def __init__(self, rate, pressures, ecg):
        self.rate, self.pressures, self.ecg = rate, pressures, ecg
        self.scaled = ((pressures[0].astype(float) - DISPLAY_MIN) / (DISPLAY_MAX - DISPLAY_MIN)).astype(f32)
        self.derived_by_smoothing = {}

    def inputs(self):
        return "%s %r %r %s %s" % (counted(self.scaled), DISPLAY_MAX, DISPLAY_MIN,
                                   " ".join(series(p) for p in self.pressures), counted(self.ecg))

    def derived(self, smoothing):
        """Smoothed pressures, their dP/dt, the further derivatives of pressure 1, slope extremes;
        worked out once for each smoothing (the series and the passes at it share them)."""
        if smoothing not in self.derived_by_smoothing:
            self.derived_by_smoothing[smoothing] = self.derive(smoothing)
        return self.derived_by_smoothing[smoothing]

    def derive(self, smoothing):
        smoothed = [moving_average(p, smoothing) if p is not None else None for p in self.pressures]
        present = [p for p in smoothed if p is not None]
        slopes = iter(derivs(present, self.rate, 3))
        dpdt = [next(slopes) if p is not None else np.zeros(0, f32) for p in smoothed]
        d2 = deriv(dpdt[0], self.rate, 6)
        d3 = deriv(d2, self.rate, 9)
        d4 = deriv(d3, self.rate, 12)
        extremes = slope_extremes(self.scaled, DISPLAY_MAX, DISPLAY_MIN, self.rate)
        return smoothed, dpdt, d2, d3, d4, extremes


def check_series(what, rec, smoothing):
    got = run(build, ["derive %r %d %s" % (rec.rate, smoothing, rec.inputs())], "bpselection_probe")[0]
    smoothed, dpdt, d2, d3, d4, (high, low) = rec.derived(smoothing)
    check.near(what + ": slope extremes", got[:2], [high, low], 1e-6, relative=True)
    at = 2
    got_smoothed, at = split_counted(got, at)
    check.near(what + ": smoothed pressure 1", got_smoothed, smoothed[0], 0)
    for c in range(4):
        got_d, at = split_counted(got, at)
        check.near(what + ": dP/dt %d" % (c + 1), got_d, dpdt[c], 0)
    for name, expected in (("d2", d2), ("d3", d3), ("d4", d4)):
        got_d, at = split_counted(got, at)
        check.near(what + ": " + name, got_d, expected, 0)
    chart, at = split_counted(got, at)
    n = len(rec.scaled)
    check.true(what + ": three traces in the chart", len(chart) == 3 * n)
    if len(chart) == 3 * n:
        check.near(what + ": pressure 1 in the upper half", chart[:n], f32(0.5) * rec.scaled + f32(0.5), 1e-7)
        span = high - low
        lower = (dpdt[0].astype(float) - low) / span * 0.5 if span != 0 else np.zeros(n)
        check.near(what + ": dP/dt in the lower half", chart[n:2 * n], lower.astype(f32), 1e-7)
        check.near(what + ": the third trace unused", chart[2 * n:], np.zeros(n), 0)
        check.true(what + ": the chart is finite", bool(np.all(np.isfinite(chart))))


def expected_pass(rec, settings, smoothing, use_derivative, start, end):
    smoothed, dpdt, d2, d3, d4, (high, low) = rec.derived(smoothing)
    p1 = rec.pressures[0]
    n = len(p1)
    sensitivity = float(f32(settings[SENSITIVITY]))
    if not sensitivity > 0:
        return None
    if use_derivative:
        upper, lower, detection = f32(high / sensitivity), f32(low / sensitivity), dpdt[0]
    else:
        if start >= n:
            return f32(0), f32(0), 0, [], []
        segment = p1[start:min(max(end, start + 1), n)].astype(float)
        middle = (segment.max() + segment.min()) / 2
        half = (segment.max() - segment.min()) / sensitivity
        upper, lower, detection = f32(middle + half), f32(middle - half), p1
    bounds = find_min_indices(p1, detection, n, upper, lower, start, end)
    rows, longest = [], 0
    if len(bounds) >= 2:
        pressures = [p if p is not None else np.zeros(0, f32) for p in rec.pressures]
        for k in range(len(bounds) - 1):
            first, last = bounds[k], bounds[k + 1]
            nxt = bounds[k + 2] if k + 2 < len(bounds) else min(last + (last - first), n)
            rows.append(bp_row(settings, pressures, dpdt, rec.ecg, d2, d4, rec.rate, first, last, nxt))
            longest = max(longest, last - first)
    return upper, lower, int(longest * 1.1) if rows else 0, bounds, rows


def check_pass(what, rec, settings, smoothing, use_derivative, start, end, least_beats=0):
    got = run(build, ["pass %r %d %d %d %d %s %s" % (rec.rate, smoothing, int(use_derivative), start, end,
                                                    counted(settings), rec.inputs())], "bpselection_probe")[0]
    want = expected_pass(rec, settings, smoothing, use_derivative, start, end)
    if want is None:
        check.true(what + ": no beat without a sensitivity", len(got) == 5 and got[3] == 0 and got[4] == 0)
        return
    upper, lower, window, bounds, rows = want
    if len(bounds) < 2:
        check.true(what + ": no rows", got[4 + len(bounds)] == 0)
    else:
        check.near(what + ": thresholds", got[:2], [upper, lower], 0)
    got_bounds, at = split_counted(got, 3)
    check.true(what + ": boundaries %s, expected %s" % (list(got_bounds[:6]), bounds[:6]),
               list(got_bounds) == bounds)
    check.true(what + ": %d beats, at least %d expected" % (len(rows), least_beats), len(rows) >= least_beats)
    check.true(what + ": window %d, expected %d" % (got[2], window), got[2] == window)
    count = int(got[at])
    check.true(what + ": %d rows, expected %d" % (count, len(rows)), count == len(rows))
    if count != len(rows):
        return
    flat = got[at + 1:]
    check.true(what + ": 148 values per row", len(flat) == 148 * count)
    for k, row in enumerate(rows):
        g = flat[148 * k:148 * (k + 1)]
        for c in range(148):
            if c in BP_INDEX_COLUMNS:
                check.true("%s beat %d column %d: %r, expected %r" % (what, k, c, g[c], row[c]), g[c] == row[c])
            else:
                scale = max(abs(row[c]), 1.0)
                tolerance = FIT_TOLERANCE if c in BP_FITTED_COLUMNS else 1e-6
                check.true("%s beat %d column %d: %r, expected %r" % (what, k, c, g[c], row[c]),
                           abs(g[c] - row[c]) <= tolerance * scale)


def settings_record(use_ecg, sensitivity):
    s = [0.0] * 41
    for ch, values in enumerate([(5, 90, 40, 40, 20, 1), (5, 80, 50, 90, 70, 0), (5, 80, 50, 10, -10, 1),
                                 (0, 70, 30, 100, 90, 0)]):
        s[7 * ch:7 * ch + 6] = values
    s[33] = use_ecg
    s[SENSITIVITY] = sensitivity
    return s


def noisy(x, amount):
    return (x + amount * rng.standard_normal(len(x))).astype(f32)


# ---- Synthetic: a ventricular pressure first and an arterial one first, an ECG.
rate, period, beats = 1000.0, 0.8, 9
n = int(beats * period * rate)
t = np.arange(n) / rate
lv, art = noisy(ventricular(t, period), 0.05), noisy(arterial(t, period), 0.05)
ecg = noisy(ecg_train(t, period), 0.01)
recordings = {
    "ventricular": Recording(rate, [lv, art, noisy(ventricular(t, period) - 30, 0.05), None], ecg),
    "arterial": Recording(rate, [art, lv, None, noisy(arterial(t, period) * 0.5, 0.05)], np.zeros(0, f32)),
}
for name, rec in recordings.items():
    for smoothing in (0, 3):
        check_series("%s smoothing %d" % (name, smoothing), rec, smoothing)
cases = [
    # recording, smoothing, on dP/dt, sensitivity, start, end, at least this many beats
    ("ventricular", 0, True, 2.0, 0, n, 7),
    ("ventricular", 3, True, 3.0, 0, n, 7),
    ("ventricular", 3, True, 5.0, 1234, 5678, 4),
    ("ventricular", 3, False, 2.5, 0, n, 7),
    ("ventricular", 0, False, 4.0, 1234, 5678, 4),
    ("arterial", 3, True, 3.0, 0, n, 7),
    ("arterial", 3, False, 3.0, 0, n, 7),
    ("arterial", 3, False, 6.0, 2000, 6500, 3),
    ("arterial", 3, True, 0.5, 0, n, 0),
    ("arterial", 3, False, 1.0, 0, n, 0),
    ("arterial", 3, True, 0.0, 0, n, 0),
    ("arterial", 3, False, 3.0, n + 10, n + 500, 0),
]
for name, smoothing, on_slope, sensitivity, start, end, least in cases:
    what = "%s %s s=%g [%d, %d) smoothing %d" % (name, "slope" if on_slope else "level", sensitivity, start, end,
                                                 smoothing)
    check_pass(what, recordings[name], settings_record(name == "ventricular", sensitivity), smoothing, on_slope,
               start, end, least)

# ---- Lead MLII of the reference recording as the ECG, the pressures beating with its
# annotated beats, 40 seconds.
mlii, r_waves = reference_ecg()
ecg_rate = 360.0
n = int(40 * ecg_rate)
phase = np.zeros(n)
for a, b in zip(r_waves, r_waves[1:]):
    if a >= n:
        break
    # Systole begins 40 ms after the R wave.
    lo, hi = a + 14, min(b + 14, n)
    phase[lo:hi] = (np.arange(lo, hi) - lo) / (b - a)
rec = Recording(ecg_rate, [noisy(ventricular(phase, 1.0), 0.05), noisy(arterial(phase, 1.0), 0.05), None, None],
                mlii[:n])
annotated = sum(1 for r in r_waves if r < n)
check_series("MLII smoothing 2", rec, 2)
for on_slope, sensitivity in ((True, 3.0), (False, 3.0)):
    check_pass("MLII %s" % ("slope" if on_slope else "level"), rec, settings_record(1, sensitivity), 2, on_slope, 0, n,
               annotated - 4)

check.finish()
