"""Spirometer volume channels online and recomputed against python3 transcriptions of the
volume rules, over synthetic breathing flows: the choice of evaluator, every subtype's
correction, flowhead factors, calibration tables on both halves and both curve types, the
reset modes, the baseline phase and fixed baseline, the mixing chamber's rising baseline,
the measured pressure, and the recomputation's smoothing and its differences from online.
A closed form checks the volume of one breath."""
import math
import sys

import numpy as np
from scipy import integrate

from computeprobe import Block, run
from zvoprobe import Checks

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(7210)
f32 = np.float32
SPIROMETRY = 4
HUMIDITY = [12.8, 13.6, 14.5, 15.5, 16.5, 17.5, 18.6, 19.8, 21.1, 22.4, 23.8, 25.2, 26.7, 28.3, 30.0, 31.8,
            33.7, 35.7, 37.7, 39.9, 42.2, 44.6, 47.1, 49.7, 52.4, 55.3]
ZV_TA = (2.1417633079835947, 0.17492279786915757, -0.22904743878405157, 0.08078771541998402,
         -0.009030449538287603)
SPN_704 = (7.926, -0.3805, 7.8338, -46.2315, 53.285)


def trunc32(v):
    if math.isnan(v):
        return 0
    return int(max(min(v, 2 ** 31 - 1), -2 ** 31))


def vapour(t):
    return HUMIDITY[int(t - 15)] if 15 <= t < 41 else 0.0


def cubic(d):
    return d * (9 - 1.05 * d * d)


def quartic(c, d):
    a = abs(d)
    return d * (c[0] + c[1] * a + c[2] * d * d + c[3] * a ** 3 + c[4] * d ** 4)


def extra_at(e, k):
    return e[k] if k < len(e) else 0.0


def subtype_corrections(subtype, e, p):
    """fT, fW and G by subtype; 2 and 8 STPD, 7 BTPS with three extra parameters or more."""
    ft = fw = g = 1.0
    if subtype == 0:
        fw = 0.87
    elif subtype in (2, 7, 8) and len(e) >= 3:
        t_in, x = e[1], e[2]
        tw = t_in
        if len(e) >= 5:
            ft = (t_in + 273) / (e[4] + 273)
            tw = e[4]
        fw = (p - vapour(tw)) / (p - x)
        g = (273 / (t_in + 273)) * ((p - x) / 760) if subtype != 7 else (310 / (t_in + 273)) * ((p - x) / 713)
    return ft, fw, g


def chamber_corrections(e, p):
    ft, g = 1.0, 1.0
    if len(e) >= 3:
        t_in = e[1]
        tw = t_in
        if len(e) >= 5:
            ft = (t_in + 273) / (e[4] + 273)
            tw = e[4]
        g = (273 / (t_in + 273)) * ((p - vapour(tw)) / 760)
    return ft, g


def flowhead_factor(e):
    if len(e) < 4:
        return 1.0
    return {1: 5.0, 2: 1 / 0.264}.get(e[3], 1.0)


class Table:
    def __init__(self, e):
        self.gains = list(e[13:])
        self.step = extra_at(e, 7)
        self.curve = 2 if extra_at(e, 8) == 2 else 1
        self.half = len(self.gains) if self.curve == 2 else len(self.gains) // 2
        self.scale = extra_at(e, 9) if self.curve == 2 else 1.0

    def steps(self, y):
        """r = y / S and its whole part, or None where that is no 32-bit integer."""
        if self.step == 0:
            r = math.nan if y == 0 else math.copysign(math.inf, y)
        else:
            r = y / self.step
        if not (-2147483649.0 < r < 2147483648.0):
            return None
        return r, int(r)

    def row(self, i):
        if self.half < 1:
            return None  # fewer than two rows: nothing is added
        if i >= 0:
            return min(i, self.half - 1)
        return min(-i, self.half - 1) + (self.half if self.curve == 1 else 0)

    def increment(self, y, negative):
        s = self.steps(y)
        if s is None:
            return 0.0
        r, i = s
        row = self.row(i)
        if row is None:
            return 0.0
        return r * (negative if i < 0 else 1.0) * self.gains[row]


def baseline_counts(fs, p3, e):
    n = trunc32(p3 * fs)
    tenth = trunc32(fs / 10)
    k = tenth if n - tenth >= 10 else 0
    offset = 0.0
    if extra_at(e, 6) > 0:
        n, offset = 0, p3
    return n, k, offset


def evaluator_of(subtype, e):
    if len(e) >= 14 and e[3] == 3:
        return "chamber" if subtype == 8 else "table"
    if len(e) >= 11 and e[10] == 1:
        return "quartic"
    return "cubic"


def running_average(x, taps):
    """The moving average: odd taps, the first taps // 2 values pass unchanged."""
    taps += 1 - taps % 2
    x = np.asarray(x, dtype=float)
    y = np.convolve(x, np.full(taps, 1.0 / taps))[:len(x)]
    y[:taps // 2] = x[:taps // 2]
    return y


def reset_step(mode, d, previous, volume, reset_counter, reset, decay):
    """The reset modes at the start of an inspiration (d turning from below 0 to above 0):
    1 once R samples have passed, 2 always; 3 decays the volume by e^(-1/R) each sample."""
    if mode == 1 and reset_counter >= reset and d > 0 and previous < 0:
        return 0.0, 0
    if mode == 2 and d > 0 and previous < 0:
        return 0.0, reset_counter
    if mode == 3:
        return volume * decay, reset_counter
    return volume, reset_counter


def online(x, fs, params, subtype, e, barometric=760.0):
    """The frame step of the evaluator that the definition selects."""
    p1, p2, p3, p4 = params
    kind = evaluator_of(subtype, e)
    n_base, skip, offset = baseline_counts(fs, p3, e)
    reset = trunc32(p1 * fs)
    mode = trunc32(p2)
    decay = math.exp(-1 / reset) if reset > 0 else 0.0
    pressure = extra_at(e, 0)
    if kind != "cubic" and len(e) >= 12 and e[11] > 0:
        pressure = barometric if barometric > 0 else 760.0
    table = Table(e)
    if kind == "chamber":
        ft, g = chamber_corrections(e, pressure)
        expired, scale = ft, table.scale * g
    else:
        ft, fw, g = subtype_corrections(subtype, e, pressure)
        expired = ft * fw
        scale = {"cubic": (1.3 - 2 * p4 / 1.1) * g * flowhead_factor(e), "quartic": g * flowhead_factor(e),
                 "table": table.scale * g}[kind]
    out = np.zeros(len(x), dtype=f32)
    volume = previous = previous_flow = 0.0
    counter = reset_counter = 0
    if kind == "chamber":
        y_all = running_average(x, trunc32(fs * 12 / 100 + 1))
        countdown, window, minimum = trunc32(300 * fs), trunc32(10 * fs), 1e6
    for t, value in enumerate(x):
        value = float(value)
        counter += 1
        if kind == "chamber":
            y = y_all[t]
            if counter <= n_base:
                if counter > skip:
                    offset += y / (n_base - skip)
                continue
            left = countdown
            countdown -= 1
            if left < 2:
                countdown = window
                if minimum > offset:
                    offset = minimum
                minimum = 1e6
            elif y < minimum:
                minimum = y
            volume += table.increment(y - offset, expired) * (1 / fs)
            out[t] = volume * scale
            continue
        reset_counter += 1
        if counter <= n_base:
            if counter > skip:
                offset += value / (n_base - skip)
            previous = value - offset
            continue
        d = value - offset
        volume, reset_counter = reset_step(mode, d, previous, volume, reset_counter, reset, decay)
        previous = d
        if kind == "cubic":
            q = cubic(d) * (expired if d < 0 else 1.0)
            volume += (previous_flow + q) * (1 / (2 * fs))
            previous_flow = q
        elif kind == "quartic":
            q = quartic(ZV_TA, d) * (expired if d < 0 else 1.0)
            volume += q * (1 / fs)
        else:
            volume += table.increment(d, expired) * (1 / fs)
        out[t] = volume * scale
    return out


def centred_average(x, m):
    """2M + 1 samples in single precision, pairs added outward from the centre."""
    s = np.asarray(x, dtype=f32)
    out = s.copy()
    n = len(s)
    if m == 0 or n < 2 * m + 1:
        return out
    acc = s[m:n - m].copy()
    for j in range(1, m + 1):
        acc = acc + (s[m - j:n - m - j] + s[m + j:n - m + j])
    out[m:n - m] = acc / f32(2 * m + 1)
    return out


def recomputed(x, fs, params, subtype, e, measured=-1):
    """The recomputation of the routine that the subtype names."""
    p1, p2, p3, p4 = params
    n = len(x)
    routine = {1: "syringe", 8: "chamber"}.get(subtype, "body")
    model = None
    if len(e) >= 11:
        model = {1: ZV_TA, 2: SPN_704}.get(e[10])
    table = Table(e)
    scale = 1.0 if model else 1.3 - 2 * p4 / 1.1
    if len(e) >= 4:
        if e[3] == 1:
            scale *= 5
        elif e[3] == 2:
            scale /= 0.264
        elif e[3] == 3:
            scale = table.scale
        elif e[3] == 4 and routine == "body":
            scale = 1.0
    calibrated = len(e) >= 14 and e[3] == 3
    m = trunc32(6 * fs / 100)
    m = m if 0 < m <= n else 0
    n_base, skip, offset = baseline_counts(fs, p3, e)
    pressure = extra_at(e, 0)
    if len(e) >= 12 and e[11] > 0:
        pressure = measured if measured > 400 else 760.0
    out = np.zeros(n, dtype=f32)

    def curve_steps():
        previous = [0.0]

        def step(d, expired):
            if model:
                q = quartic(model, d) * (expired if d < 0 else 1.0)
                return q / fs
            q = cubic(d) * (expired if d < 0 else 1.0)
            s = (previous[0] + q) / (2 * fs)
            previous[0] = q
            return s
        return step

    if routine == "body":
        ft, fw, g = subtype_corrections(subtype, e, pressure)
        expired, scale = ft * fw, scale * g
        y = centred_average(x, m)
        end = min(n_base, n)
        if end > 0:
            total = 0.0
            for v in y[skip:end]:
                total += float(v)
            offset = total / (end - skip) if end > skip else 0.0
        reset = trunc32(p1 * fs)
        mode = trunc32(p2)
        decay = math.exp(-1 / reset) if reset > 0 else 0.0
        volume = previous = 0.0
        reset_counter = 0
        step = curve_steps()
        for i in range(n):
            reset_counter += 1
            d = float(y[i]) - offset
            volume, reset_counter = reset_step(mode, d, previous, volume, reset_counter, reset, decay)
            previous = d
            volume += table.increment(d, expired) / fs if calibrated else step(d, expired)
            out[i] = scale * volume
        return out

    y = running_average(x, 2 * m + 1).astype(f32)
    expired = 1.0
    if routine == "chamber":
        ft, g = chamber_corrections(e, pressure)
        expired, scale = ft, scale * g
        countdown, window, minimum = trunc32(300 * fs), trunc32(5 * fs), 1e6
    if calibrated:
        end = min(n_base, n)
        for i in range(skip, end):
            offset += float(y[i] / f32(end - skip))
        volume = 0.0
        for i in range(max(n_base, 0), n):
            v = float(y[i])
            if routine == "syringe":
                volume += table.increment(v - offset, 1.0) / fs
                out[i] = scale * volume
                continue
            if countdown < 2:
                countdown, offset, minimum = window, max(offset, minimum), 1e6
            else:
                countdown -= 1
                minimum = min(minimum, v)
            s = table.steps(v - offset)
            if s is not None and s[1] != 0:
                steps = s[1]
                row = table.row(steps)
                if row is not None:
                    volume += steps * (expired if steps < 0 else 1.0) * table.gains[row] * scale / fs
            out[i] = volume
        return out
    volume = 0.0
    step = curve_steps()
    for i in range(n):
        v = float(y[i])
        if routine == "chamber":
            if countdown < 2:
                countdown, offset, minimum = window, max(offset, minimum), 1e6
            else:
                countdown -= 1
                minimum = min(minimum, v)
        volume += step(v - offset, expired)
        out[i] = scale * volume
    return out


def breathing(fs, seconds, amplitude=0.6, period=4.0, offset=0.05, noise=0.01, drift=0.0):
    """A flowhead signal: a sine of inspiration and expiration on an offset, with noise and a
    slow drift."""
    t = np.arange(int(seconds * fs)) / fs
    x = offset + amplitude * np.sin(2 * np.pi * t / period) + drift * np.sin(2 * np.pi * t / 97)
    return (x + noise * rng.standard_normal(t.size)).astype(f32)


def close(what, got, expected):
    got = np.asarray(got, dtype=float)
    expected = np.asarray(expected, dtype=float)
    if got.shape != expected.shape:
        check.true("%s: %d values, expected %d" % (what, got.size, expected.size), False)
        return
    check.near(what, got, expected, 1e-6 * max(1.0, float(np.max(np.abs(expected)))))


def table_extras(gains, step, curve, scale, flowhead=3, base=None):
    e = base[:13] if base else [760, 22, 10, flowhead, 34, 50, 0, step, curve, scale, 0, 0, 1]
    e = list(e) + [0.0] * (13 - len(e))
    e[3], e[7], e[8], e[9] = flowhead, step, curve, scale
    return e + list(gains)


# ---- Cases: (name, fs, params p1..p4, subtype, extra, barometric, measured, signal).
FS = [100.0, 250.0, 977.0]
body = [760.0, 22.0, 9.5, 0, 34.0, 50.0, 0, 0.1, 1, 1.0, 0, 0, 1]
cases = []
for fs in FS:
    x = breathing(fs, 24)
    for subtype in (0, 1, 2, 7, 8, -1, 10):
        cases.append(("cubic subtype %d" % subtype, fs, (0, 0, 0.5, 0.165), subtype, body[:5], 760, -1, x))
    for n_extra in (0, 3, 4, 7):
        cases.append(("cubic STPD %d extras" % n_extra, fs, (0, 0, 0.5, 0.1), 2, body[:n_extra], 760, -1, x))
    for flowhead in (1, 2, 4, 0):
        e = list(body[:5])
        e[3] = flowhead
        cases.append(("cubic flowhead %d" % flowhead, fs, (0, 0, 0, 0.3), 7, e, 760, -1, x))
    for mode, reset_time in [(0, 0), (1, 3.0), (2, 0), (3, 1.5), (3, 0), (-1, 2), (5, 2)]:
        cases.append(("cubic reset %d" % mode, fs, (reset_time, mode, 0.5, 0.165), 0, body[:5], 760, -1, x))
    fixed = list(body[:7])
    fixed[6] = 1
    cases.append(("cubic fixed baseline", fs, (0, 2, 0.05, 0.165), 0, fixed, 760, -1, x))
    quartic_extras = list(body[:11])
    quartic_extras[10] = 1
    for subtype in (0, 2, 7, 1):
        cases.append(("quartic subtype %d" % subtype, fs, (0, 2, 1.0, 0), subtype, quartic_extras, 760, -1, x))
    measured = list(body) + []
    measured[10], measured[11] = 1, 1
    for barometric, recorded in [(700.0, 700), (-1.0, -1), (350.0, 350)]:
        cases.append(("quartic measured %g" % barometric, fs, (0, 0, 0.5, 0), 2, measured, barometric,
                      recorded, x))
    flowhead_quartic = list(quartic_extras)
    flowhead_quartic[3] = 2
    cases.append(("quartic flowhead 2", fs, (3.0, 1, 0.5, 0), 0, flowhead_quartic, 760, -1, x))
    model2 = list(quartic_extras)
    model2[10] = 2
    cases.append(("model 2", fs, (0, 3, 0.5, 0.1), 0, model2, 760, -1, x))
    gains = list(1 + 0.05 * np.arange(8)) + list(1.1 + 0.04 * np.arange(8))
    for subtype in (0, 1, 2, 7):
        cases.append(("table two halves subtype %d" % subtype, fs, (2.0, 1, 0.5, 0), subtype,
                      table_extras(gains, 0.07, 1, 3.0, base=body), 760, -1, x))
    cases.append(("table one curve", fs, (0, 2, 0.5, 0), 2, table_extras(gains[:9], 0.05, 2, 2.5, base=body),
                  760, -1, x))
    cases.append(("table short rows", fs, (0, 0, 0.5, 0), 0, table_extras(gains[:5], 0.02, 1, 1, base=body),
                  760, -1, x))
    cases.append(("table of one gain", fs, (0, 0, 0.5, 0), 0, table_extras([1.3], 0.05, 1, 1, base=body),
                  760, -1, x))
    cases.append(("table step 0", fs, (0, 0, 0.5, 0), 0, table_extras(gains, 0.0, 1, 1, base=body), 760, -1, x))
    table_measured = table_extras(gains, 0.07, 1, 1, base=body)
    table_measured[11] = 1
    cases.append(("table measured", fs, (0, 3, 0.5, 0), 7, table_measured, 712.0, 712, x))
    cases.append(("table fixed baseline", fs, (0, 0, 0.05, 0), 1,
                  table_extras(gains, 0.07, 1, 1, base=body[:6] + [1] + body[7:]), 760, -1, x))
# The mixing chamber over more than 300 s at 20/s, its flow drifting up for 500 s and then
# down, so that the baseline has minima to follow upward and later ones it must not follow
# down.
fs = 20.0
t = np.arange(int(700 * fs)) / fs
drift = np.where(t < 500, -0.5 + 1.5 * t / 500, 1.0 - (t - 500) / 200)
x = (drift + 0.4 * np.sin(2 * np.pi * t / 4) + 0.01 * rng.standard_normal(t.size)).astype(f32)
chamber = table_extras(list(1 + 0.02 * np.arange(10)), 0.03, 1, 1, base=body)
cases.append(("chamber", fs, (0, 0, 2.0, 0), 8, chamber, 760, -1, x))
chamber_measured = list(chamber)
chamber_measured[11] = 1
cases.append(("chamber measured", fs, (0, 0, 0, 0), 8, chamber_measured, 650.0, 650, x))
cases.append(("chamber fixed baseline", fs, (0, 0, 0.08, 0), 8,
              chamber[:6] + [1] + chamber[7:], 760, -1, x))
chamber_quartic = list(body[:11])
chamber_quartic[10] = 1
cases.append(("chamber quartic", fs, (0, 0, 2.0, 0), 8, chamber_quartic, 760, -1, x))
cases.append(("chamber cubic", fs, (0, 0, 0, 0.165), 8, body[:5], 760, -1, x))
# Short records: fewer samples than the smoothing half-width, and fewer than its window.
cases.append(("shorter than M", 1000.0, (0, 0, 0, 0.165), 0, body[:5], 760, -1, breathing(1000.0, 0.05)))
cases.append(("shorter than 2M + 1", 1000.0, (0, 0, 0, 0.165), 0, body[:5], 760, -1, breathing(1000.0, 0.1)))

for name, fs, params, subtype, e, barometric, measured, x in cases:
    block = Block(fs).source(0, x).barometric(barometric)
    block.channel(SPIROMETRY, subtype, params, (0,), extra=e, pressure=measured)
    got_online, got_offline, codes = run(build, block)
    what = "%s at %g/s" % (name, fs)
    close(what + " online", got_online[0], online(x, fs, params, subtype, e, barometric))
    close(what + " recomputed", got_offline[0], recomputed(x, fs, params, subtype, e, measured))
    check.true(what + " code", codes[0] == 0)

# ---- A breath of known volume: with k = 1 and no correction, one inspiration of
# d = a sin(2 pi t / T) holds the integral of 9 d - 1.05 d^3 (within the trapezoid's error).
for fs, a, period in [(100.0, 0.5, 4.0), (500.0, 1.2, 3.0)]:
    t = np.arange(int(period * fs)) / fs
    x = (a * np.sin(2 * np.pi * t / period)).astype(f32)
    block = Block(fs).source(0, x)
    block.channel(SPIROMETRY, 1, (0, 0, 0, 0.165), (0,), extra=[])
    got, _, _ = run(build, block)
    half = int(period * fs / 2)
    expected = 9 * a * period / np.pi - 1.05 * a ** 3 * (4 / 3) * period / (2 * np.pi)
    check.near("inspired volume %g at %g/s" % (a, fs), got[0][half], expected, 1e-3 * expected)
    quartic_volume = integrate.quad(lambda s: quartic(ZV_TA, a * math.sin(2 * math.pi * s / period)), 0,
                                    period / 2)[0]
    block = Block(fs).source(0, x)
    block.channel(SPIROMETRY, 1, (0, 0, 0, 0), (0,), extra=[0] * 10 + [1])
    got, _, _ = run(build, block)
    check.near("quartic inspired volume %g at %g/s" % (a, fs), got[0][half], quartic_volume, 2e-2 * quartic_volume)

check.finish()
