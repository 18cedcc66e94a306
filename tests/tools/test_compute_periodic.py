"""The online periodic measures against a transcription of their frame step, their closed
forms on square waves, and numpy's extremes over the frames of each cycle."""
import math
import sys

import numpy as np

from computeprobe import Block, run
from zvoprobe import Checks

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(61)

PERIODIC = 1
ONLINE_SUBTYPES = (0, 1, 2, 3, 4, 5, 9, 10, 13, 14, 15)
NAMES = {0: "rate", 1: "frequency", 2: "period", 3: "cyclic max", 4: "cyclic min", 5: "cyclic mean",
         9: "RMS", 10: "max-min", 13: "on time", 14: "off time", 15: "duty cycle"}


def frame_step(subtype, fs, params, measured, timing, timing_range):
    """The frame step of the periodic evaluators, one output per frame. The cyclic extremes
    start from each cycle's first sample of the measured channel that is a number."""
    p1, p2, p3, p4 = params
    upper, lower = p1, p2
    percent = p3 > -1 and p4 > -1
    state = counter = last = last_down = 0
    output = 0.0
    total = squares = 0.0
    high = low = None
    fs32 = float(np.float32(fs))
    out = np.zeros(len(timing), dtype=np.float32)
    for t in range(len(timing)):
        if percent and timing_range is not None:
            span = timing_range[1] - timing_range[0]
            level = p3 * span / 100 + timing_range[0]
            half = p4 * span / 100 * 0.5
            upper, lower = level + half, level - half
        counter += 1
        v = float(timing[t])
        if subtype in (13, 14, 15):
            if state == 2:
                if v < lower:
                    last_down, state = counter, 1
                if v > upper:
                    state = 2
            elif state == 1 and v > upper:
                state = 2
                if last > 0:
                    period = counter - last
                    off = counter - last_down
                    on = period - off
                    if subtype == 13:
                        output = on * 1000 / fs32
                    elif subtype == 14:
                        output = off * 1000 / fs32
                    else:
                        output = float((on * 100) // period)
                last = counter
                if v < lower:
                    last_down, state = counter, 1
                if v > upper:
                    state = 2
            else:
                if v < lower:
                    state = 1
                if v > upper:
                    state = 2
        else:
            x = float(measured[t])
            if not math.isnan(x):
                high = x if high is None or x > high else high
                low = x if low is None or x < low else low
            total += x
            squares += x * x
            if state == 1 and v > upper:
                state = 2
                if last > 0:
                    period = counter - last
                    value = {0: lambda: fs * 60 / period,
                             1: lambda: fs / period,
                             2: lambda: period / fs,
                             3: lambda: high if high is not None else math.nan,
                             4: lambda: low if low is not None else math.nan,
                             5: lambda: total / period,
                             9: lambda: math.sqrt(squares / period),
                             10: lambda: high - low if high is not None else math.nan}[subtype]
                    output = value()
                    total = squares = 0.0
                    high = low = None
                last = counter
            if v < lower:
                state = 1
            if v > upper:
                state = 2
        out[t] = np.float32(output)
    return out


def same(what, got, expected):
    """Equal to float rounding, with not-a-number exactly where expected."""
    if got.shape != expected.shape:
        check.true("%s: %d values, expected %d" % (what, got.size, expected.size), False)
        return
    nan = np.isnan(expected)
    check.true("%s: not a number at other frames" % what, np.array_equal(np.isnan(got), nan))
    check.near(what, got[~nan], expected[~nan], 4 * np.finfo(np.float32).eps, relative=True)


def pulse_train(frames, low, high, low_value=-1.0, high_value=1.0, phase=0):
    t = (np.arange(frames) + phase) % (low + high)
    return np.where(t < low, low_value, high_value).astype(np.float32)


def measured_signal(frames):
    t = np.arange(frames)
    return (2.0 * np.sin(t * 0.037) + 0.5 * rng.standard_normal(frames)).astype(np.float32)


def run_all(fs, measured, timing, params, timing_range=None, subtypes=ONLINE_SUBTYPES):
    """Every subtype's online and offline series, each channel reading measured (input 0)
    timed by timing (input 1)."""
    block = Block(fs).source(0, measured).source(1, timing, display=timing_range)
    for subtype in subtypes:
        block.channel(PERIODIC, subtype, params, (0, 1))
    online, offline, codes = run(build, block)
    return dict(zip(subtypes, online)), dict(zip(subtypes, offline)), codes


# ---- Square and pulse trains against the transcription: periods of odd length, duty cycles
# from one frame up, rates that are not whole, absolute and percent thresholds.
trains = [(1000.0, 50, 50), (1000.0, 67, 33), (333.3, 2, 1), (250.5, 4, 3), (977.0, 120, 137), (48.0, 1, 9)]
for fs, low, high in trains:
    frames = 6 * (low + high) + 11
    timing = pulse_train(frames, low, high, -2.0, 2.0, phase=3)
    measured = measured_signal(frames)
    for params, display in (((0.5, -0.5, -1, -1), None), ((9, 9, 62.5, 25), (-2.0, 2.0))):
        online, offline, codes = run_all(fs, measured, timing, params, display)
        check.true("offline codes %s" % codes, all(c == 0 for c in codes))
        for subtype in ONLINE_SUBTYPES:
            expected = frame_step(subtype, fs, params, measured, timing, display)
            same("%s fs %g low %d high %d params %s" % (NAMES[subtype], fs, low, high, params),
                 online[subtype], expected)

# ---- Closed forms once the first value is due: the second upward crossing.
for fs, low, high in trains:
    period = low + high
    frames = 5 * period + low
    timing = pulse_train(frames, low, high)
    online, offline, _ = run_all(fs, timing, timing, (0.5, -0.5, -1, -1))
    first = low + period
    fs32 = float(np.float32(fs))
    closed = {0: fs * 60 / period, 1: fs / period, 2: period / fs, 13: high * 1000 / fs32,
              14: low * 1000 / fs32, 15: float(high * 100 // period)}
    for subtype, value in closed.items():
        series = online[subtype]
        check.true("%s fs %g: 0 before the second crossing" % (NAMES[subtype], fs), np.all(series[:first] == 0))
        check.near("%s fs %g closed form" % (NAMES[subtype], fs), series[first:],
                   np.full(frames - first, value, dtype=np.float32), 2 * np.finfo(np.float32).eps, relative=True)
    # Offline the intervals run between the cycles' maxima (each high stretch's last frame):
    # the same lengths, so the same rate, frequency and period from the first maximum on.
    for subtype in (0, 1, 2):
        values = offline[subtype][low + high - 1:frames - high]
        check.near("offline %s fs %g" % (NAMES[subtype], fs), values, np.full(values.size, closed[subtype],
                   dtype=np.float32), 2 * np.finfo(np.float32).eps, relative=True)

# ---- Values that are not numbers, in the timing channel and in the measured channel.
frames = 2000
timing = pulse_train(frames, 61, 38)
measured = measured_signal(frames)
timing[rng.choice(frames, 40, replace=False)] = np.nan
measured[rng.choice(frames, 25, replace=False)] = np.nan
for params, display in (((0.5, -0.5, -1, -1), None), ((0, 0, 50, 30), (-1.0, 1.0))):
    online, _, _ = run_all(1000.0, measured, timing, params, display)
    for subtype in ONLINE_SUBTYPES:
        same("%s with gaps, params %s" % (NAMES[subtype], params), online[subtype],
             frame_step(subtype, 1000.0, params, measured, timing, display))

# ---- The cyclic extremes when the measured channel lies wholly outside the timing
# channel's display range and thresholds: each value is numpy's extreme over the frames of
# its cycle, the first cycle taking in every frame from the start.
frames = 1500
low, high = 70, 53
timing = pulse_train(frames, low, high)
crossings = list(range(low, frames, low + high))
for base in (700.0, -900.0):
    measured = (base + 200 * rng.random(frames)).astype(np.float32)
    online, _, _ = run_all(1000.0, measured, timing, (0.5, -0.5, -1, -1), (-1.0, 1.0), subtypes=(3, 4, 10))
    for subtype, reduce in ((3, np.max), (4, np.min), (10, lambda s: np.float64(np.max(s)) - np.float64(np.min(s)))):
        expected = np.zeros(frames, dtype=np.float32)
        begin = 0
        for k in range(1, len(crossings)):
            end = crossings[k + 1] if k + 1 < len(crossings) else frames
            expected[crossings[k]:end] = reduce(measured[begin:crossings[k] + 1])
            begin = crossings[k] + 1
        check.true("%s from %g: true extremes of the measured frames" % (NAMES[subtype], base),
                   np.array_equal(online[subtype], expected))

check.finish()
