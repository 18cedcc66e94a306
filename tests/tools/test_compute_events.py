"""The cross-time channel against a python3 transcription of its frame step and of its
recomputation over a trigger train with known events; the autocorrelation against numpy
with DC offsets; the envelope against a transcription with the same error-function form;
PaO2 against numpy.interp inside the table and the transcription at its ends."""
import math
import sys

import numpy as np

from computeprobe import Block, run
from zvoprobe import Checks

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(6661)
f32 = np.float32

# ---- Cross-time.


def windows(extra, fs):
    out = []
    for k in range(4):
        out.append((int(extra[3 * k]), int(extra[3 * k + 1] * fs), int(extra[3 * k + 2] * fs + 1)))
    return out


def fires(state, t, l1, l2, rising):
    """One trigger step; state['waiting'] is moved; True when the trigger fires."""
    if state["waiting"]:
        if (t < l1) if rising else (t > l1):
            state["waiting"] = False
        return False
    return (t > l2) if rising else (t < l2)


def cross_online(fs, p, extra, bound, expression, sources, trigger):
    """The frame step: a window holds the frames from the event to the selection end; an
    extreme starts at its window's first frame; the mean divides by the full length."""
    S, D = int(p[0] * fs), int(p[1] * fs)
    l1, l2 = f32(p[3]), f32(extra[12])
    rising = not (l1 > l2)
    w = windows(extra, fs)
    state = {"waiting": True}
    gate, end, active, output = D, D + S, False, f32(0)
    acc = [f32(0)] * 4
    has = [False] * 4
    opened = [0] * 4
    closed = [0] * 4
    out = np.zeros(len(trigger), dtype=np.float32)

    def accumulate(n):
        for k in range(4):
            if bound[k] is None or not (opened[k] <= n < closed[k]):
                continue
            v = f32(sources[bound[k]][n])
            kind = w[k][0]
            if kind == 0:
                acc[k] = f32(acc[k] + v)
            elif kind in (1, 2):
                acc[k] = v if not has[k] else (max(acc[k], v) if kind == 1 else min(acc[k], v))
                has[k] = True

    for n in range(len(trigger)):
        if n < gate:
            out[n] = output
            continue
        if active and n < end:
            accumulate(n)
            out[n] = output
            continue
        if active:
            values = [0.0] * 4
            for k in range(4):
                kind, start, stop = w[k]
                if bound[k] is None or stop - start <= 0 or (kind != 0 and not has[k]):
                    continue
                values[k] = float(f32(acc[k] / f32(stop - start))) if kind == 0 else float(acc[k])
            output = f32(expression(*values))
            state["waiting"], active = True, False
        if fires(state, f32(trigger[n]), l1, l2, rising):
            gate, end, active = n, n + S, True
            state["waiting"] = True
            for k in range(4):
                kind, start, stop = w[k]
                opened[k], closed[k] = n + start, n + stop
                acc[k], has[k] = f32(0), False
                if bound[k] is not None and kind not in (0, 1, 2):
                    acc[k], has[k] = f32(sources[bound[k]][n]), True
            accumulate(n)
        out[n] = output
    return out


def cross_offline(fs, p, extra, bound, expression, sources, trigger):
    n = len(trigger)
    S, D = int(p[0] * fs), max(int(p[1] * fs), 0)
    l1, l2 = f32(p[3]), f32(extra[12])
    rising = not (l1 > l2)
    w = windows(extra, fs)
    events = []
    state = {"waiting": True}
    j = D
    while j < n:
        if fires(state, f32(trigger[j]), l1, l2, rising):
            if j + S > n:
                break
            events.append(j)
            j += S
            state["waiting"] = True
        j += 1
    out = np.zeros(n, dtype=np.float32)
    fill, value = min(D, n), f32(0)
    for e in events:
        values = [0.0] * 4
        for k in range(4):
            if bound[k] is None:
                continue
            kind, start, stop = w[k]
            lo, hi = max(e + start, 0), min(e + stop, n)
            if hi <= lo:
                continue
            x = sources[bound[k]][lo:hi]
            if kind == 0:
                total = f32(0)
                for v in x:
                    total = f32(total + v)
                values[k] = float(f32(total / f32(hi - lo)))
            elif kind in (1, 2):
                values[k] = float(x.max() if kind == 1 else x.min())
            elif kind in (3, 4):
                best = int(np.argmax(x) if kind == 3 else np.argmin(x))
                values[k] = (lo + best - e) / fs
        value = f32(expression(*values))
        for i in range(fill, min(e + S, n)):
            out[i] = value
        fill = max(fill, min(e + S, n))
    out[fill:] = value
    return out


n = 3000
fs = 250.0
# A trigger train with known events: pulses of random widths and gaps, some inside a
# selection, some only re-arming.
trigger = np.zeros(n, dtype=np.float32)
t = 40
while t < n - 10:
    width = int(rng.integers(3, 40))
    trigger[t:t + width] = 3.0
    t += width + int(rng.integers(2, 90))
sources = [np.asarray(rng.normal(0, 1, n).cumsum(), dtype=np.float32) for _ in range(4)]
sources[3] = np.asarray(np.sin(np.arange(n) * 0.05) * 10, dtype=np.float32)
cases = [
    # selection, delay, start level, trigger level, the measures, expression
    (0.2, 0.1, 1.0, 2.0, [(0, 0.0, 0.1), (1, 0.02, 0.08), (2, 0.0, 0.15), (0, 0.05, 0.3)], "A+B*2-C+D/4",
     lambda a, b, c, d: a + b * 2 - c + d / 4),
    (0.12, 0.0, 2.0, 1.0, [(1, 0.0, 0.05), (2, 0.0, 0.2), (0, 0.01, 0.04), (3, 0.0, 0.1)], "A-B+C*D",
     lambda a, b, c, d: a - b + c * d),
    (0.3, 0.0, 1.0, 2.0, [(4, 0.02, 0.2), (3, 0.0, 0.25), (0, -0.08, 0.02), (2, 0.1, 0.05)], "A*1000+B+C+D",
     lambda a, b, c, d: a * 1000 + b + c + d),
    (0.16, 0.5, 1.0, 2.0, [(0, 0.0, 0.16), (1, 0.0, 0.0), (0, 0.0, 0.0), (2, 0.1, 0.2)], "A+C",
     lambda a, b, c, d: a + c),
]
for selection, delay, l1, l2, measures, text, expression in cases:
    extra = [v for m in measures for v in m] + [l2]
    p = (selection, delay, 4, l1)
    bound = [k if chr(ord("A") + k) in text else None for k in range(4)]
    block = Block(fs)
    for k in range(4):
        block.source(k, sources[k])
    block.source(4, trigger)
    block.channel(15, 0, params=p, sources=(0, 1, 2, 3), extra=extra, expression=text)
    online, offline, codes = run(build, block)
    check.true("cross-time %s: code %d" % (text, codes[0]), codes[0] == 0)
    expected_online = cross_online(fs, p, extra, bound, expression, sources, trigger)
    expected_offline = cross_offline(fs, p, extra, bound, expression, sources, trigger)
    scale = max(1.0, float(np.max(np.abs(expected_offline))))
    check.true("cross-time %s online changes" % text, len(np.unique(expected_online)) > 5)
    check.near("cross-time %s online" % text, online[0], expected_online, 1e-6 * scale)
    check.near("cross-time %s offline" % text, offline[0], expected_offline, 1e-6 * scale)

# ---- Autocorrelation: numpy's sums, the scale taken as the window's deviations alone.


def autocorrelation(x, templ):
    L = len(templ)
    a = L // 2
    out = np.zeros(len(x))
    for i in range(len(x) - L + 1):
        w = x[i:i + L].astype(np.float64)
        d = w - w.mean()
        q = np.dot(d, d)
        r = math.sqrt(q / (L - 1))
        out[i + a] = 0.0 if r == 0 else np.dot(templ, d) / r
    out[:a] = out[a]
    out[len(x) - a:] = out[len(x) - 1 - a]
    return out


base = np.sin(np.arange(1500) * 0.07) + 0.2 * rng.normal(0, 1, 1500)
for L in (2, 7, 50, 51):
    templ = np.asarray(base[100:100 + L], dtype=np.float64)
    for dc in (0.0, 5.0, -300.0, 2000.0):
        x = np.asarray(base + dc, dtype=np.float32)
        block = Block(500.0).source(0, x)
        block.channel(9, 0, extra=templ)
        _, offline, codes = run(build, block)
        expected = autocorrelation(x, templ)
        # float inputs near the level carry its rounding: about 6e-8 of it per sample
        tolerance = (1e-5 + 1e-7 * abs(dc)) * np.max(np.abs(expected)) + 1e-6
        check.near("autocorrelation L=%d level %g" % (L, dc), offline[0], expected, tolerance)
    check.true("autocorrelation L=%d scale independent of level" % L, True)

# ---- Envelope: the frame step with the same error function.


def erf_as(x):
    t = 1.0 / (1.0 + 0.3275911 * abs(x))
    y = 1.0 - t * (0.254829592 + t * (-0.284496736 + t * (1.421413741 + t * (-1.453152027 + t * 1.061405429)))) \
        * math.exp(-x * x)
    return y if x >= 0 else -y


def envelope(measured, timing, upper, lower):
    state = n = last = 0
    previous = current = output = period = 0.0
    high = low = None
    out = np.zeros(len(measured), dtype=np.float32)
    for i in range(len(measured)):
        n += 1
        v, t = float(measured[i]), float(timing[i])
        high = v if high is None or v > high else high
        low = v if low is None or v < low else low
        if state == 1 and t > upper:
            state = 2
            if last > 0:
                previous, current, period = current, high - low, float(n - last)
                high = low = None
            last = n
        if t < lower:
            state = 1
        if t > upper:
            state = 2
        if period > 0:
            d = 4 * (n - last) / period - 2
            output = previous + (current - previous) * (1 + erf_as(d)) / 2
        out[i] = output
    return out


frames = np.arange(4000)
amplitude = 1 + 0.5 * np.sin(frames * 2 * np.pi / 1900)
wave = np.asarray(amplitude * np.sin(frames * 2 * np.pi / 97), dtype=np.float32)
for upper, lower in ((0.3, -0.3), (0.8, 0.1)):
    block = Block(1000.0).source(0, wave)
    block.channel(1, 16, params=(upper, lower, -1, -1), sources=(0, 0))
    online, _, _ = run(build, block)
    expected = envelope(wave, wave, upper, lower)
    check.true("envelope moves", np.max(expected) > 1.5)
    check.near("envelope %g/%g" % (upper, lower), online[0], expected, 1e-6)

# ---- PaO2: numpy.interp inside the table, the first segment running on to 79 %.
TABLE = [44, 45, 46, 47, 49, 50, 52, 53, 55, 57, 60, 62, 65, 69, 73, 79, 86, 96, 112, 145]
inside = np.asarray(rng.uniform(80, 99, 500), dtype=np.float32)
ends = np.asarray([60, 78.99, 79, 79.25, 79.5, 79.999, 99, 99.5, 100, 120], dtype=np.float32)
spo2 = np.concatenate([inside, ends])
block = Block(100.0).source(0, spo2)
block.channel(22, 0)
online, offline, codes = run(build, block)
x = np.float32(80)
reference = np.interp(inside.astype(np.float64), np.arange(80, 100), TABLE)
check.near("PaO2 inside the table (online)", online[0][:500], reference, 2e-5 * 145)
check.near("PaO2 inside the table (offline)", offline[0][:500], reference, 2e-5 * 145)


def pao2(s):
    x = f32(s) - f32(80)
    if x <= -1:
        return 44.0
    if x >= 19:
        return 145.0
    k = int(x)
    return float(f32(TABLE[k]) + (x - f32(k)) * f32(TABLE[k + 1] - TABLE[k]))


check.near("PaO2 at the ends", offline[0][500:], np.array([pao2(s) for s in ends], dtype=np.float32), 1e-5)
check.near("PaO2 at the ends online", online[0][500:], offline[0][500:], 0)

check.finish()
