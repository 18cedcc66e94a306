"""The integral, derivative, linearised-sensor and baseline channels online and offline
against python3 transcriptions of their steps and against closed forms and numpy."""
import math
import sys

import numpy as np

from computeprobe import Block, run
from probe_table_check import TM_560, TM_570
from zvoprobe import Checks

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(5703)
EPS32 = float(np.finfo(np.float32).eps)

INTEGRAL, DERIVATIVE, SENSOR, BIOFEEDBACK = 2, 3, 21, 24
BASELINE = 2


def truncated(value):
    """(int) of a stored parameter: toward zero, not a number 0, saturated at 32 bits."""
    if math.isnan(value):
        return 0
    return int(max(min(value, 2 ** 31 - 1), -2 ** 31))


def close(what, got, expected, scale=None, ulps=4):
    """Float results against a double transcription: a few float roundings of the
    series' largest magnitude."""
    got = np.asarray(got, dtype=np.float64)
    expected = np.asarray(expected, dtype=np.float64)
    if got.shape != expected.shape:
        check.true("%s: %d values, expected %d" % (what, got.size, expected.size), False)
        return
    if scale is None:
        scale = max(np.max(np.abs(expected)) if expected.size else 0.0, 1e-30)
    check.near(what, got, expected, ulps * EPS32 * scale)


# ---- Integral.

def integral_steps(x, fs, rule, mode, reset_time, baseline_time, online):
    """The integral's frame step; online the baseline is learnt over its first samples,
    offline it is their mean from the first sample on."""
    n = len(x)
    period = truncated(reset_time * fs)
    mode = truncated(mode)
    samples = truncated(fs * baseline_time)
    half = 1 / (2 * fs)
    decay = math.exp(-1 / period) if period > 0 else 0.0
    integral = previous = output = 0.0
    counter = 0
    baseline = 0.0
    learnt = 0
    if not online and 0 < samples < n:
        total = 0.0
        for v in x[:samples]:
            total += float(v)
        baseline = total / samples
    out = np.zeros(n, dtype=np.float32)
    for i in range(n):
        f = float(x[i])
        d = f - baseline
        if mode in (0, 5):
            output = integral
        elif mode == 1:
            if period > 0:
                counter += 1
            if period > 0 and counter == period:
                integral = counter = 0
                output = 0.0
            else:
                output = integral
        elif mode == 2:
            if previous < 0 and d > 0:
                integral = 0.0
            output = integral
        elif mode == 3:
            integral *= decay
            output = integral
        elif mode == 4:
            if period > 0:
                counter += 1
                if counter == period:
                    output = integral
                    counter = 0
                    integral = 0.0
        if rule == 0:
            integral += (previous + d) * half
        elif rule == 1:
            integral += (abs(previous) + abs(d)) * half
        elif rule == 2 and d > 0 and previous > 0:
            integral += (previous + d) * half
        elif rule == 3 and d < 0 and previous < 0:
            integral += (previous + d) * half
        previous = d
        out[i] = output
        if online and learnt < samples:
            baseline += float(np.float32(x[i]) / np.float32(samples))
            learnt += 1
    return out


def run_channels(fs, sources, channels):
    """sources: {index: values}; channels: (type, subtype, params, sources) tuples."""
    block = Block(fs)
    for index, values in sources.items():
        block.source(index, values)
    for function_type, subtype, params, chs in channels:
        block.channel(function_type, subtype, params, chs)
    return run(build, block)


fs = 500.0
frames = 3000
t = np.arange(frames)
signal = (1.5 * np.sin(2 * np.pi * t / 137) + 0.4 + 0.3 * rng.standard_normal(frames)).astype(np.float32)
cases = []
for rule in (0, 1, 2, 3):
    for mode, reset_time in ((0, 0), (1, 0.37), (2, 0), (3, 0.05), (3, 1.3), (4, 0.211), (5, 0), (7, 0.1),
                             (1, 0), (4, 0)):
        for baseline_time in (0, 0.8):
            cases.append((rule, mode, reset_time, baseline_time))
online, offline, codes = run_channels(fs, {0: signal}, [(INTEGRAL, r, (rt, m, bt, 0), (0,)) for r, m, rt, bt in cases])
for k, (rule, mode, reset_time, baseline_time) in enumerate(cases):
    what = "integral rule %d mode %d reset %g baseline %g" % (rule, mode, reset_time, baseline_time)
    check.true(what + ": code %d" % codes[k], codes[k] == 0)
    expected_online = integral_steps(signal, fs, rule, mode, reset_time, baseline_time, True)
    expected_offline = integral_steps(signal, fs, rule, mode, reset_time, baseline_time, False)
    close(what + " online", online[k], expected_online)
    close(what + " offline", offline[k], expected_offline)
    if baseline_time == 0:
        check.true(what + ": online equals offline", np.array_equal(online[k], offline[k]))

# The time constant over a series that stops: the decay per frame is exp(-1/P) for P = param1
# * fs frames at every sampling speed, so that P frames take it to exp(-1) of its value.
for rate in (100.0, 1000.0, 4000.0):
    for period in (3, 40, 400):
        x = np.concatenate([np.ones(200, dtype=np.float32), np.zeros(3 * period + 10, dtype=np.float32)])
        online, offline, _ = run_channels(rate, {0: x}, [(INTEGRAL, 0, ((period + 0.5) / rate, 3, 0, 0), (0,))])
        series = online[0].astype(np.float64)
        k = np.arange(202, x.size)
        expected = series[202] * np.exp(-(k - 202) / period)
        check.near("time constant fs %g P %d against exp(-k/P)" % (rate, period), series[k] / series[202],
                   expected / series[202], 8 * EPS32 * (1 + (k[-1] - 202) / period))
        check.true("time constant fs %g P %d: offline the same" % (rate, period), np.array_equal(online[0], offline[0]))

# Sine half-waves of T samples with their zeros exact: each positive half-wave adds
# A (cot(pi/T) - sin(2 pi/T)) / fs to the positive integral (the pairs that touch a zero add
# nothing), each negative one as much to the negative integral, and every half-wave
# A cot(pi/T) / fs to the absolute one. A sine shifted by half a sample has no zeros: with a
# reset every cycle its positive integral climbs to A (1/sin(pi/T) - sin(pi/T)) / fs before
# each reset, at the cycle's first positive sample.
for period, amplitude, rate in ((100, 2.0, 1000.0), (64, 0.5, 250.0), (18, 3.0, 48.0)):
    cycles = 7
    k = np.arange(cycles * period + 2)
    x = (amplitude * np.sin(2 * np.pi * k / period)).astype(np.float32)
    x[k % (period // 2) == 0] = 0.0
    x[-1] = 0.0  # so that the last frame holds every pair of the last half-wave
    shifted = (amplitude * np.sin(2 * np.pi * (k + 0.5) / period)).astype(np.float32)
    online, offline, _ = run_channels(rate, {0: x, 1: shifted},
                                      [(INTEGRAL, 2, (0, 0, 0, 0), (0,)), (INTEGRAL, 3, (0, 0, 0, 0), (0,)),
                                       (INTEGRAL, 1, (0, 0, 0, 0), (0,)), (INTEGRAL, 2, (0, 2, 0, 0), (1,))])
    half_wave = amplitude * (1 / math.tan(math.pi / period) - math.sin(2 * math.pi / period)) / rate
    whole_half = amplitude / math.tan(math.pi / period) / rate
    tolerance = 8 * EPS32 * amplitude * period * cycles / rate
    check.near("positive half-waves T %d" % period, online[0][-1], cycles * half_wave, tolerance)
    check.near("negative half-waves T %d" % period, online[1][-1], -cycles * half_wave, tolerance)
    check.near("absolute half-waves T %d" % period, online[2][-1], 2 * cycles * whole_half, tolerance)
    reset_wave = amplitude * (1 / math.sin(math.pi / period) - math.sin(math.pi / period)) / rate
    for c in range(1, cycles + 1):
        check.near("positive with a reset, cycle %d T %d" % (c, period), online[3][c * period - 1], reset_wave,
                   tolerance)
        check.true("positive with a reset, cycle %d T %d: reset" % (c, period), online[3][c * period] == 0)
    for j in range(4):
        check.true("half-waves T %d channel %d: offline the same" % (period, j), np.array_equal(online[j], offline[j]))


# ---- Derivative.

def derivative_online(x, rate):
    xs = [0.0, 0.0, 0.0]
    sums = [0.0] * 4
    out = np.zeros(len(x), dtype=np.float32)
    for i, v in enumerate(x):
        xs = [xs[1], xs[2], float(v)]
        sums = [(xs[2] + xs[1]) + xs[0]] + sums[:3]
        out[i] = (sums[0] - sums[3]) * (rate / 9)
    return out


for rate in (1000.0, 333.3):
    x = np.cumsum(rng.standard_normal(2500)).astype(np.float32)
    # ch 128: the derivative of x; ch 129: the derivative of ch 128, whose edge grows to 6.
    online, offline, codes = run_channels(rate, {0: x}, [(DERIVATIVE, 0, (0, 0, 0, 0), (0,)),
                                                         (DERIVATIVE, 0, (0, 0, 0, 0), (128,))])
    check.true("derivative codes %s" % codes, codes == [0, 0])
    close("derivative online fs %g" % rate, online[0], derivative_online(x, rate))
    close("second derivative online fs %g" % rate, online[1], derivative_online(online[0], rate))
    x64 = x.astype(np.float64)
    for channel, source, edge in ((0, x64, 3), (1, offline[0].astype(np.float64), 6)):
        n = source.size
        m = np.arange(edge, n - edge)
        s = source[m + 1] + source[m + 2] + source[m + 3] - source[m - 2] - source[m - 1] - source[m]
        expected = s * rate / 9
        got = offline[channel].astype(np.float64)
        scale = 6 * np.max(np.abs(source)) * rate / 9
        check.near("derivative offline fs %g edge %d" % (rate, edge), got[m], expected, 8 * EPS32 * scale)
        check.true("derivative offline edges %d fs %g" % (edge, rate),
                   np.all(got[:edge] == got[edge]) and np.all(got[n - edge:] == got[n - edge - 1]))

# Too short for its edges: empty, with code 0.
for n in (6, 5, 1):
    _, offline, codes = run_channels(1000.0, {0: np.arange(n, dtype=np.float32)}, [(DERIVATIVE, 0, (0, 0, 0, 0), (0,))])
    check.true("derivative of %d samples: empty" % n, offline[0].size == 0 and codes == [0])


# ---- Linearised sensors.

TM10K = [32650.5, 31032.1, 29499.9, 28052.4, 26684.6, 25391.2, 24168.2, 23011.2, 21916.3, 20879.8, 19898.3,
         18968.6, 18087.6, 17252.6, 16460.9, 15710.0, 14997.7, 14321.6, 13679.8, 13070.4, 12491.6, 11941.6,
         11418.9, 10922.0, 10449.5, 10000.0, 9572.32, 9165.29, 8777.79, 8408.68, 8057.31, 7722.43, 7403.29,
         7098.42, 6808.36, 6531.31, 6265.75, 6016.47, 5776.05, 5546.53, 5327.34, 5117.97, 4917.94, 4726.77,
         4543.91, 4369.33, 4200.84, 4040.81, 3889.51, 3743.17, 3603.1]
TABLES = {0: (TM_560, False), 1: (TM_570, False), 2: (TM10K, True)}


def sensor_steps(x, sensor, fahrenheit, scale, offset):
    """The conversion: the value scaled in single precision, the bracket searched from
    where the last value's ended (25 at the start), the index clamped to 0 .. 49, the
    interpolation truncated to hundredths."""
    table, falling = TABLES.get(sensor, TABLES[0])
    p = 25
    out = np.zeros(len(x), dtype=np.float32)
    for i, s in enumerate(x):
        v = float(np.float32(s) * np.float32(scale) + np.float32(offset))
        if not falling:
            if v == table[p]:
                f = p - 1
            elif v > table[p]:
                k = p + 1
                while k <= 50 and not v <= table[k]:
                    k += 1
                f = k - 1
            else:
                m = p - 1
                while m >= 0 and not table[m] <= v:
                    m -= 1
                f = m
        else:
            if v == table[p]:
                f = p
            elif v < table[p]:
                k = p + 1
                while k <= 50 and not table[k] <= v:
                    k += 1
                f = k - 1
            else:
                m = p - 1
                while m >= 0 and not v <= table[m]:
                    m -= 1
                f = m
        f = min(max(f, 0), 49)
        p = f
        fraction = (v - table[f]) * 100 / (table[f + 1] - table[f])
        temperature = np.float32(math.trunc(fraction) + f * 100) / np.float32(100)
        if fahrenheit:
            temperature = np.float32(float(temperature) * 1.8 + 32)
        out[i] = temperature
    return out


for sensor in (0, 1, 2, -3):
    table = TABLES.get(sensor, TABLES[0])[0]
    low, high = min(table), max(table)
    span = high - low
    # Up through the table and past both ends, down again in other steps, a noisy stretch
    # and single table points; then the same brought into table units by scale and offset.
    values = np.concatenate([np.linspace(low - 0.2 * span, high + 0.2 * span, 700),
                             np.linspace(high + 0.1 * span, low - 0.1 * span, 333),
                             (low + high) / 2 + 0.05 * span * rng.standard_normal(300), np.array(table)])
    for fahrenheit, scale, offset in ((0, 1.0, 0.0), (1, 1.0, 0.0), (0, 0.5, low / 2), (1, 4.0, -span)):
        source = ((values - offset) / scale).astype(np.float32)
        online, offline, codes = run_channels(100.0, {0: source}, [(SENSOR, sensor, (fahrenheit, scale, offset, 0), (0,))])
        expected = sensor_steps(source, sensor, fahrenheit, scale, offset)
        what = "sensor %d F %d scale %g" % (sensor, fahrenheit, scale)
        check.true(what + ": code", codes == [0])
        # The truncation to hundredths may fall the other way when the interpolated value
        # lies within rounding of a whole hundredth: one hundredth (1.8 in Fahrenheit).
        step = 0.018 if fahrenheit else 0.01
        for name, got in (("online", online[0]), ("offline", offline[0])):
            error = np.abs(got.astype(np.float64) - expected)
            check.true("%s %s: %d values off by more than a hundredth" % (what, name, np.sum(error > step * 1.001)),
                       np.all(error <= step * 1.001 + 4 * EPS32 * np.abs(expected)))
            check.true("%s %s: mostly exact" % (what, name), np.mean(got == expected) > 0.99)
        check.true(what + ": online equals offline", np.array_equal(online[0], offline[0]))


# ---- Baseline.

def baseline_online(x, ref, window):
    baseline = 0.0
    counter = -1
    out = np.zeros(len(x), dtype=np.float32)
    for i in range(len(x)):
        d = float(x[i]) - (float(ref[i]) if ref is not None else 0.0)
        if counter < window:
            counter += 1
        if counter < window:
            baseline += d / window
            out[i] = 0.0
        else:
            out[i] = d - baseline
    return out


def baseline_offline(x, ref, window):
    n = len(x) if ref is None else min(len(x), len(ref))
    d = x[:n].astype(np.float64) - (ref[:n].astype(np.float64) if ref is not None else 0.0)
    m = min(window, n) if window > 0 else 0
    return (d - (d[:m].mean() if m >= 1 else 0.0)).astype(np.float32)


x = (np.cumsum(rng.standard_normal(1500)) * 0.1 + 5).astype(np.float32)
ref = (0.7 * np.sin(np.arange(1500) * 0.01)).astype(np.float32)
short_ref = ref[:900]
for window_seconds in (0.0, 0.35, 2.0, 20.0):
    rate = 250.0
    window = truncated(window_seconds * rate)
    online, offline, codes = run_channels(rate, {0: x, 1: ref, 2: short_ref},
                                          [(BIOFEEDBACK, BASELINE, (window_seconds, 0, 0, 0), (0, 1)),
                                           (BIOFEEDBACK, BASELINE, (window_seconds, 0, 0, 0), (0,)),
                                           (BIOFEEDBACK, BASELINE, (window_seconds, 0, 0, 0), (0, 2)),
                                           (BIOFEEDBACK, BASELINE, (window_seconds, 0, 0, 0), (0, 9))])
    what = "baseline window %g s" % window_seconds
    check.true(what + ": codes", codes == [0, 0, 0, 0])
    # The recording runs over the shortest source.
    frames = short_ref.size
    close(what + " online with reference", online[0], baseline_online(x[:frames], ref[:frames], window), scale=10.0)
    close(what + " online without", online[1], baseline_online(x[:frames], None, window), scale=10.0)
    close(what + " offline with reference", offline[0], baseline_offline(x, ref, window), scale=10.0)
    close(what + " offline without", offline[1], baseline_offline(x, None, window), scale=10.0)
    # The online recording runs over the shortest source; offline a shorter reference
    # bounds the channel, and a reference without data is none.
    close(what + " offline with a short reference", offline[2], baseline_offline(x, short_ref, window), scale=10.0)
    close(what + " offline with a reference without data", offline[3], baseline_offline(x, None, window), scale=10.0)
    # Online and offline differ only over the learning window.
    if window < frames:
        close(what + ": online after the window equals offline", online[0][window:], offline[0][window:frames],
              scale=10.0, ulps=8)

check.finish()
