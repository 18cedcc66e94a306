"""The FIR, smoothing, EEG band and notch channels online and offline: against
scipy.signal.lfilter and numpy's convolution with designs of scipy's own (firwin,
savgol_coeffs), and against a transcription of the IIR notch passes."""
import math
import sys

import numpy as np
from scipy import signal

from computeprobe import Block, run
from zvoprobe import Checks

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(7223)
f32 = np.float32

FILTER, SMOOTHING, EEG = 7, 8, 12
EEG_BANDS = {0: (12, 8), 1: (40, 12), 2: (7, 4), 3: (3, float(f32(0.1))), 4: (15, 12), 5: (18, 15),
             6: (40, 18), 14: (100, 30)}


def nyquist(f, fs):
    """A cut-off as the design keeps it: 2 f / fs in double, stored as a float."""
    return float(f32(2.0 * f / fs))


def design(fs, upper, lower, taps, window=0):
    """The filter of a definition: its order raised to one period of each cut-off and made
    odd; the windowed low-passes at the upper and the lower cut-off; the band kind."""
    minimum = max([int(fs / c + 1) for c in (upper, lower) if c != 0] + [0])
    n = int(max(taps, minimum))
    n += 1 - n % 2
    names = {0: "hamming", 1: "boxcar", 2: "bartlett", 3: "hann", 4: "blackman", 5: "blackmanharris"}
    hi, lo = nyquist(upper, fs), nyquist(lower, fs)
    unit = np.zeros(n)
    unit[n // 2] = 1.0
    first = signal.firwin(n, hi, window=names[window]) if hi < 1 else unit
    second = signal.firwin(n, lo, window=names[window]) if lo > 0 else np.zeros(n)
    if lo == 0 and hi < 1:
        kind = 0
    elif lo > 0 and hi == 1:
        kind = 1
    elif lo > 0 and lo < hi < 1:
        kind = 2
    elif lo > 0 and hi < lo:
        kind = 3
    else:
        kind = 0
    return first, second, kind


def band(kind, centre, s1, s2):
    """The band kinds; the band-stop passes all but the band between the two cut-offs."""
    return {0: s1, 1: centre - s2, 2: s1 - s2, 3: centre - (s2 - s1)}[kind]


def online_reference(x, first, second, kind):
    """The ring evaluator: causal dot products from a zero history, the centre input half
    frames old, and the value of N / 2 - 1 frames before (the current one for N <= 3)."""
    n, half = len(first), len(first) // 2
    s1 = signal.lfilter(first, 1.0, x)
    s2 = signal.lfilter(second, 1.0, x)
    centre = np.concatenate([np.zeros(half), x])[:len(x)]
    y = band(kind, centre, s1, s2)
    delay = max(half - 1, 0)
    return np.concatenate([np.zeros(delay), y])[:len(x)]


def record_reference(x, first, second, kind):
    """The recomputation's pass: zeros before the record, its reflection after it, output i
    aligned to input i."""
    n, taps = len(x), len(first)
    c = taps // 2
    padded = np.concatenate([np.zeros(taps - 1), x, x[::-1][:c]])
    s1 = np.convolve(padded, first)[c + taps - 1:c + taps - 1 + n]
    s2 = np.convolve(padded, second)[c + taps - 1:c + taps - 1 + n]
    return band(kind, x, s1, s2)


def held(y, e):
    """The first and last e samples repeat their nearest computed neighbour."""
    y = np.array(y, dtype=float)
    if e > 0:
        y[:e] = y[e]
        y[len(y) - e:] = y[len(y) - 1 - e]
    return y


def tolerance(taps, x):
    """A few float roundings of the largest sum of products, for outputs stored as floats."""
    return 1e-6 * max(1.0, float(np.sum(np.abs(taps)) * np.max(np.abs(x))))


x = (rng.standard_normal(3000) + 0.5 * np.sin(np.arange(3000) * 0.05)).astype(f32).astype(float)

# ---- FIR filters, all four kinds, online and recomputed. The high-pass has its upper
# cut-off at exactly half the rate. The last design raises its order: 5 Hz needs 201 taps at
# 1000/s, while the edge hold stays half of the stored 51.
fs = 1000.0
for upper, lower, taps, window in [(60, 0, 61, 0), (500, 30, 61, 0), (90, 30, 61, 3), (30, 90, 61, 4),
                                   (250, 100, 21, 5), (40, 5, 51, 0)]:
    first, second, kind = design(fs, upper, lower, taps, window)
    block = Block(fs).source(0, x)
    block.channel(FILTER, 0, (upper, lower, taps, window), (0,))
    online, offline, codes, edges = run(build, block, edges=True)
    what = "FIR %g/%g taps %d" % (upper, lower, taps)
    check.near(what + " online", online[0], online_reference(x, first, second, kind), tolerance(first, x))
    half = int(taps) // 2
    check.near(what + " offline", offline[0], held(record_reference(x, first, second, kind), half),
               tolerance(first, x))
    check.true(what + " edge count %d" % edges[0], edges[0] == half)
check.true("raised order 201", len(design(fs, 40, 5, 51)[0]) == 201)

# ---- Smoothing: the moving average and the Savitzky-Golay smooth and derivatives, whose
# weights per sample are scipy's divided by the derivative's factorial. One and three points
# have no online lag, five start with a 0.
for window, poly, kind_ in [(1, 0, 0), (3, 0, 0), (5, 0, 0), (11, 0, 0), (9, 2, 1), (7, 3, 2), (11, 4, 3),
                            (15, 3, 4)]:
    if kind_ == 0:
        weights = np.full(window, 1.0 / window)
    else:
        deriv = kind_ - 1
        weights = signal.savgol_coeffs(window, poly, deriv=deriv, use="dot") / math.factorial(deriv)
    block = Block(fs).source(0, x)
    block.channel(SMOOTHING, 0, (poly, 0, window, kind_), (0,))
    online, offline, codes = run(build, block)
    what = "smoothing kind %d window %d" % (kind_, window)
    zeros = np.zeros(window)
    check.near(what + " online", online[0], online_reference(x, weights, zeros, 0), tolerance(weights, x))
    check.near(what + " offline", offline[0], held(record_reference(x, weights, zeros, 0), window // 2),
               tolerance(weights, x))
    if window <= 3:
        check.near(what + " without lag", online[0], signal.lfilter(weights, 1.0, x), tolerance(weights, x))
    if window == 5:
        check.true(what + " first value 0", online[0][0] == 0)

# ---- EEG band signals: 51 taps (raised where a band needs more), band-pass between the
# band's edges, an edge hold of 25 samples.
fs = 250.0
xe = x[:2500]
for subtype, (upper, lower) in EEG_BANDS.items():
    first, second, kind = design(fs, upper, lower, 51)
    block = Block(fs).source(0, xe)
    block.channel(EEG, subtype, (0, 0, 0, 0), (0,))
    online, offline, codes = run(build, block)
    what = "EEG band %d" % subtype
    check.near(what + " online", online[0], online_reference(xe, first, second, kind), tolerance(first, xe))
    check.near(what + " offline", offline[0], held(record_reference(xe, first, second, kind), 25),
               tolerance(first, xe))

# ---- Edge counts grow along a chain: a 51-tap filter holds 25 samples, a 21-point smoothing
# of it 25 + 10, a filter of a filtered channel whose margin reaches half the record is empty.
fs = 1000.0
block = Block(fs).source(0, x[:400])
block.channel(FILTER, 0, (80, 0, 51, 0), (0,))
block.channel(SMOOTHING, 0, (0, 0, 21, 0), (128,))
block.channel(FILTER, 0, (80, 0, 331, 0), (129,))
online, offline, codes, edges = run(build, block, edges=True)
check.true("chain edge counts %s" % edges[:2], edges[:2] == [25, 35])
first, second, kind = design(fs, 80, 0, 51)
stage1 = held(record_reference(x[:400], first, second, kind), 25).astype(f32).astype(float)
weights = np.full(21, 1.0 / 21)
stage2 = held(record_reference(stage1, weights, np.zeros(21), 0), 35)
check.near("chain second stage", offline[1], stage2, tolerance(weights, stage1))
check.true("chain third stage empty (2 x 200 >= 400)", offline[2].size == 0 and codes[2] == 0)


# ---- Notch online: two unnormalised sections with poles at 0.9 from a zero history.
def notch_section(w, radius_term=1.8, pole=0.81):
    c = math.cos(6.28318 * w)
    return [1.0, -2 * c, 1.0], [1.0, -radius_term * c, pole]


def notch_online(x, fs, mains, third):
    w = mains / fs
    y = signal.lfilter(*notch_section(w), x)
    if third > 0 and 3 * w < 0.5:
        y = signal.lfilter(*notch_section(3 * w), y)
    return y


# ---- Notch offline: the IIR notch object's passes, every history value at the first sample.
def notch_radius(f):
    for limit, r in [(0.25, 0.95), (0.1, 0.98), (0.04, 0.99), (0.025, 0.995), (0.01, 0.998), (0.005, 0.999)]:
        if f >= limit:
            return r
    return 0.9995


def notch_object(x, f1, f2):
    r = notch_radius(f1)
    sections = [f1] + ([f2] if 0 < f2 < 0.5 else [])
    out = np.asarray(x, dtype=float)
    start = out[0]  # the first sample fills all twelve history values
    for f in sections:
        c = math.cos(6.28318 * f)
        b, a = [1.0, -2 * c, 1.0], [1.0, -2 * r * c, r * r]
        zi = signal.lfiltic(b, a, y=[start, start], x=[start, start])
        out, _ = signal.lfilter(b, a, out, zi=zi)
    return out


def notch_offline(x, fs, mains, third, second):
    f0 = mains / fs
    y = notch_object(x, f0, 3 * f0 if third > 0 else 0.0).astype(f32).astype(float)
    if second > 0:
        y = notch_object(y, 2 * f0, 0.0).astype(f32).astype(float)
    return y


t = np.arange(4000)
for fs, mains, third, second in [(1000.0, 50.0, 0, 0), (1000.0, 50.0, 1, 0), (1000.0, 60.0, 1, 1),
                                 (200.0, 50.0, 1, 0), (200.0, 50.0, 0, 1), (500.0, 60.0, 0, 1)]:
    xn = (1.5 + np.sin(2 * np.pi * mains / fs * t) + 0.3 * np.sin(2 * np.pi * 3 * mains / fs * t)
          + 0.2 * rng.standard_normal(t.size)).astype(f32).astype(float)
    block = Block(fs).source(0, xn)
    block.channel(FILTER, 1, (mains, third, second, 0), (0,))
    online, offline, codes, edges = run(build, block, edges=True)
    what = "notch %g Hz at %g/s third %d second %d" % (mains, fs, third, second)
    scale = 20 * np.max(np.abs(xn))
    check.near(what + " online", online[0], notch_online(xn, fs, mains, third), 1e-6 * scale)
    check.near(what + " offline", offline[0], notch_offline(xn, fs, mains, third, second), 1e-6 * scale)
    check.true(what + " edge count", edges[0] == 0)
    # Away from its start the recomputed notch removes the mains (and the third harmonic
    # when asked and below half the rate).
    tail = offline[0][2000:]
    spectrum = np.abs(np.fft.rfft(tail - np.mean(tail))) / tail.size
    bin_ = int(round(mains / fs * tail.size))
    check.true(what + " mains removed", spectrum[bin_] < 0.03)

check.finish()
