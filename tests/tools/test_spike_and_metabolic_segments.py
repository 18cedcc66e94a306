"""The spike search and the metabolic segments of the cycle-detection engine against numpy
transcriptions in float32 where the engine works in single precision: spike peaks, widths,
windows and summaries on a noisy synthetic train; breath-by-breath and mixing-chamber rows
on synthetic exercise tests (CO2 breaths of known peaks, the O2 mirror with a known delay,
volume steps, heart rate, power, and marks with lactate and power values)."""
import sys

import numpy as np

from zvoprobe import Checks, counted, numbers, run

build = sys.argv[1]
check = Checks()
f32 = np.float32
rng = np.random.default_rng(77)


def probe(commands):
    return run(build, commands, "segmentprobe")


def max_search(x, t1, t2, start, stop, skip=0):
    """The maximum between threshold crossings: armed at the upper threshold, closed below
    the lower one; each cycle's largest sample since the previous close, each index once."""
    upper, lower = max(t1, t2), min(t1, t2)
    end = min(stop, len(x))
    k = start
    while k < end and x[k] < upper:
        k += 1
    if k >= end:
        return []
    w = b = m = start
    found = []
    while True:
        f = k
        while f < end and x[f] >= lower:
            f += 1
        best = -1e9
        for i in range(w, f):
            if x[i] > best:
                best, m = x[i], i
        if start < m < end and b < f and (not found or m > found[-1]):
            found.append(m)
            b = m + skip
        g = f
        while g < end and x[g] < upper:
            g += 1
        if g >= end:
            return found
        w, k = f, g


def first_min(x, first, end):
    """The index of the smallest sample of [first, end), the first of equal ones; first for
    an empty or one-sample range."""
    if first + 1 >= end:
        return first
    return first + int(np.argmin(x[first:end]))


# ---- Spikes.

def spike_search(x, rate, start, stop, offset, settings):
    rate = f32(rate)
    w = int(np.trunc(settings[5] * float(rate)))
    if w < 1:
        w = int(np.trunc(float(rate) / 10))
    half = w // 2
    values = [float(v) for v in x]
    end = len(x) if stop < 0 else stop
    peaks = max_search(values, float(f32(settings[3])), float(f32(settings[4])), max(start, 0, half + 1), end)
    records, windows = [], []
    for n in peaks[:-1]:
        if n <= half or n + half > len(x):
            continue
        level = x[n] * f32(0.5)
        forward = 0
        while forward < half and x[n + forward] > level:
            forward += 1
        backward = 0
        while backward <= half and x[n - backward] > level:
            backward += 1
        window = np.zeros(w, f32)
        covered = min(w, max(2 * half, 1))
        window[:covered] = x[n - half:n - half + covered]
        records.append([float(x[n]), (forward + backward) * 1e6 / float(rate), n,
                        int(np.trunc(offset * float(rate) + n))])
        windows.append(window)
    return peaks, records, windows, w


def spike_train(n, rate, count):
    """Spikes of random height (some below the thresholds), width and sign on noise."""
    t = np.arange(n) / rate
    x = 0.05 * rng.standard_normal(n)
    for at in np.sort(rng.uniform(0.01, n / rate - 0.01, count)):
        width = rng.uniform(0.1e-3, 0.8e-3)
        height = rng.choice([-1.0, 1.0]) * rng.uniform(0.5, 4.0)
        x += height * np.exp(-((t - at) / width) ** 2)
    return x.astype(f32)


train = spike_train(40000, 20000.0, 60)
spike_cases = [(20000.0, 0, -1, 12.3456, [0, 0, 0, 1.0, 0.3, 1.5e-3]),
               (20000.0, 5000, 30000, 0.0, [0, 0, 0, 0.3, 1.0, 1.05e-3]),
               (20000.0, 0, -1, 3.0, [0, 0, 0, 1.2, 0.6, 0.0])]
got = probe(["spikes %r %d %d %r %s %s" % (rate, start, stop, offset, counted(s), counted(train))
             for rate, start, stop, offset, s in spike_cases])
for k, (rate, start, stop, offset, s) in enumerate(spike_cases):
    what = "spikes %d" % k
    peaks, records, windows, w = spike_search(train, rate, start, stop, offset, s)
    out = got[k]
    npeaks = int(out[0])
    check.true("%s: peaks %s, expected %s" % (what, list(out[1:1 + npeaks].astype(int)), peaks),
               list(out[1:1 + npeaks].astype(int)) == peaks)
    at = 1 + npeaks
    nrecords = int(out[at])
    got_records = out[at + 1:at + 1 + 4 * nrecords].reshape(-1, 4)
    at += 1 + 4 * nrecords
    check.true("%s: %d spikes classified" % (what, len(records)), nrecords == len(records) + 2 and len(records) > 5)
    if nrecords == len(records) + 2 and records:
        expected = np.array(records, dtype=float)
        # Heights are samples, positions and indices whole numbers: exact; widths are a count
        # times 1e6 / rate.
        check.near("%s: heights, indices, positions" % what, got_records[:-2][:, [0, 2, 3]],
                   expected[:, [0, 2, 3]], 0)
        check.near("%s: widths" % what, got_records[:-2][:, 1], expected[:, 1], 1e-9 * expected[:, 1].max())
        check.near("%s: minimum summary" % what, got_records[-2][:2], expected[:, :2].min(axis=0), 0)
        check.near("%s: maximum summary" % what, got_records[-1][:2], expected[:, :2].max(axis=0), 0)
    nwindows, size = int(out[at]), int(out[at + 1])
    check.true("%s: window size %d, expected %d" % (what, size, w), nwindows == len(windows) and size == w)
    if nwindows == len(windows) and size == w:
        check.near("%s: windows" % what, out[at + 2:].reshape(-1, w) if w else np.zeros((0, 0)),
                   np.array(windows, dtype=float).reshape(-1, w) if w else np.zeros((0, 0)), 0)

# ---- Metabolic segments.

CALORIC = [4.686, 4.69, 4.702, 4.714, 4.727, 4.739, 4.751, 4.764, 4.776, 4.788, 4.801, 4.813, 4.825, 4.838, 4.85,
           4.862, 4.875, 4.887, 4.899, 4.911, 4.924, 4.936, 4.948, 4.961, 4.973, 4.985, 4.998, 5.01, 5.022, 5.035,
           5.047]


def caloric(rer):
    row = np.trunc((rer - 0.70) * 100 + 0.5)
    if not (np.isfinite(row) and -2 ** 31 <= row <= 2 ** 31 - 1):
        return CALORIC[0]
    return CALORIC[int(min(max(row, 0), 30))]


def energy(vo2, vco2, allowed):
    rer = vco2 / vo2 if allowed else 0.0
    fat = min(max((1 - rer) * 100 / 0.3, 0.0), 100.0)
    return rer, fat, 100 - fat, caloric(rer)


def optional(series, n):
    return series if n > 0 and len(series) >= n else None


def segment_samples(period, rate, n):
    return int(min(max(np.trunc(period * float(rate)), 0), n + 1))


def breath_rows(A, B, V, HR, P, rate, p):
    rate = f32(rate)
    n = min(len(A), len(B), len(V))
    hr, pw = optional(HR, n), optional(P, n)
    inert_inspired = f32(100) - (f32(p[0]) + f32(p[1]))
    weight = p[3] if p[3] >= 1 else 1.0
    S = segment_samples(p[2], rate, n)
    a = p[6] / 60.0 / (1000.0 * float(rate))
    b = B[:n]
    largest = max(f32(0), b.max())
    smallest = min(f32(10), b.min())
    mid = (largest + smallest) / f32(2)
    h = min(f32(10), largest - smallest) / f32(20)
    peaks = max_search([float(v) for v in b], float(mid + h), float(mid - h), 0, n)
    if len(peaks) < 3:
        return []
    low = first_min(B, peaks[0], peaks[1])
    volume_start = first_min(V, peaks[0], peaks[1])
    delay = first_min(A, peaks[0], low) - peaks[0]
    rows, inside = [], []
    segment_end = peaks[1] + S
    for k in range(1, len(peaks) - 1):
        s, e = peaks[k], peaks[k + 1]
        L = e - s
        if not (L > 0 and e + delay < n):
            continue
        low = first_min(B, s, e)
        next_volume_start = first_min(V, s, e)
        o2_low = first_min(A, s, low)
        if o2_low + L > n:
            continue
        delay = o2_low - s
        v0, volume_start = volume_start, next_volume_start
        o = A[o2_low:o2_low + L]
        c = B[s:s + L]
        step = (V[v0:v0 + L] - V[v0 - 1:v0 + L - 1]).astype(f32)
        out = step < 0
        inspired = float(np.sum(step[~out].astype(float) - a))
        dv = a - step[out].astype(float)
        expired = float(np.sum(dv))
        ve = abs(expired)
        if not ve > 0:
            continue
        o2_top = max(float(A[s]), float(o.max()))
        ratio = (100.0 - (float(A[o2_low]) + float(B[s]))) / float(inert_inspired)
        vo2 = ve * (o2_top * ratio - abs(float(np.sum(o[out] * dv)) / ve)) * 10
        vco2 = ve * (abs(float(np.sum(c[out] * dv)) / ve) - float(B[low]) * ratio) * 10
        per_minute = float(f32(60) * rate / f32(L))
        breath = np.array([float(f32(s + e) / (f32(2) * rate)), float(A[o2_low]), float(B[s]), ve, inspired,
                           per_minute, float(np.mean(pw[s:e].astype(float))) if pw is not None else 0.0,
                           float(np.mean(hr[s:e].astype(float))) if hr is not None else 0.0,
                           vo2 * per_minute, vco2 * per_minute])
        if e < segment_end:
            inside.append(breath)
            continue
        m = np.mean(inside, axis=0) if inside else breath
        time, o2_lowest, co2_top, ve_mean, vi_mean, rr, watts, heart, vo2m, vco2m = m
        rer, fat, carbs, kcal = energy(vo2m, vco2m, vo2m > 0)
        row = np.zeros(22)
        row[1:20] = [float(f32(time)), vo2m / 1000, vco2m / 1000, vo2m / weight, vco2m / weight, rer,
                     (1.1 * vco2m + 3.94 * vo2m) * 1.44, vo2m / weight * 10 / 35, o2_lowest, co2_top, ve_mean, rr,
                     rr * vi_mean, rr * ve_mean, watts, heart, fat, carbs, vo2m / 1000 * kcal]
        rows.append(row)
        segment_end += S
        inside = []
    return rows


def smoothed_derivative(x, rate, edge):
    """The three-sample-sum derivative with its three-sample lag and its edge fills (tail 0)."""
    n = len(x)
    sums = ((np.concatenate([[x[0], x[0]], x[:-2]]) + np.concatenate([[x[0]], x[:-1]])) + x).astype(f32)
    previous = np.concatenate([np.full(3, f32(3) * x[0], dtype=f32), sums[:-3]])
    d = ((sums - previous) * f32(rate)) / f32(9)
    out = np.zeros(n, f32)
    main = np.arange(edge + 2, n)
    out[main - 3] = d[main]
    out[:edge] = out[edge]
    out[n - edge:] = out[n - edge - 1]
    return out


def chamber_breaths(flow, V, n, first, end, rate):
    """The expired minute volume over the whole breaths around the segment [first, end)."""
    q = f32(0.25) * max(f32(-10), flow[first:end].max() if end > first else f32(-10))
    b1 = first
    while b1 < n - 1 and flow[b1] > q:
        b1 += 1
    while b1 > 0 and flow[b1] <= q:
        b1 -= 1
    while b1 < n - 1 and flow[b1] > 0:
        b1 += 1
    if b1 > 0:
        b1 -= 1
    if b1 >= end:
        return None
    b2 = end
    while b2 < n and flow[b2] > q:
        b2 += 1
    while b2 < n and flow[b2] <= q:
        b2 += 1
    if b2 <= b1:
        return None
    b3 = min(b2 + 1 if b2 < n - 1 else b2, n - 1)
    return float((V[b3] - V[b1]) * f32(rate) * f32(60) / f32(b3 - b1 + 1))


def chamber_rows(A, B, V, HR, P, RR, rate, p, marks):
    rate = f32(rate)
    n = min(len(A), len(B), len(V))
    hr, pw, rr = optional(HR, n), optional(P, n), optional(RR, n)
    S = segment_samples(float(f32(p[2])), rate, n)
    if S < 1:
        return []
    weight = float(f32(p[3])) if p[3] >= 1 else 1.0
    o2_in, co2_in = f32(p[0]), f32(p[1])
    inert_inspired = f32(100) - (o2_in + co2_in)
    flow = smoothed_derivative(V[:n], rate, 6)
    g = np.minimum(np.trunc(8 * float(rate) + np.arange(n)).astype(np.int64), n - 1)
    rows = []
    remembered = 0.0
    for first in range(0, n - S + 1, S):
        k = first + S - 1
        ks = np.arange(first, k + 1)
        mean_o2 = float(np.mean(A[g[ks]].astype(float)))
        mean_co2 = max(float(np.mean(B[g[ks]].astype(float))), 0.0)
        previous = float(V[first - 1]) if first > 0 else 0.0
        ve = (float(V[k]) - previous) * float(rate) * 60 / S
        whole = chamber_breaths(flow, V, n, first, k + 1, rate)
        if whole is not None and whole < ve:
            ve = whole
        inert = 100 - (mean_o2 + mean_co2)
        vo2 = ve * (inert * float(o2_in) / float(inert_inspired) - mean_o2) / 100
        vco2 = ve * (mean_co2 - inert * float(co2_in) / float(inert_inspired)) / 100
        rer, fat, carbs, kcal = energy(vo2, vco2, vo2 != 0)
        watts = float(np.mean(pw[ks].astype(float))) if pw is not None else remembered
        lactate = -1.0
        for index, kind, value in marks:
            if first <= index <= k:
                if kind == 1 and value > 0:
                    lactate = value
                if kind == 2 and pw is None and value >= 0:
                    watts = remembered = value
        row = np.zeros(21)
        row[1:19] = [float(f32(k) / rate), vo2, vco2, vo2 * 1000 / weight, vco2 * 1000 / weight, rer,
                     (1.1 * vco2 + 3.94 * vo2) * 1000 * 1.44, vo2 * 1000 / weight * 10 / 35, fat, carbs, kcal * vo2,
                     mean_o2, mean_co2, ve, watts,
                     float(np.mean(hr[ks].astype(float))) if hr is not None else 0.0,
                     float(np.mean(rr[ks].astype(float))) if rr is not None else 0.0, lactate]
        rows.append(row)
    return rows


def breath_test(rate, minutes, o2_delays, co2_lag):
    """An incremental exercise test breathed through a mouthpiece: breaths shorten from 4 s
    to 2 s and deepen from 0.8 to 2.5 L; the CO2 trace lags the volume by co2_lag samples
    and the O2 trace lags the CO2 by a delay that drifts through o2_delays; the O2 falls by
    a factor that drifts from 1.25 to 0.95 times the CO2's rise."""
    n = int(minutes * 60 * rate)
    co2 = np.full(n + 400, 0.04)
    volume = np.zeros(n + 400)
    factor = np.zeros(n + 400)
    i = 0
    while i < n + 200:
        progress = i / n
        period = int((4.0 - 2.0 * progress + rng.uniform(-0.2, 0.2)) * rate)
        tidal = 0.8 + 1.7 * progress
        inspiration = int(0.42 * period)
        u = np.arange(period)
        shape = np.where(u < inspiration, 0.5 - 0.5 * np.cos(np.pi * u / inspiration),
                         0.5 + 0.5 * np.cos(np.pi * (u - inspiration) / (period - inspiration)))
        end = min(i + period, len(volume))
        volume[i:end] = (tidal * shape)[:end - i]
        # Expired CO2 reaches the analyser co2_lag samples after the volume: low while
        # breathing in, rising to the alveolar plateau while breathing out.
        plateau = 5.0 + 0.8 * np.sin(7 * progress) + rng.uniform(-0.1, 0.1)
        out_part = np.clip((u - inspiration) / (0.25 * period), 0, 1)
        breath_co2 = np.where(u < inspiration, 0.04, 0.04 + (plateau - 0.04) * (out_part ** 0.5) * (
            0.9 + 0.1 * (u - inspiration) / (period - inspiration)))
        start = i + co2_lag
        end = min(start + period, len(co2))
        if start < len(co2):
            co2[start:end] = breath_co2[:end - start]
        factor[i:i + period] = 1.25 - 0.3 * progress
        i += period
    co2 = co2[:n] + 1e-4 * rng.standard_normal(n)
    delay = np.round(np.interp(np.arange(n), [0, n - 1], o2_delays)).astype(int)
    o2 = 20.93 - factor[:n] * co2[np.maximum(np.arange(n) - delay, 0)] + 1e-4 * rng.standard_normal(n)
    volume = volume[:n] + 1e-5 * rng.standard_normal(n)
    heart = 80 + 90 * np.arange(n) / n + rng.standard_normal(n)
    power = 50 + 25 * np.floor(np.arange(n) / (rate * 60))
    return [s.astype(f32) for s in (o2, co2, volume, heart, power)]


def chamber_test(rate, minutes):
    """A mixing chamber: the O2 and CO2 of the mixed expired gas drift slowly; the volume is a
    gas meter that rises while breathing out and holds still between breaths."""
    n = int(minutes * 60 * rate)
    t = np.arange(n) / rate
    o2 = 16.6 - 0.8 * t / t[-1] + 0.02 * rng.standard_normal(n)
    co2 = 3.4 + 1.1 * t / t[-1] + 0.02 * rng.standard_normal(n)
    flow = np.zeros(n)
    i = 0
    while i < n:
        period = int((3.5 - 1.5 * i / n + rng.uniform(-0.3, 0.3)) * rate)
        expiration = int(0.55 * period)
        amplitude = (0.9 + 1.6 * i / n) / expiration * np.pi / 2
        end = min(i + expiration, n)
        flow[i:end] = amplitude * np.sin(np.pi * np.arange(end - i) / expiration)
        i += period
    volume = np.cumsum(flow)
    heart = 75 + 100 * t / t[-1] + rng.standard_normal(n)
    power = 40 + 30 * np.floor(t / 120)
    respiratory = 12 + 20 * t / t[-1]
    return [s.astype(f32) for s in (o2, co2, volume, heart, power, respiratory)]


def metabolic_command(mode, rate, params, series, marks):
    text = "metabolic %d %r %s" % (mode, rate, counted(params))
    for s in series:
        text += " " + counted(s)
    text += " %d" % len(marks)
    for index, kind, value in marks:
        text += " %d %d %r" % (index, kind, value)
    return text


def metabolic_rows(out, width):
    count = int(out[0])
    rows = out[1:].reshape(-1, width) if count else np.zeros((0, width))
    return count, rows


def compare_rows(what, got, expected, fat_columns):
    """The rows' values within a few single-precision steps of the float32 inputs they are
    made of, relative to each column's largest value; the fat and carbohydrate shares,
    (1 - RER) * 100 / 0.3, with the error RER carries into them."""
    count, rows = got
    check.true("%s: %d rows, expected %d" % (what, count, len(expected)), count == len(expected) and count > 3)
    if count != len(expected) or not count:
        return
    expected = np.array(expected)
    for c in range(expected.shape[1]):
        scale = max(1.0, float(np.max(np.abs(expected[:, c]))))
        tolerance = 1e-6 * scale * (1000 / 3 if c in fat_columns else 1)
        check.near("%s: column %d" % (what, c), rows[:, c], expected[:, c], tolerance)


empty = np.zeros(0, f32)
rate = 100.0
o2, co2, volume, heart, power = breath_test(rate, 8, (12, 22), 35)
breath_cases = [
    ("30 s segments", [20.93, 0.03, 30, 72, 0, 0, 200], (o2, co2, volume, heart, power)),
    ("10 s segments, 150 mL/min", [20.93, 0.04, 10, 0.5, 0, 0, 150], (o2, co2, volume, heart, power)),
    ("a breath a row", [20.93, 0.03, 0.2, 72, 0, 0, 200], (o2, co2, volume, empty, power)),
    ("O2 shorter, heart rate shorter", [20.93, 0.03, 20, 72, 0, 0, 200],
     (o2[:-2503], co2, volume, heart[:-2600], power)),
]
commands = [metabolic_command(1, rate, p, list(s) + [empty], []) for _, p, s in breath_cases]
got = probe(commands)
for k, (what, p, s) in enumerate(breath_cases):
    expected = breath_rows(s[0], s[1], s[2], s[3], s[4], rate, p)
    compare_rows("breaths, " + what, metabolic_rows(got[k], 22), expected, (17, 18))

rate = 50.0
o2, co2, volume, heart, power, respiratory = chamber_test(rate, 20)
n = len(o2)
marks = [(int(n * 0.1), 2, 60.0), (int(n * 0.15), 1, 2.1), (int(n * 0.4), 0, 0.0), (int(n * 0.5), 1, 4.8),
         (int(n * 0.55), 2, 120.0), (int(n * 0.8), 1, 0.0), (int(n * 0.9), 2, 0.0)]
chamber_cases = [
    ("15 s, power channel", [20.93, 0.03, 15, 80], (o2, co2, volume, heart, power, respiratory)),
    ("60 s, power from marks", [20.93, 0.03, 60, 80], (o2, co2, volume, heart, empty, respiratory)),
    ("30 s, volume shorter", [20.95, 0.03, 30, 0.3], (o2, co2, volume[:-777], heart, empty, respiratory[:-5])),
]
commands = [metabolic_command(0, rate, p, list(s), marks) for _, p, s in chamber_cases]
got = probe(commands)
for k, (what, p, s) in enumerate(chamber_cases):
    expected = chamber_rows(s[0], s[1], s[2], s[3], s[4], s[5], rate, p, marks)
    compare_rows("chamber, " + what, metabolic_rows(got[k], 21), expected, (9, 10))

check.finish()
