"""The cycle-detection engine against numpy in float32: the smoothed derivatives, the
end-diastolic filter, the smoothed MOBD series, the ECG block pass's classifier values and
the parameters of an averaged cycle's wave points."""
import math
import os
import sys

import numpy as np
from scipy.signal import lfilter

from zvoprobe import Checks, counted, run

build = sys.argv[1]
check = Checks()
f32 = np.float32
rng = np.random.default_rng(72)
here = os.path.dirname(os.path.abspath(__file__))


def probe(commands):
    return run(build, commands, "cycleprobe")


def three_sums(padded):
    """S_k = x_k + x_k+1 + x_k+2 over a float32 series, in float32."""
    return (padded[:-2] + padded[1:-1]) + padded[2:]


def derivative(x, rate, edge, tail):
    """The smoothed derivative with its three-sample lag and its edge fills."""
    n = len(x)
    sums = three_sums(np.concatenate([[x[0], x[0]], x]).astype(f32))
    previous = np.concatenate([np.full(3, f32(3) * x[0], dtype=f32), sums])
    d = ((sums - previous[:n]) * f32(rate)) / f32(9)
    out = np.zeros(n, f32)
    main = np.arange(max(edge, 0) + 2, n - max(tail, 0))
    out[main - 3] = d[main]
    if 0 < edge < n:
        out[:edge] = out[edge]
        out[n - edge:] = out[n - edge - 1]
    return out, max(0.0, float(d[main].max())), min(0.0, float(d[main].min())), float(d[main][-1])


def derivative_data(x, rate, start, count):
    count = min(count, len(x) - start)
    xs = np.concatenate([[x[0], x[0]], x[start:start + count]]).astype(f32)
    sums = three_sums(xs)
    previous = np.concatenate([np.full(3, f32(3) * x[0], dtype=f32), sums])[:count]
    out = np.zeros(len(x), f32)
    out[start:start + count] = (sums - previous) * (f32(rate) / f32(9))
    return out


LVEDP_TAPS = np.array([1, 2, 3, 0, -3, -6, -3, 0, 3, 2, 1], dtype=float)


def lvedp(x, start, count):
    last = start + count
    if last + 1 >= len(x):
        last = len(x) - 1
    out = np.zeros(len(x), f32)
    centre = np.correlate(x.astype(float), LVEDP_TAPS, mode="valid")  # centre i at index i - 5
    idx = np.arange(start + 7, last - 6)
    out[idx] = centre[idx - 5].astype(f32)
    out[last - 6:last] = out[last - 7]
    return out


def mobd(x, target, start, count):
    """Products of four backward differences (the one before start against 0), smoothed by
    a quarter of the value two before and half of the one before."""
    seg = x[start:start + count].astype(f32)
    d = np.abs(np.diff(np.concatenate([[f32(0)], seg]))).astype(f32)  # d[k]: sample start + k
    p = np.zeros(count, f32)
    k = np.arange(4, count)
    p[k] = (((d[k - 1] * f32(10000)) * d[k - 2]) * d[k - 3]) * d[k - 4]
    y = lfilter([1.0], [1.0, -0.5, -0.25], p.astype(float))
    top = y.max()
    if target > top > 0:
        y = y * (target / top)
    out = np.zeros(len(x), float)
    out[start:start + count] = y
    return out


def ecg_like(n, rate, period, noise):
    t = np.arange(n) / rate
    phase = (t % period) / period
    beat = (np.exp(-((phase - 0.30) / 0.012) ** 2) - 0.15 * np.exp(-((phase - 0.28) / 0.008) ** 2)
            + 0.15 * np.exp(-((phase - 0.15) / 0.03) ** 2) + 0.3 * np.exp(-((phase - 0.55) / 0.05) ** 2))
    return (beat + noise * rng.standard_normal(n) + 0.2 * np.sin(2 * np.pi * 0.3 * t)).astype(f32)


# ---- Derivatives and the end-diastolic filter on noisy signals.
x = (np.cumsum(rng.standard_normal(400)) * 0.1).astype(f32)
scale = float(np.max(np.abs(x)))
commands, expected = [], []
for rate, edge, tail in [(1000.0, 3, 0), (360.0, 6, 0), (500.0, 8, 5)]:
    commands.append("deriv %r %d %d %s" % (rate, edge, tail, counted(x)))
    expected.append(derivative(x, rate, edge, tail))
for rate, start, count in [(1000.0, 0, 400), (250.0, 37, 200), (100.0, 390, 50)]:
    commands.append("derivdata %r %d %d %s" % (rate, start, count, counted(x)))
    expected.append(derivative_data(x, rate, start, count))
for start, count in [(0, 400), (0, 120), (50, 300)]:
    commands.append("lvedp %d %d %s" % (start, count, counted(x)))
    expected.append(lvedp(x, start, count))
got = probe(commands)
for k, (rate, edge, tail) in enumerate([(1000.0, 3, 0), (360.0, 6, 0), (500.0, 8, 5)]):
    out, top, bottom, last = expected[k]
    tolerance = 4e-6 * scale * rate  # a few single-precision steps of sums of three samples
    check.near("derivative %g/%d/%d" % (rate, edge, tail), got[k][:-3], out, tolerance)
    check.near("derivative extremes %g" % rate, got[k][-3:], [top, bottom, last], tolerance)
for k, (rate, start, count) in enumerate([(1000.0, 0, 400), (250.0, 37, 200), (100.0, 390, 50)]):
    check.near("derivative data %g/%d/%d" % (rate, start, count), got[3 + k], expected[3 + k],
               4e-6 * scale * rate)
for k, (start, count) in enumerate([(0, 400), (0, 120), (50, 300)]):
    check.near("lvedp %d/%d" % (start, count), got[6 + k], expected[6 + k], 1e-6 * 32 * scale)

# ---- The smoothed MOBD series, scaled and not, over a start.
ecg = ecg_like(3000, 500.0, 0.8, 0.01)
commands, cases = [], [(0.0, 0, 3000), (1.0, 0, 3000), (5e-3, 120, 2000)]
for target, start, count in cases:
    commands.append("mobd %r %d %d %s" % (target, start, count, counted(ecg)))
got = probe(commands)
for k, (target, start, count) in enumerate(cases):
    reference = mobd(ecg, target, start, count)
    check.near("mobd %g/%d" % (target, start), got[k], reference, 1e-5 * np.max(np.abs(reference)))

# ---- The block pass on the first 20 s of the real recording and on a noisy train: each
# record's seven values from its window, and the summaries from the records.
real = np.loadtxt(os.path.join(here, "..", "data", "ecg", "mitbih-100-0-10min.csv"), delimiter=",",
                  skiprows=1, usecols=1, max_rows=7200).astype(f32)


def stream_maximum(x):
    """The R search's own stream: the product of four differences plus three quarters of
    the previous value; the largest value sets the thresholds."""
    d = np.abs(np.diff(np.concatenate([[f32(0)], x]))).astype(f32)
    p = np.zeros(len(x), f32)
    k = np.arange(4, len(x))
    p[k] = (((d[k - 1] * f32(10000)) * d[k - 2]) * d[k - 3]) * d[k - 4]
    return float(lfilter([1.0], [1.0, -0.75], p.astype(float)).max())


def ecg_settings(rate_max, baseline_mode, upper):
    s = [0.0] * 42
    s[1], s[2], s[3], s[4] = 10, 5, 10, rate_max
    s[5], s[6], s[7], s[8], s[9] = 80, 120, 240, 400, 50
    s[17], s[18], s[19] = upper, 0.5 * upper, baseline_mode
    s[36], s[37] = 1000, 40
    return s


for name, signal, rate in [("real", real, 360.0), ("noisy", ecg_like(20000, 1000.0, 0.9, 0.02), 1000.0)]:
    upper = float(f32(stream_maximum(signal) / 10))
    for mode in (0, 1, 2):
        s = ecg_settings(200, mode, upper)
        half = int(60 * rate / 200) // 2
        got_pass, got_r = probe(["blockpass %r %s %s" % (rate, counted(s), counted(signal)),
                                 "rsearch %r %r %d %d 0 %d %s" % (upper, 0.5 * upper, half + 1, 2 * half + 1,
                                                                 int(80 * rate / 1000), counted(signal))])
        rows = got_pass.reshape(-1, 8)
        records, summaries = rows[:-2], rows[-2:]
        check.true("%s mode %d: cycles found" % (name, mode), len(records) >= 15)
        a = 120 * rate / 1000
        pre = int(240 * rate / 1000 + a)
        post = int(1000 * rate / 1000)
        q2 = int(80 * rate / 1000) // 2
        t_end = int(pre + rate * 400 / 1000)
        r_list = list(got_r.astype(int))
        worst = np.zeros(7)
        for row in records:
            r = int(row[0])
            nxt = r_list[r_list.index(r) + 1]
            w = signal[r - pre:r - pre + post].astype(float)
            base = {0: w.mean(), 1: w[:int(a)].mean(), 2: 0.0}[mode]
            low = w.min()
            values = [60 * rate / (nxt - r), signal[r] - base,
                      np.sum(np.abs(np.diff(signal[r - pre:r - pre + post]))),
                      math.sqrt(np.sum((w - base) ** 2)), base - low,
                      max(low, w[int(a):pre - q2].max()) - base,
                      max(low, w[pre + q2:min(t_end, post)].max()) - base]
            scales = [1.0, 1.0, values[2], values[3], 1.0, 1.0, 1.0]
            worst = np.maximum(worst, np.abs(np.array(values) - row[1:]) / np.array(scales))
        check.true("%s mode %d: classifier values %s" % (name, mode, worst), np.all(worst <= 1e-5))
        check.near("%s mode %d: minimum summary" % (name, mode), summaries[0][1:], records[:, 1:].min(axis=0), 0)
        check.near("%s mode %d: maximum summary" % (name, mode), summaries[1][1:], records[:, 1:].max(axis=0), 0)

# ---- Parameters of an averaged cycle from its wave points.


def parameters(w, row, rate, s):
    ms = 1000.0 / rate
    pb, pp, pe, qb, q, r, sw, se, tb, tp, te = row[37:48]
    iso = row[35]
    amp = lambda p: float(w[int(p)]) - iso
    qt = (te - qb) * ms
    rr, hr = row[3], row[2]
    if rr > 0:
        qtc = {0: qt / math.sqrt(rr / 1000), 1: qt / (rr / 1000) ** (1 / 3), 2: qt + 154 * (1 - rr / 1000),
               3: qt + 1.75 * (hr - 60)}.get(int(s[10]), -1)
    else:
        qtc = -1
    st = int(s[9] * rate / 1000 + sw)
    i = np.arange(max(int(tb + 1), 1), min(math.ceil(te), len(w)))  # i < T end
    area = float(np.sum((w[i] + w[i - 1]).astype(float) - 2 * iso)) * 1000 / (2 * rate)
    lo = max(int(se), 0)
    qatn_at = lo + int(np.argmin(w[lo:min(int(te), len(w))])) if lo < min(int(te), len(w)) else lo
    qi, ri = int(q), int(r)
    xs = np.concatenate([[w[qi], w[qi]], w[qi:ri]]).astype(float)
    sums = xs[:-2] + xs[1:-1] + xs[2:]
    previous = np.concatenate([np.full(3, 3.0 * w[qi]), sums])[:len(sums)]
    slope = float(np.max((sums - previous) * rate / 9)) if ri > qi else -3.4028234663852886e38
    p = {5: (qb - pb) * ms, 6: (se - q) * ms, 7: qt, 8: qtc, 9: (r - qb) * ms, 10: (tb - se) * ms,
         11: (te - tb) * ms, 12: (pe - pb) * ms, 14: amp(pp), 15: amp(q), 16: amp(r), 17: amp(sw), 18: amp(tp),
         19: float(w[st]) - iso if 0 <= st < len(w) else -1, 21: area, 22: (tp - qb) * ms,
         23: (qatn_at - q) * ms, 24: slope}
    p[20] = p[16] - p[15]
    for k, point in enumerate([pb, pp, pe, qb, q, sw, se, tb, tp, te]):
        p[25 + k] = (point - r) * ms
    return p


beat = ecg_like(2000, 500.0, 1.0, 0.002)[50:550]  # one cycle with its R wave at 100
commands, cases = [], []
for formula, iso_mode, methods, rr in [(0, 0, 0, 1000.0), (1, 1, 1, 800.0), (2, 2, 2, 650.0), (3, 0, 2, 1200.0)]:
    s = [0.0] * 42
    s[5], s[6], s[7], s[8], s[9], s[10] = 60, 40, 160, 400, 60, formula
    s[19], s[20], s[22], s[24], s[26], s[28], s[30] = iso_mode, 10, 20, 5, 5, 15, 15
    s[23] = s[25] = methods
    s[37] = 60
    cases.append((s, rr))
    commands.append("points 500 %r %r %s %s" % (rr, 60000 / rr, counted(s), counted(beat)))
got = probe(commands)
for (s, rr), row in zip(cases, got):
    check.true("row of 48 values", len(row) == 48)
    a = s[6] * 500 / 1000
    iso = {0: float(np.mean(beat.astype(float))), 1: float(np.mean(beat[:math.ceil(a)].astype(float))), 2: 0.0}
    check.near("isoelectric level, mode %d" % s[19], row[35], iso[int(s[19])], 1e-6)
    for k, value in parameters(beat, row, 500.0, s).items():
        check.near("formula %d, parameter %d" % (s[10], k), row[k], value, 1e-6 * max(1.0, abs(value)))
check.finish()
