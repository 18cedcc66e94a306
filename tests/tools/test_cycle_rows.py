"""The per-cycle rows of the cycle waveform calculators (blood-pressure beats, pressure-volume
loops, action potentials, calcium transients, lymphatic contractions and breaths) against a
numpy transcription of each, in float32 where the rows take single-precision steps, over
families of synthetic cycles (sums of Gaussian and exponential pieces, with noise); and the
three relaxation fits against numpy.polyfit on the same transformed samples."""
import sys

import numpy as np

from cycle_row_reference import (BP_FITTED_COLUMNS, BP_INDEX_COLUMNS, CA_FITTED_COLUMNS, FIT_TOLERANCE,
                                 PV_FITTED_COLUMNS, PV_INDEX_COLUMNS, ap_row, arterial, bp_row, ca_row, ecg_train, gauss,
                                 pv_row, relaxation, setting, ventricular)
from zvoprobe import Checks, counted, run

build = sys.argv[1]
check = Checks()
f32 = np.float32
rng = np.random.default_rng(76)


def probe(commands):
    return run(build, commands, "cyclerowprobe")


def series(values):
    return counted(values) if values is not None else "0"


def smoothed(x, rate, edge):
    return probe(["deriv %r %d %s" % (rate, edge, counted(x))])[0].astype(f32)


def compare(what, got, expected, index_columns, fitted_columns=()):
    """Values to 1e-6 of their size (at least 1), sample indices exactly, the Tau Logistic of a
    least-squares fit to FIT_TOLERANCE."""
    expected = np.asarray(expected, dtype=float)
    if got.shape != expected.shape:
        check.true("%s: %d values, expected %d" % (what, got.size, expected.size), False)
        return
    for k in range(len(expected)):
        if k in index_columns:
            check.true("%s column %d: %r, expected %r" % (what, k, got[k], expected[k]), got[k] == expected[k])
        else:
            scale = max(abs(expected[k]), 1.0)
            tolerance = FIT_TOLERANCE if k in fitted_columns else 1e-6
            check.true("%s column %d: %r, expected %r" % (what, k, got[k], expected[k]),
                       abs(got[k] - expected[k]) <= tolerance * scale)


# ---- The relaxation fits.
commands, cases = [], []
for tau, rate, amplitude, offset, noise in [(30.0, 1000.0, 100.0, 0.0, 0.0), (12.0, 2000.0, 60.0, -20.0, 0.05),
                                            (80.0, 400.0, 5.0, 0.5, 0.002)]:
    n = int(6 * tau * rate / 1000)
    k = np.arange(n)
    x = (amplitude * np.exp(-k * 1000 / rate / tau) + offset + noise * rng.standard_normal(n)).astype(f32)
    d = (-(amplitude / tau) * 1000 * np.exp(-k * 1000 / rate / tau)).astype(f32)
    minimum = float(min(x))
    floor = offset + amplitude / 20
    commands.append("taus %r %r 3 %d %r %s %s" % (rate, minimum, n, floor, counted(x), counted(d)))
    cases.append((x, d, rate, minimum, 3, n, floor, tau, noise))
for (x, d, rate, minimum, first, end, floor, tau, noise), got in zip(cases, probe(commands)):
    last, count, taus = relaxation(x, d, rate, minimum, first, end, floor)
    what = "relaxation tau %g" % tau
    check.near(what + " samples", got[:2], [last, count], 0)
    check.near(what + " Weiss and Glantz", got[[2, 4]], [taus[0], taus[2]], 1e-6, relative=True)
    check.near(what + " Logistic", got[3], taus[1], FIT_TOLERANCE, relative=True)
    if noise == 0:
        check.near(what + " Weiss on an exact decay", got[2] - 0, tau, 1e-6 * tau)

# ---- Blood-pressure beats: a ventricular pressure, the same shifted below 0, an arterial
# pressure with a dicrotic notch, and an ECG, at two rates.
for rate, period, use_ecg in [(1000.0, 0.8, 0), (500.0, 0.65, 1)]:
    beats = 6
    n = int(beats * period * rate) + 40
    t = np.arange(n) / rate
    p1 = (ventricular(t, period) + 0.05 * rng.standard_normal(n)).astype(f32)
    p2 = (ventricular(t, period) - 30 + 0.05 * rng.standard_normal(n)).astype(f32)  # Pmin below 0
    p3 = (arterial(t, period) + 0.05 * rng.standard_normal(n)).astype(f32)
    e = (ecg_train(t, period) + 0.01 * rng.standard_normal(n)).astype(f32)
    d1, d2c, d3 = smoothed(p1, rate, 3), smoothed(p2, rate, 3), smoothed(p3, rate, 3)
    second = smoothed(d1, rate, 6)
    fourth = smoothed(smoothed(second, rate, 9), rate, 12)
    s = [0.0] * 34
    for ch, values in enumerate([(5, 90, 40, 40, 20, 1), (5, 80, 50, 10, -10, 1), (0, 70, 30, 100, 90, 0)]):
        s[7 * ch:7 * ch + 6] = values
    s[33] = use_ecg
    starts = [int(k * period * rate) + 5 for k in range(beats)] + [n - 1]
    commands, expected = [], []
    pressures = [p1, p2, p3, None]
    derivatives = [d1, d2c, d3, np.zeros(0, f32)]
    for b in range(beats - 1):
        start, end, next_end = starts[b], starts[b + 1], starts[b + 2]
        for variant in ("all", "first"):
            ps = pressures if variant == "all" else [p1, None, None, None]
            commands.append("bp %r %d %d %d %s %s %s %s %s %s %s %s %s %s %s %s" % (
                rate, start, end, next_end, counted(s), counted(e), counted(ps[0]), series(ps[1]), series(ps[2]),
                series(ps[3]), counted(derivatives[0]), counted(derivatives[1]), counted(derivatives[2]),
                counted(derivatives[3]), counted(second), counted(fourth)))
            expected.append(bp_row(s, ps, derivatives, e, second, fourth, rate, start, end, next_end))
    got = probe(commands)
    for k, (g, x) in enumerate(zip(got, expected)):
        compare("bp %g/s beat %d" % (rate, k), g, x, BP_INDEX_COLUMNS, BP_FITTED_COLUMNS)
    taus = np.array([g[8 + 14] for g in got])
    check.true("bp %g/s: the ventricular taus are fitted" % rate, np.all(taus > 0))
    check.true("bp %g/s: channel 4 stays 0" % rate, all(np.all(g[86:112] == 0) for g in got))

# ---- Pressure-volume loops: pressure and volume as Gaussian and exponential pieces, with
# an ECG, under each end-systolic rule and offsets.
rate, period = 1000.0, 0.5
n = 6 * int(period * rate) + 50
t = np.arange(n) / rate
phase = (t % period) / period
pressure = (6 + 100 * gauss(phase, 0.35, 0.1) + 4 * phase + 0.1 * rng.standard_normal(n)).astype(f32)
volume = (70 - 35 * (1 - np.exp(-np.clip(phase - 0.25, 0, None) / 0.06)) * (phase < 0.55)
          - 35 * np.exp(-np.clip(phase - 0.55, 0, None) / 0.08) * (phase >= 0.55) + 0.05 * rng.standard_normal(n))
volume = volume.astype(f32)
ecg = (gauss(phase, 0.05, 0.01) + 0.01 * rng.standard_normal(n)).astype(f32)
commands, expected = [], []
for b in range(5):
    start, end = b * 500 + 10, (b + 1) * 500 + 10
    for rule, es_offset, ed_offset, with_ecg in [(0, 0, 0, False), (1, 2, -1, True), (2, -3, 4, False),
                                                 (3, 0, 0, True), (0, 900, -900, False)]:
        e = ecg if with_ecg else np.zeros(0, f32)
        commands.append("pv %r %d %d 5 %d %d %d %s %s %s" % (rate, start, end, es_offset, rule, ed_offset,
                                                             counted(pressure), counted(volume), series(e)))
        expected.append(pv_row(pressure, volume, e, rate, start, end, 5.0, es_offset, rule, ed_offset))
for k, (g, x) in enumerate(zip(probe(commands), expected)):
    compare("pv loop %d rule %d" % (k // 5, k % 5), g, x, PV_INDEX_COLUMNS, PV_FITTED_COLUMNS)

# ---- Action potentials and calcium transients.
rate = 1000.0
n = 4000
t = np.arange(n) / rate
cycle = 0.4
phase = (t % cycle) / cycle
ap = (-80 + 110 * np.clip((phase - 0.1) / 0.02, 0, 1) * (phase < 0.12)
      + (phase >= 0.12) * (30 * np.exp(-(phase - 0.12) / 0.05) + 80 * gauss(phase, 0.12, 0.45) * (phase < 0.75))
      + 0.2 * rng.standard_normal(n)).astype(f32)
ap_d = smoothed(ap, rate, 3)
calcium = (100 + 300 * (1 - np.exp(-np.clip(phase - 0.1, 0, None) / 0.02)) * np.exp(-np.clip(phase - 0.1, 0, None)
                                                                                       / 0.12)
           + 0.5 * rng.standard_normal(n)).astype(f32)
ca_d = smoothed(calcium, rate, 3)
commands, expected = [], []
for b in range(8):
    start, end = int(b * cycle * rate) + 20, int((b + 1) * cycle * rate) + 20
    s = [0, 0, 20 + 5 * b, 50 + 3 * b, 90]
    commands.append("ap %r %d %d %s %s %s" % (rate, start, end, counted(s), counted(ap), counted(ap_d)))
    expected.append(("ap %d" % b, ap_row(s, ap, ap_d, rate, start, end), set(range(17, 26)), ()))
    limit, level_a, level_b = 10.0 + 5 * b, 250.0, 150.0
    commands.append("ca %r %d %d %r %r %r %s %s" % (rate, start, end, limit, level_a, level_b, counted(calcium),
                                                   counted(ca_d)))
    expected.append(("ca %d" % b, ca_row(calcium, ca_d, rate, start, end, limit, level_a, level_b),
                     set(range(20, 24)), CA_FITTED_COLUMNS))
for g, (what, x, indices, fitted) in zip(probe(commands), expected):
    compare(what, g, x, indices, fitted)

# ---- Lymphatic contractions and breaths.


def lc_row(s, f, d, rate, previous, peak, nxt):
    row = np.zeros(19)
    r = f32(rate)
    top = float(f[peak])

    def begin(p, start):
        # Over the lowest force from start up to the peak at p, the contraction's own trough.
        trough, h = p, float(f[p])
        for k in range(start, p):
            if f[k] < h:
                h, trough = float(f[k]), k
        level = (float(f[p]) - h) / 10
        k = p - 1
        while k > trough and float(f[k]) - h > level:
            k -= 1
        for j in range(k - 1, trough, -1):
            if d[j] < 0:
                return j
        return trough

    cs, ns = begin(peak, previous), begin(nxt, peak)
    dseg = d[cs:ns].astype(float)
    samples = max(int(float(r) * setting(s, 2)), 0)
    first = max(0, cs - min(samples, cs))
    baseline = float(np.mean(f[first:cs + 1].astype(float)))
    sys_area = (np.sum(f[cs:peak].astype(float)) + (float(f[peak]) - float(f[cs])) / 2) / float(r)
    dias_area = (np.sum(f[peak:ns].astype(float)) + (float(f[ns]) - float(f[peak])) / 2) / float(r)
    period = float(f32(ns - cs) / r)
    amp = top - baseline
    row[1:13] = [f32(cs) / r, period, 60 / period, (peak - cs) / float(r), (ns - peak) / float(r), period, amp,
                 dseg.max(), dseg.min(), amp * 60 / period, sys_area, dias_area]
    row[14:19] = [cs + int(np.argmax(dseg)), peak, cs + int(np.argmin(dseg)), cs, ns]
    return row


def resp_row(s, v, q, p, rate, start, end, search_end):
    row = np.zeros(17)
    r = f32(rate)
    vs, qs = v[start:end].astype(float), q[start:end].astype(float)
    peak = start + int(np.argmax(vs))
    tidal = vs.max() - vs.min()
    breath_rate = 60.0 * float(r) / (end - start)
    insp = f32(peak - start) / r
    level = vs.max() * setting(s, 0) / 100
    fallen = next((k for k in range(peak, end) if v[k] < level), -1)
    risen = next((k for k in range(end, search_end) if v[k] > level), -1)
    row[0:11] = [1, f32(start) / r, breath_rate, breath_rate * tidal, tidal, qs.min(), qs.max(), insp,
                 f32(end - peak) / r, float(insp) * float(r) / (end - start),
                 f32(risen - fallen) / r if fallen >= 0 and risen >= 0 else 0]
    if len(p) < end:
        return row
    change = float(p[peak]) - float(p[start])
    row[11] = tidal / change if change != 0 else 0
    iso = vs.min() + setting(s, 1) * tidal / 100
    first = next((k for k in range(start, end) if v[k] > iso), -1)
    second = next((k for k in range(first + 1, end) if v[k] < iso), -1) if first >= 0 else -1
    row[15], row[16] = first, second
    if first >= 0 and second >= 0:
        dp, dq = float(p[second]) - float(p[first]), float(q[second]) - float(q[first])
        row[12] = dp / dq if dq != 0 else 0
        row[13] = dq / dp if dp != 0 else 0
    return row


rate = 100.0
n = 3000
t = np.arange(n) / rate
interval = 4.0
phase = (t % interval) / interval
force = (2 + 10 * gauss(phase, 0.3, 0.06) + 1.5 * np.exp(-np.clip(phase - 0.3, 0, None) / 0.2) * (phase > 0.3)
         + 0.02 * rng.standard_normal(n)).astype(f32)
force_d = smoothed(force, rate, 3)
peaks = [int((k * interval + 0.3 * interval) * rate) for k in range(7)]
breath = 5.0
bphase = (t % breath) / breath
vol = (0.6 * np.sin(np.pi * np.clip(bphase / 0.7, 0, 1)) ** 2 + 0.01 * rng.standard_normal(n)).astype(f32)
flow = (-smoothed(vol, rate, 3)).astype(f32)
pres = (4 + 8 * vol + 0.05 * rng.standard_normal(n)).astype(f32)
commands, expected = [], []
previous = 0
for k in range(len(peaks) - 1):
    s = [0, 0, 0.4 + 0.3 * k]
    commands.append("lc %r %d %d %d %s %s %s" % (rate, previous, peaks[k], peaks[k + 1], counted(s),
                                                 counted(force), counted(force_d)))
    expected.append(("lc %d" % k, lc_row(s, force, force_d, rate, previous, peaks[k], peaks[k + 1]),
                     set(range(14, 19))))
    previous = peaks[k]
for k in range(5):
    start, end = int(k * breath * rate), int((k + 1) * breath * rate)
    s = [8 + 4 * k, 30 + 10 * k]
    for p in (pres, pres[:end - 1]):
        commands.append("resp %r %d %d %d %s %s %s %s" % (rate, start, end, min(end + 500, n), counted(s),
                                                          counted(vol), counted(flow), series(p)))
        expected.append(("resp %d" % k, resp_row(s, vol, flow, p, rate, start, end, min(end + 500, n)), {15, 16}))
for g, (what, x, indices) in zip(probe(commands), expected):
    compare(what, g, x, indices)

check.finish()
