"""The derived ECG leads and the heart's axis against python3's math (atan, not atan2), the
QRS detector and the offline axis per beat against transcriptions of their steps, over a
table of lead values and a synthetic beat train."""
import math
import sys

import numpy as np

from computeprobe import Block, run
from zvoprobe import Checks

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(5930)
EPS32 = float(np.finfo(np.float32).eps)
F32 = np.float32

CARDIAC = 11
LEAD_III, AVR, AVL, AVF, ANGLE, QRS = 0, 1, 2, 3, 4, 8


def lead(subtype, x, y):
    """The formulas in double precision; the angle's division by zero gives 0."""
    if subtype == LEAD_III:
        return y - x
    if subtype == AVR:
        return (-y - x) * 0.57735
    if subtype == AVL:
        return (2 * x - y) * 0.57735
    if subtype == AVF:
        return (2 * y - x) * 0.57735
    return 0.0 if x == 0 else 57.29578 * math.atan((2 * y - x) / (x * 1.7320508))


def qrs_detector(x):
    """The multiplication of backward differences in single precision, the last sum in
    double: D(j) = |x(j) - x(j-1)|, m(i) = 10000 D(i-1) D(i-2) D(i-3) D(i-4), y(i) = m(i) +
    0.75 y(i-1) from i = 2."""
    d = [F32(0)] * 4
    previous = F32(0)
    y = F32(0)
    out = np.zeros(x.size, dtype=np.float32)
    for i, v in enumerate(x):
        m = F32(10000) * d[0] * d[1] * d[2] * d[3]
        y = m if i < 2 else F32(float(m) + float(F32(0.75) * y))
        d = [F32(abs(v - previous))] + d[:3]
        previous = v
        out[i] = y
    return out


def axis_per_beat(lead1, lead2):
    """One angle per beat onset (the detector of Lead I rising above 0.1), from the ranges of
    both leads since the previous onset, held until the next; 0 before the first."""
    detector = qrs_detector(lead1)
    in_beat = False
    angle = F32(0)
    min1, max1, min2, max2 = F32(1e7), F32(-1e7), F32(1e7), F32(-1e7)
    out = np.zeros(lead1.size, dtype=np.float32)
    onsets = []
    for i in range(lead1.size):
        a, x, y = detector[i], lead1[i], lead2[i]
        if not in_beat and a > 0.1:
            d1, d2 = F32(max1 - min1), F32(max2 - min2)
            with np.errstate(all="ignore"):
                angle = F32(np.arctan(np.float64(2.0 * float(d2) - float(d1)) / np.float64(float(d1) * 1.7320508))
                            * 57.29578)
            min1 = max1 = x
            min2 = max2 = y
            in_beat = True
            onsets.append(i)
        else:
            if a < 0.1:
                in_beat = False
            max1 = max(max1, x)
        min2, max2, min1 = min(min2, y), max(max2, y), min(min1, x)
        out[i] = angle
    return out, onsets


def close(what, got, expected, ulps=2):
    got = np.asarray(got, dtype=np.float64)
    expected = np.asarray(expected, dtype=np.float64)
    if got.shape != expected.shape:
        check.true("%s: %d values, expected %d" % (what, got.size, expected.size), False)
        return
    tolerance = ulps * EPS32 * np.maximum(np.abs(expected), 1e-30)
    bad = ~(np.abs(got - expected) <= tolerance)
    check.true("%s: %d of %d off, first at %s" % (what, bad.sum(), bad.size, np.flatnonzero(bad)[:3]), not bad.any())


# ---- The leads and the online angle as a table of Lead I and Lead II values, each frame one
# row: (1, 2) and (-1, 1), Lead I of 0, both 0, signs and sizes, random.
table = [(1, 2), (-1, 1), (0, 3), (0, 0), (2, -1), (-3, -4), (4, 0), (1e-3, 2e-3), (250.0, -75.5), (-0.7, 0.7)]
table += [tuple(v) for v in rng.normal(0, 1.5, (40, 2))]
lead1 = np.array([r[0] for r in table], dtype=np.float32)
lead2 = np.array([r[1] for r in table], dtype=np.float32)
block = Block(500.0).source(0, lead1).source(1, lead2)
for subtype in (LEAD_III, AVR, AVL, AVF, ANGLE):
    block.channel(CARDIAC, subtype, (0, 0, 0, 0), (0, 1))
online, offline, codes = run(build, block)
for k, subtype in enumerate((LEAD_III, AVR, AVL, AVF, ANGLE)):
    expected = [lead(subtype, float(x), float(y)) for x, y in zip(lead1, lead2)]
    close("lead %d online" % subtype, online[k], expected)
    if subtype != ANGLE:
        close("lead %d offline" % subtype, offline[k], expected)
        check.true("lead %d offline code %d" % (subtype, codes[k]), codes[k] == 0)
check.near("Lead I 1, Lead II 2", np.array([online[s][0] for s in range(5)]),
           np.array([1, -1.73205, 0, 1.73205, 60]), 2e-4)
check.true("Lead I -1, Lead II 1: -60 degrees, not 120", abs(online[4][1] + 60) < 1e-4)
check.true("Lead I 0: angle 0", online[4][2] == 0 and online[4][3] == 0)

# ---- The QRS detector online and offline against the transcription: an ECG-like train with
# noise, a constant that is not 0, steps.
fs = 500.0
n = 4000
t = np.arange(n)
ecg = np.zeros(n)
for start in range(150, n - 40, 413):
    ecg[start:start + 10] += np.linspace(0, 1.2, 10)
    ecg[start + 10:start + 22] += np.linspace(1.2, -0.3, 12)
    ecg[start + 22:start + 30] += np.linspace(-0.3, 0, 8)
ecg += 0.1 * np.sin(2 * np.pi * t / 700) + 0.003 * rng.standard_normal(n)
signals = [ecg.astype(np.float32), np.full(300, 3.5, dtype=np.float32),
           np.repeat(np.array([0, 2, 2, -1, 5], dtype=np.float32), 60)]
for number, x in enumerate(signals):
    block = Block(fs).source(0, x)
    block.channel(CARDIAC, QRS, (0, 0, 0, 0), (0,))
    online, offline, codes = run(build, block)
    expected = qrs_detector(x)
    scale = max(float(np.max(np.abs(expected))), 1e-30)
    check.near("QRS detector %d online" % number, online[0], expected, 4 * EPS32 * scale)
    check.near("QRS detector %d offline" % number, offline[0], expected, 4 * EPS32 * scale)
    check.true("QRS detector %d: 0 for the first four samples" % number, not online[0][:4].any())
check.true("QRS detector of a constant 3.5: 0 throughout", not qrs_detector(signals[1]).any())

# ---- The axis per beat offline: beats whose Lead I and Lead II amplitudes change from beat
# to beat; 0 until the first onset, changing only at onsets.
lead1 = np.zeros(n)
lead2 = np.zeros(n)
for k, start in enumerate(range(150, n - 40, 413)):
    a1, a2 = 0.8 + 0.3 * math.sin(k), 1.1 + 0.4 * math.cos(1.7 * k)
    for series, amplitude in ((lead1, a1), (lead2, a2)):
        series[start:start + 10] += np.linspace(0, amplitude, 10)
        series[start + 10:start + 22] += np.linspace(amplitude, -0.25 * amplitude, 12)
        series[start + 22:start + 30] += np.linspace(-0.25 * amplitude, 0, 8)
lead1 = (lead1 + 0.002 * rng.standard_normal(n)).astype(np.float32)
lead2 = (lead2 + 0.002 * rng.standard_normal(n)).astype(np.float32)
block = Block(fs).source(0, lead1).source(1, lead2)
block.channel(CARDIAC, ANGLE, (0, 0, 0, 0), (0, 1))
block.channel(CARDIAC, ANGLE, (0, 0, 0, 0), (0, 7))  # Lead II deleted: no data
block.channel(CARDIAC, LEAD_III, (0, 0, 0, 0), (0, -1))  # no Lead II
online, offline, codes = run(build, block)
expected, onsets = axis_per_beat(lead1, lead2)
close("axis per beat", offline[0], expected)
changes = [i for i in range(1, n) if offline[0][i] != offline[0][i - 1]]
check.true("axis: 0 before the first onset, changes only at onsets (%d onsets)" % len(onsets),
           len(onsets) >= 8 and not offline[0][:onsets[0]].any() and set(changes) <= set(onsets))
for k in (1, 2):
    check.true("channel %d without Lead II: empty offline" % k, codes[k] == 0 and offline[k].size == 0)
check.true("no Lead II: 0 online", not online[2].any())

check.finish()
