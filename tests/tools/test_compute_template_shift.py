"""The template-match and time-shift channels online and offline against python3
transcriptions of their steps, over a signal that holds copies of a known waveform at known
positions among near misses."""
import math
import sys

import numpy as np

from computeprobe import Block, run
from zvoprobe import Checks

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(1604)

TEMPLATE, SHIFT = 16, 18


def truncated(value, bits=32):
    """(int) of a stored parameter: toward zero, not a number 0, saturated."""
    if math.isnan(value):
        return 0
    top = 2 ** (bits - 1)
    return int(max(min(value, top - 1), -top))


def matching_length(points, extra):
    length = truncated(points)
    return length if length > 0 and length == len(extra) // 3 else 0


def window_match(window, upper, lower):
    """The window's highest value when each value lies in its point's band, else 0; a
    value that is not a number lies in none."""
    highest = float(window[0])
    for w, hi, lo in zip(window, upper, lower):
        w = float(w)
        if not (w <= hi and w >= lo):
            return 0.0
        if w > highest:
            highest = w
    return highest


def template_online(x, points, extra):
    extra = list(extra)
    if len(extra) <= 2:
        extra = [1.0, 0.5, 0.0]
        length = 1 if truncated(points) == 1 else 0
    else:
        length = matching_length(points, extra)
    out = np.zeros(len(x), dtype=np.float32)
    if length == 0:
        return out
    upper, lower = extra[length:2 * length], extra[2 * length:3 * length]
    history = [0.0] * length  # the last L samples, oldest first
    for i, v in enumerate(x):
        history = history[1:] + [float(v)]
        out[i] = window_match(history, upper, lower)
    return out


def template_offline(x, points, extra, edge=0):
    """The offline channel and its edge count; None for an empty channel."""
    n = len(x)
    length = matching_length(points, extra)
    half = length // 2
    if length == 0 or 2 * half >= n:
        return None, None
    upper, lower = extra[length:2 * length], extra[2 * length:3 * length]
    out = np.zeros(n, dtype=np.float32)
    for i in range(0, n - length):
        out[i + half] = window_match(x[i:i + length], upper, lower)
    c = half + edge
    if c > 0:
        out[:c] = 0
        out[n - c:] = 0
    return out, c


def calibrated(values, slope, offset):
    return np.array([np.float32(float(v) * slope + offset) for v in values], dtype=np.float32)


def same(what, got, expected):
    if expected is None:
        check.true("%s: empty channel expected, %d values" % (what, got.size), got.size == 0)
        return
    expected = np.asarray(expected, dtype=np.float32)
    ok = got.shape == expected.shape and np.array_equal(got, expected, equal_nan=True)
    if not ok and got.shape == expected.shape:
        first = int(np.argmax(~((got == expected) | (np.isnan(got) & np.isnan(expected)))))
        what += " (first difference at %d: %r, expected %r)" % (first, got[first], expected[first])
    check.true("%s: %d values, expected %d" % (what, got.size, expected.size) if got.shape != expected.shape
               else what, ok)


# ---- A signal with copies of a waveform among near misses.

L = 25
shape = (np.sin(np.linspace(0, math.pi, L)) ** 2 * 2.0).astype(np.float64)
tolerance = 0.15
extra = list(shape) + list(shape + tolerance) + list(shape - tolerance)
n = 3000
x = (rng.normal(0, 0.03, n)).astype(np.float32)
hits, misses = [], []
for start in range(40, n - 60, 97):
    kind = (start // 97) % 4
    wave = shape + rng.uniform(-0.1, 0.1, L)
    if kind == 1:  # scaled beyond the band
        wave = shape * 1.2
    elif kind == 2:  # one point pushed just outside
        wave = shape.copy()
        wave[L // 3] += tolerance * 1.05
    x[start:start + L] = wave.astype(np.float32)
    (hits if kind in (0, 3) else misses).append(start)

block = Block(rate=500).source(0, x)
block.channel(TEMPLATE, 0, (0.3, L, 0, 0), extra=extra)
block.channel(TEMPLATE, 0, (0.3, L, 0, 0), extra=extra, calibration=(2.0, -1.0))
online, offline, codes = run(build, block)
check.true("template codes", codes == [0, 0])
expected_online = template_online(x, L, extra)
expected_offline, edge = template_offline(x, L, extra)
same("template online", online[0], expected_online)
same("template offline", offline[0], expected_offline)
same("template calibrated online", online[1], calibrated(expected_online, 2.0, -1.0))
same("template calibrated offline", offline[1], calibrated(expected_offline, 2.0, -1.0))
half = L // 2
for start in hits:
    top = float(np.max(x[start:start + L]))
    check.true("copy at %d found offline at its centre" % start, offline[0][start + half] == np.float32(top))
    check.true("copy at %d found online at its last sample" % start, online[0][start + L - 1] == np.float32(top))
for start in misses:
    check.true("near miss at %d not found" % start,
               not np.any(offline[0][start - half:start + L + half]) and not np.any(online[0][start:start + 2 * L]))
# The online hits lag the offline ones by L - 1 - L/2.
for start in hits:
    check.true("lag at %d" % start, online[0][start + L - 1] == offline[0][start + half])

# ---- Point counts, defaults and lengths.

cases = [
    ("point count not matching its curves", x[:400], L + 1, extra),
    ("point count not a number", x[:400], float("nan"), extra),
    ("point count beyond the int range", x[:400], 1e12, extra),
    ("short default, one point", np.array([0.3, 0.7, -0.1, 0.5, 0.0, 0.49, 0.51], dtype=np.float32), 1, []),
    ("short default of two values", np.array([0.3, 0.7, 0.2], dtype=np.float32), 1, [4.0, 5.0]),
    ("short default, two points", np.array([0.3, 0.7, 0.2], dtype=np.float32), 2, []),
    ("template too long for the data", x[:24], L, extra),
    ("template just fitting", x[:26], L, extra),
    ("three points", np.array([0.2, 0.5, 0.9, 1.2, 0.3, 0.3, 0.3, 0.4], dtype=np.float32), 3,
     [0.5] * 3 + [1.0] * 3 + [0.0] * 3),
    ("with values that are not numbers", np.array([0.2, np.nan, 0.9, 0.4, 0.3, 0.3, 0.3, 0.4], dtype=np.float32), 3,
     [0.5] * 3 + [1.0] * 3 + [0.0] * 3),
]
for what, signal, points, ext in cases:
    block = Block(rate=500).source(0, signal)
    block.channel(TEMPLATE, 0, (0, points, 0, 0), extra=ext)
    online, offline, codes = run(build, block)
    check.true(what + ": code", codes == [0])
    same(what + " online", online[0], template_online(signal, points, ext))
    same(what + " offline", offline[0], template_offline(signal, points, ext)[0])

# ---- Time shift.


def shift_offline(x, seconds, fs):
    n = len(x)
    s = truncated(seconds * fs, 64)
    out = np.empty(n, dtype=np.float32)
    for i in range(n):
        out[i] = x[min(max(i - s, 0), n - 1)]
    return out


y = (np.cumsum(rng.normal(0, 1, 700))).astype(np.float32)
for fs in (100.0, 333.0):
    for seconds in (0.5, -0.5, 0.013, -0.019, 0.0, 7.0, -7.0, 700 / fs, -700 / fs, 701 / fs, 1e300, -1e300,
                    float("nan")):
        block = Block(rate=fs).source(0, y)
        block.channel(SHIFT, 0, (seconds, 0, 0, 0))
        online, offline, codes = run(build, block)
        what = "time shift %r s at %g/s" % (seconds, fs)
        check.true(what + ": code", codes == [0])
        same(what + " online, unshifted", online[0], y)
        same(what + " offline", offline[0], shift_offline(y, seconds, fs))

check.finish()
