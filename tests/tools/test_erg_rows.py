"""The electroretinogram group analysis against numpy and scipy: synthetic sweeps (an a-wave
trough, a b-wave peak, oscillatory wavelets of known frequency and noise) of unequal length,
with and without recorded sweep groups, with pauses around 10 s, some left out. The groups,
the baselines and the baseline-corrected averages are compared with a numpy transcription; the
oscillatory band-pass with scipy's firwin design (Hamming window, at least 201 taps, aligned by
half its length, as tests/tools/test_algo_fir.py checks the filter); the rows with a
transcription of the wave and oscillatory-point search run on the probe's own averages. A value
whose window holds no sample is missing (nan), and a group without an included sweep has no
average and every value missing."""
import math
import sys

import numpy as np
from scipy import signal

from ergsweeps import synthetic_sweep
from zvoprobe import Checks, counted, numbers, run

build = sys.argv[1]
check = Checks()
f32 = np.float32
ROW = 82


def group(records):
    """Groups where the first record carries none: a new one after a pause of more than 10 s."""
    out = [list(r) for r in records]
    if out and out[0][1] == 0:
        for i, r in enumerate(out):
            if i == 0:
                r[1], r[2] = 1, 1
            elif r[0] > 10.0:
                r[1], r[2] = out[i - 1][1] + 1, 1
            else:
                r[1], r[2] = out[i - 1][1], out[i - 1][2] + 1
    return out


def window(start, end, rate, length):
    if not rate > 0 or length <= 0:
        return 0, 0
    clip = lambda v: min(max(int(math.trunc(v * rate / 1000.0)) if abs(v) < 1e18 else (length if v > 0 else 0),
                             0), length)
    return clip(start), clip(end)


def baselines(sweeps, settings, rate, longest):
    out = []
    for x in sweeps:
        b, e = window(settings[7], settings[8], rate, min(longest, len(x)))
        out.append(0.0 if b >= e else float(np.cumsum(x[b:e], dtype=f32)[-1] / f32(e - b)))
    return out


def averages(sweeps, records, base, groups, longest):
    result = []
    for g in range(groups):
        total = np.zeros(longest, dtype=f32)
        n = 0
        for x, r, b in zip(sweeps, records, base):
            if r[1] == g + 1 and r[3]:
                total[:len(x)] = total[:len(x)] + (x - f32(b))
                n += 1
        result.append(total / f32(n) if n else np.zeros(0, dtype=f32))
    return result


def band_pass(x, rate, low, high):
    """Band mode 2: the low-pass at the high edge minus the one at the low edge, zero history
    before the record and its reflection after it, aligned by half the length."""
    taps = 201
    for f in (high, low):
        if f != 0:
            taps = max(taps, int(rate / f + 1))
    taps += 1 - taps % 2
    h1 = signal.firwin(taps, float(f32(2.0 * high / rate)), window="hamming")
    h2 = signal.firwin(taps, float(f32(2.0 * low / rate)), window="hamming")
    n, c = len(x), taps // 2
    y = np.concatenate([np.zeros(taps - 1), x.astype(float), x[::-1][:c].astype(float)])
    s1 = np.convolve(y, h1)[c + taps - 1:c + taps - 1 + n]
    s2 = np.convolve(y, h2)[c + taps - 1:c + taps - 1 + n]
    return s1 - s2


def measure(average, op, settings, rate, longest):
    """One group's row on its average and band-passed copy; missing values are nan."""
    row = np.zeros(ROW)
    if len(average) == 0:
        return np.full(ROW, np.nan)
    length = min(longest, len(average))
    a0, a1 = window(settings[0], settings[1], rate, length)
    b0, b1 = window(settings[2], settings[3], rate, length)
    if a0 < a1:
        i = a0 + int(np.argmin(average[a0:a1]))
        row[3], row[52], row[4] = average[i], i, i * 1000.0 / rate
    else:
        row[3] = row[4] = np.nan
    if b0 < b1:
        i = b0 + int(np.argmax(average[b0:b1]))
        row[51], row[53], row[2] = average[i], i, i * 1000.0 / rate
    else:
        row[51] = row[2] = np.nan
    row[1] = row[51] - row[3]
    w = np.array(op, dtype=f32)
    n = len(w)
    start = max(0, int(row[52]))
    peaks, threshold = [], 0.0
    for r in range(11):
        row[60 + 2 * r] = -1
        index, value = -1, 0.0
        if start < n and np.max(w[start:]) > 0:
            index = start + int(np.argmax(w[start:]))
            value = float(w[index])
        if r == 0:
            threshold = settings[11] * value / 100.0
        if not value > threshold or index <= 0:
            break
        peaks.append(index)
        j = index
        while j < n and w[j] > 0:
            w[j] = 0
            j += 1
        j = index - 1
        while j >= 1 and w[j] > 0:
            w[j] = 0
            j -= 1
    for k, p in enumerate(sorted(peaks)):
        row[60 + 2 * k] = p
    for k in range(10):
        p, q = int(row[60 + 2 * k]), int(row[62 + 2 * k])
        if p <= 0 or p >= n or q <= 0:
            continue
        row[61 + 2 * k] = -1
        low = op[p]
        for j in range(p, min(q, n)):
            if op[j] < low:
                low, row[61 + 2 * k] = op[j], j
    for k in range(11):
        row[7 + 2 * k], row[8 + 2 * k] = 0, -1
        i = int(row[60 + k])
        if 0 < i < n:
            row[7 + 2 * k], row[8 + 2 * k] = op[i], i * 1000.0 / rate
    return row


def case(name, rate, settings, specs, seed, natural=True):
    """specs: (interval, group, number, included, length, offset, a, b, op) per sweep."""
    rng = np.random.default_rng(seed)
    sweeps = [synthetic_sweep(rng, rate, s[4], s[5], s[6], s[7], s[8], 150.0) for s in specs]
    commands = ["settings " + counted(settings), "rate %r" % rate]
    commands += ["sweep %r %d %d %d %s" % (s[0], s[1], s[2], s[3], counted(x)) for s, x in zip(specs, sweeps)]
    commands += ["run", "groups", "baselines"]
    records = group([(s[0], s[1], s[2], s[3]) for s in specs])
    groups = max([r[1] for r in records] + [0])
    for g in range(groups):
        commands += ["average %d" % g, "op %d" % g, "row %d" % g]
    answers = run(build, commands, "ergprobe")
    first = len(specs) + 2
    check.true("%s: %d groups, probe %r" % (name, groups, answers[first]), list(answers[first]) == [groups])
    check.true("%s: group assignments" % name,
               list(answers[first + 1]) == [v for r in records for v in (r[1], r[2])])
    longest = max(len(x) for x in sweeps)
    base = baselines(sweeps, settings, rate, longest)
    check.near("%s: baselines" % name, answers[first + 2], base, 1e-5)
    expected = averages(sweeps, records, base, groups, longest)
    for g in range(groups):
        average, op, row = answers[first + 3 + 3 * g:first + 6 + 3 * g]
        what = "%s group %d" % (name, g + 1)
        check.near(what + " average", average, expected[g], 1e-5)
        if len(expected[g]) == 0:
            check.true(what + ": no band-passed average", len(op) == 0)
        else:
            reference = band_pass(average, rate, settings[9], settings[10])
            check.near(what + " band-pass", op, reference, 1e-4 * max(1.0, np.max(np.abs(reference))))
        want = measure(average, op, settings, rate, longest)
        check.true(what + ": missing values %r, expected %r" % (np.flatnonzero(np.isnan(row)),
                                                               np.flatnonzero(np.isnan(want))),
                   np.array_equal(np.isnan(row), np.isnan(want)))
        check.near(what + " row", np.nan_to_num(row, nan=0.0), np.nan_to_num(want, nan=0.0), 1e-9)
        if natural and len(expected[g]):
            check.true(what + ": a-wave near its trough at 25 ms", abs(row[4] - 25.0) <= 2.0)
            check.true(what + ": b-wave near its peak at 80 ms", abs(row[2] - 80.0) <= 4.0)


DEFAULTS = [10, 40, 60, 100, 0.5, 400, 20, 0, 10, 75, 300, 20, 20, 0]

# Pauses of 15 s and exactly 10.0 s, sweeps of two lengths, two left out.
pauses = [0, 1, 1, 15, 1, 1, 10.0, 1, 30, 1, 1]
specs = [(p, 0, 0, 0 if i in (2, 5) else 1, 300 if i % 3 else 240, 0.5 * i, 40 + i, 110 + 2 * i, 8.0)
         for i, p in enumerate(pauses)]
case("pauses", 1000.0, DEFAULTS, specs, 1)
case("a faster rate", 2000.0, DEFAULTS, [(s[0], 0, 0, s[3], 2 * s[4]) + s[5:] for s in specs], 2)

# Recorded groups with a gap (group 2 has no sweep) kept over a long pause; group 4's only
# sweep is left out.
recorded = [(0, 1, 1, 1), (1, 1, 2, 1), (40, 3, 1, 1), (1, 3, 2, 1), (1, 4, 1, 0), (1, 5, 1, 1)]
case("recorded groups", 1000.0, DEFAULTS, [r + (300, 1.0, 50, 120, 6.0) for r in recorded], 3)

# Windows beyond the sweeps, reversed and negative; a narrower band and another threshold.
odd = [-20, 30, 400, 500, 0.5, 400, 20, -5, 8, 100, 250, 35, 20, 0]
case("odd windows", 1000.0, odd, specs[:6], 4, natural=False)
odd = [10, 40, 120, 60, 0.5, 400, 20, 250, 900, 90, 200, 100, 20, 0]
case("reversed and far windows", 1000.0, odd, specs[:6], 5, natural=False)

check.finish()
