"""The pressure-volume loop module's channel pass and loop detection (tests/tools/pvloop_probe)
against a numpy transcription: the preview's pressure and volume halves, the running dP/dt of
the preview pressure with its extremes past the first ten points, the thresholds at several
sensitivities, the loop splits between the cursors and every loop's row (the row half is
the transcription shared with tests/tools/test_cycle_rows.py). The data: a time-varying
elastance occlusion run of a ventricle, with known Emax, V0 and EDPVR, a steady heart rate,
end-diastolic volumes falling beat by beat and an ECG whose R wave stands at end-diastole.
Then a pressure channel whose display range is empty: no value that is not a number reaches
the preview or the thresholds."""
import sys

import numpy as np

from cycle_row_reference import PV_INDEX_COLUMNS, f32, lowest_point, next_fall, next_rise, pv_row
from pvloop_reference import BEATS, P_RANGE, PERIOD, RATE, V_RANGE, fraction, occlusion_run, series_text
from zvoprobe import Checks, run

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(151)


def channel_pass(ps, vs, top, bottom, rate):
    """The preview halves and the running slope of the preview pressure."""
    ps = np.where(np.isfinite(ps), ps, f32(0.5)).astype(f32)
    vs = np.where(np.isfinite(vs), vs, f32(0.5)).astype(f32)
    upper = (ps * f32(0.5) + f32(0.5)).astype(f32)
    lower = (vs * f32(0.5)).astype(f32)
    p = bottom + (top - bottom) * (2.0 * (upper.astype(float) - 0.5))
    z = np.zeros(3)
    s = (p + np.concatenate([z[:1], p[:-1]])) + np.concatenate([z[:2], p[:-2]])
    s3 = np.concatenate([z, s[:-3]])
    d = float(f32(rate) / f32(9)) * (s - s3)
    d = np.where(np.isfinite(d), d, 0.0).astype(f32)
    high = max(0.0, float(d[10:].max())) if len(d) > 10 else 0.0
    low = min(0.0, float(d[10:].min())) if len(d) > 10 else 0.0
    return upper, lower, d, high, low


def find_min_indices(data, detection, count, t1, t2, start, stop):
    """The loop splits as the cycle engine's array search finds them: from the first point,
    after the first rise of detection above the upper threshold, the lowest data point (the
    earliest, strictly below where the search window starts) of each stretch up to where
    detection next falls to the lower threshold; kept strictly inside (start, stop)."""
    upper, lower = max(t1, t2), min(t1, t2)
    end, limit = count, count if stop < 0 else stop
    k = next_rise(detection, 0, end, upper)
    w, m, found = 0, -1, []
    while k < end:
        e = next_fall(detection, k + 1, end, lower)
        m = lowest_point(data, w, e, m)
        if m > 0 and m >= w:
            if start < m < limit:
                found.append(m)
            w = e
        k = next_rise(detection, e + 1, end, upper)
    return found


pressure, volume, ecg = occlusion_run(rng)
n = len(pressure)
ps, vs = fraction(pressure, *P_RANGE), fraction(volume, *V_RANGE)
ranges = "%r %r %r %r %r" % (RATE, P_RANGE[0], P_RANGE[1], V_RANGE[0], V_RANGE[1])
upper, lower, slope, high, low = channel_pass(ps, vs, P_RANGE[0], P_RANGE[1], RATE)

# ---- The channel pass.
got = run(build, ["series %s %s" % (ranges, series_text(pressure, ps, volume, vs, ecg))], "pvloop_probe")[0]
check.true("slope maximum %r, expected %r" % (got[0], high), got[0] == high)
check.true("slope minimum %r, expected %r" % (got[1], low), got[1] == low)
check.near("ECG extremes", got[2:4], [float(ecg.max()), float(ecg.min())], 0.0)
trace = got[5:]
check.true("trace of %d values" % got[4], int(got[4]) == 3 * n and len(trace) == 3 * n)
if len(trace) == 3 * n:
    check.near("pressure half", trace[:n], upper, 0.0)
    check.near("volume half", trace[n:2 * n], lower, 0.0)
    check.near("dP/dt", trace[2 * n:], slope, 1e-6 * max(high, -low))

# ---- The loops between the cursors, over sensitivities, end-systolic rules and offsets.
cases = []
all_splits = find_min_indices(upper, slope, n, f32(high / 4), f32(low / 4), 0, n)
check.true("%d splits of %d beats" % (len(all_splits), BEATS), BEATS - 1 <= len(all_splits) <= BEATS + 1)
for sensitivity in (2, 4, 10):
    cases.append((0, n, 5, 0, 0, 0, 0, sensitivity))
for rule, es_offset, ed_offset, use_ecg in [(1, 2, -1, 1), (2, -3, 4, 0), (3, 0, 0, 1), (0, 0, 0, 1)]:
    cases.append((0, n, 5, es_offset, rule, ed_offset, use_ecg, 4))
# A split on a cursor is dropped; the cursors' order is the dialog's to make.
if len(all_splits) > 6:
    cases.append((all_splits[1], all_splits[6], 8, 0, 0, 0, 0, 4))
commands = ["loops %s %d %d %d %d %d %d %d %d %s" % ((ranges,) + case + (series_text(pressure, ps, volume, vs, ecg),))
            for case in cases]
for case, got in zip(cases, run(build, commands, "pvloop_probe")):
    first, last, tau, es_offset, rule, ed_offset, use_ecg, sensitivity = case
    what = "cursors %d-%d rule %d sensitivity %d ecg %d" % (first, last, rule, sensitivity, use_ecg)
    up, down = f32(high / sensitivity), f32(low / sensitivity)
    check.true("%s: thresholds %r %r" % (what, got[0], got[1]), got[0] == up and got[1] == down)
    splits = find_min_indices(upper, slope, n, up, down, first, last)
    if len(splits) < 2:
        splits = []
    k = int(got[2])
    check.true("%s: splits %s, expected %s" % (what, list(got[3:3 + k]), splits), list(got[3:3 + k]) == splits)
    rows = int(got[3 + k])
    check.true("%s: %d rows" % (what, rows), rows == max(len(splits) - 1, 0))
    values = got[4 + k:].reshape(-1, 43) if rows else np.zeros((0, 43))
    e = ecg if use_ecg else np.zeros(0, f32)
    for j in range(min(rows, len(splits) - 1)):
        expected = pv_row(pressure, volume, e, RATE, splits[j], splits[j + 1], float(tau), es_offset, rule, ed_offset)
        for c in range(43):
            ok = values[j][c] == expected[c] if c in PV_INDEX_COLUMNS else \
                abs(values[j][c] - expected[c]) <= 1e-6 * max(abs(expected[c]), 1.0)
            check.true("%s loop %d column %d: %r, expected %r" % (what, j, c, values[j][c], expected[c]), ok)
    if first > 0:
        check.true("%s: the split on the first cursor is dropped" % what, first not in splits)
    if rows >= 3 and rule == 0 and sensitivity == 4:
        # The run's own numbers past the first loop, which the slope's start-up may cut
        # short: the heart rate, the falling end-diastolic volume and, with the ECG,
        # end-diastole at the R wave.
        whole = values[1:]
        # The splits sit on noisy minima: each rate within 5 bpm, their mean within 1.
        check.near("%s heart rate" % what, whole[:, 2], np.full(len(whole), 60 * RATE / PERIOD), 5.0)
        check.near("%s mean heart rate" % what, np.mean(whole[:, 2]), 60 * RATE / PERIOD, 1.0)
        check.true("%s: EDV falls" % what, np.all(np.diff(whole[:, 12]) < 0))
        if use_ecg:
            r_waves = (whole[:, 34] + 100) % PERIOD
            check.true("%s: ED at the R wave %s" % (what, r_waves),
                       np.all(np.minimum(np.abs(r_waves - 4), np.abs(r_waves - 404)) <= 3))

# ---- A pressure whose display maximum equals its minimum.
flat = fraction(pressure, 50.0, 50.0)
got = run(build, ["loops %r 50 50 %r %r 0 %d 5 0 0 0 0 4 %s" % (RATE, V_RANGE[0], V_RANGE[1], n,
                                                               series_text(pressure, flat, volume, vs, None))],
          "pvloop_probe")[0]
check.true("flat pressure: thresholds %r %r" % (got[0], got[1]), got[0] == 0 and got[1] == 0)
check.true("flat pressure: no loop", got[2] == 0)
got = run(build, ["series %r 50 50 %r %r %s" % (RATE, V_RANGE[0], V_RANGE[1],
                                                series_text(pressure, flat, volume, vs, None))], "pvloop_probe")[0]
check.true("flat pressure: every value a number", np.all(np.isfinite(got)))
check.true("flat pressure: the preview in the middle", np.all(got[5:5 + n] == 0.75))
check.finish()
