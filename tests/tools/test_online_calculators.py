"""The blood-pressure and pressure-volume loop calculators against a python3 transcription
of their frame steps, and their rows against numpy's extremes, means and areas over the
frames of each beat of synthetic beat trains and loops of known rate."""
import math
import sys

import numpy as np

from computeprobe import Calculation, calculate
from computeprobe import completed_thresholds as completed, percent_thresholds as thresholds
from zvoprobe import Checks

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(57)

PV_LOOP, BP = 1, 2
BP_OUTPUTS, PV_OUTPUTS = 17, 20


# ---- The transcription.

class RowWriter:
    """Rows every N cycles, or every T frames once a cycle is in the sums; output 1 is the
    time of the frame that writes the row."""

    def __init__(self, outputs, average, rate):
        self.outputs, self.rate = outputs, rate
        self.sums = [0.0] * outputs
        self.cycles = 0
        self.since = 0
        self.rows = []
        if average >= 1:
            self.n, self.t = average, -1
        else:
            frames = math.trunc(-average * rate)
            self.n, self.t = -1, frames if 0 <= frames <= 2 ** 31 - 1 else 0

    def add(self, values, frame):
        for k in range(self.outputs):
            if k != 1:
                self.sums[k] += values[k]
        self.cycles += 1
        if self.n > 0 and self.cycles >= self.n:
            self.write(frame)

    def count(self, frame):
        if self.n > 0 or self.t <= 0:
            return
        self.since += 1
        if self.since >= self.t and self.cycles > 0:
            self.write(frame)
            self.since = 0

    def write(self, frame):
        row = [s / self.cycles for s in self.sums]
        row[1] = frame / self.rate
        self.rows.append((frame, np.array(row)))
        self.sums = [0.0] * self.outputs
        self.cycles = 0


class Slope:
    """The newest three-sample sum minus the one three samples older."""

    def __init__(self):
        self.x = [0.0, 0.0, 0.0]
        self.s = [0.0, 0.0, 0.0, 0.0]

    def advance(self, v):
        self.x = [self.x[1], self.x[2], v]
        self.s = [(self.x[2] + self.x[1]) + self.x[0]] + self.s[:3]
        return self.s[0] - self.s[3]


def divide(a, b):
    """IEEE division: a pressure of 0 at a dP/dt extreme gives an infinite index."""
    with np.errstate(all="ignore"):
        return float(np.float64(a) / np.float64(b))


def bp_steps(pressure, rate, params, average, ranges):
    """The blood-pressure calculator over a pressure series; ranges maps a frame to the
    display range from that frame on. Returns (rows, ends, params)."""
    params = completed(params)
    writer = RowWriter(BP_OUTPUTS, average, rate)
    upper, lower = params[1], params[2]
    display = ranges.get(0)
    slope = Slope()
    pmax = pmin = dpmax = dpmin = p_dpmax = p_dpmin = psum = hr = 0.0
    cycle, last, state, beats = -1, -1, 0, 0
    systole = diastole = previous_diastole = 0
    ends = []
    for t, value in enumerate(pressure):
        display = ranges.get(t, display)
        if params[0] != 0 and display is not None:
            upper, lower = thresholds(params, display)
        p = float(value)
        psum += p
        dpdt = slope.advance(p) * (rate / 9)
        if state == 1 and p > upper:
            state = 2
            frames = t - last
            hr = 60 * rate / frames
            last = t
            if cycle < 0:
                pmax = pmin = p
                dpmax = dpmin = 0.0
                psum = 0.0
            else:
                psum = psum / frames
            cycle += 1
        if p < lower:
            state = 1
        if p > upper:
            state = 2
        if cycle == 0:
            if p > pmax:
                pmax, systole = p, t
            if p < pmin:
                pmin, diastole = p, t
            if dpdt > dpmax:
                dpmax, p_dpmax = dpdt, p
            if dpdt < dpmin:
                dpmin, p_dpmin = dpdt, p
        elif cycle > 0:
            beats += 1
            v = [0.0] * BP_OUTPUTS
            v[0] = beats
            v[2] = hr
            v[3] = (systole - previous_diastole) * 1000 / rate
            v[4] = (diastole - systole) * 1000 / rate
            v[5] = v[3] + v[4]
            v[8], v[9], v[10], v[11], v[12] = pmax, pmin, dpmax, dpmin, psum
            v[13] = (pmax + 2 * pmin) / 3
            v[14] = divide(dpmax, p_dpmax)
            v[15] = divide(dpmin, p_dpmin)
            v[16] = pmax - pmin
            writer.add(v, t)
            cycle = 0
            pmax = pmin = p
            dpmax = dpmin = 0.0
            psum = 0.0
            previous_diastole = diastole
            ends.append(t)
        writer.count(t)
    return writer.rows, ends, params


def pv_steps(pressure, volume, rate, params, average, ranges):
    """The pressure-volume loop calculator; returns (rows, ends, params)."""
    params = completed(params)
    writer = RowWriter(PV_OUTPUTS, average, rate)
    upper, lower = params[1], params[2]
    mid = (upper + lower) / 2
    display = ranges.get(0)
    ps, vs = Slope(), Slope()
    vmax = vmin = pmax = pmin = dpmax = dpmin = power = 0.0
    esp = esv = edp = edv = work = hr = 0.0
    ap, bp, av, bv = 1.0, 0.0, 1.0, 0.0
    rmax, rmin = 0.0, 100.0
    cycle, last, state, loops = -1, -1, 0, 0
    prev_p = prev_v = 0.0
    ends = []
    for t in range(len(pressure)):
        display = ranges.get(t, display)
        if params[0] != 0 and display is not None:
            upper, lower = thresholds(params, display)
            mid = (upper + lower) / 2
        p, v = float(pressure[t]), float(volume[t])
        dpdt = ps.advance(p) * (rate / 9)
        dvdt = vs.advance(v) * (rate / 9)
        if state == 1 and p > upper:
            state = 2
            if cycle < 0:
                vmax = vmin = v
                pmax = pmin = p
                dpmax = dpmin = 0.0
            cycle += 1
            hr = 60 * rate / (t - last)
            last = t
        if p < lower:
            state = 1
        if p > upper:
            state = 2
        if cycle == 0:
            pmax, pmin = max(pmax, p), min(pmin, p)
            vmax, vmin = max(vmax, v), min(vmin, v)
            dpmax, dpmin = max(dpmax, dpdt), min(dpmin, dpdt)
            power = max(power, p * dvdt)
            work += abs((v - prev_v) * ((p + prev_p) / 2 - mid))
            ratio = (ap * p + bp) / (av * v + bv)
            if ratio > rmax:
                rmax, esp, esv = ratio, p, v
            if ratio < rmin:
                rmin, edp, edv = ratio, p, v
        elif cycle > 0:
            loops += 1
            sv = abs(esv - edv)
            row = [0.0] * PV_OUTPUTS
            row[0], row[2], row[3], row[4] = loops, hr, esp, edp
            row[5], row[6], row[7], row[8] = pmax, pmin, dpmax, dpmin
            row[9], row[10], row[11], row[12] = vmax, vmin, esv, edv
            row[13], row[14] = sv, hr * sv
            row[15] = 100 * sv / edv if edv >= 0.01 else 0.0
            row[16], row[17] = work, power
            row[18] = power / (edv * edv) if edv >= 0.01 else 0.0
            row[19] = esp / sv if sv != 0 else 0.0
            writer.add(row, t)
            if pmax - pmin > 0:
                ap = 1 / (pmax - pmin)
                bp = 1 - ap * pmin
            if vmax - vmin > 0:
                av = 1 / (vmax - vmin)
                bv = 1 - av * vmin
            rmax, rmin = 0.0, 100.0
            cycle = 0
            vmax = vmin = v
            pmax = pmin = p
            dpmax = dpmin = 0.0
            power = work = 0.0
            esp, esv = p, v
            edp = edv = 0.0
            ends.append(t)
        writer.count(t)
        prev_p, prev_v = p, v
    return writer.rows, ends, params


# ---- Comparisons.

def same_rows(what, got, expected):
    """The same rows at the same frames: the probe computes in double precision over the
    same float inputs in the same order, so only the last bits may differ."""
    check.true("%s: %d rows, expected %d" % (what, len(got), len(expected)), len(got) == len(expected))
    for (frame, row), (want_frame, want) in zip(got, expected):
        check.true("%s: row at frame %d, expected %d" % (what, frame, want_frame), frame == want_frame)
        finite = np.isfinite(want)
        check.true("%s: non-finite outputs at frame %d" % (what, frame),
                   np.array_equal(np.isfinite(row), finite) and np.array_equal(row[~finite], want[~finite]))
        scale = np.maximum(np.abs(want[finite]), 1.0)
        check.near("%s: row at frame %d" % (what, frame), row[finite] / scale, want[finite] / scale, 1e-12)


def pressure_train(frames, period, rate_noise=0.0, low=60.0, high=120.0, phase=0):
    """An arterial-like pressure of a fixed period in frames: a systolic rise and fall
    over the first 40 % of each beat, a slow diastolic decay after it."""
    t = (np.arange(frames) + phase) % period / period
    rise = np.where(t < 0.4, np.sin(np.pi * t / 0.4), 0.0)
    decay = np.where(t >= 0.4, 0.25 * np.exp(-(t - 0.4) * 4), 0.0)
    p = low + (high - low) * (rise + decay)
    p += rate_noise * rng.standard_normal(frames)
    return p.astype(np.float32)


def volume_train(frames, period, low=40.0, high=110.0, phase=0):
    """The ventricular volume of the same beats: ejection while the pressure is high,
    filling after it."""
    t = (np.arange(frames) + phase) % period / period
    v = np.where(t < 0.45, high - (high - low) * np.sin(np.pi * t / 0.9) ** 2,
                 low + (high - low) * np.sin(np.pi * (t - 0.45) / 1.1) ** 2)
    return v.astype(np.float32)


def crossings_of(p, upper, lower):
    """The frames of the upward crossings."""
    state, frames = 0, []
    for t, value in enumerate(p):
        if state == 1 and value > upper:
            frames.append(t)
        if value < lower:
            state = 1
        if value > upper:
            state = 2
    return frames


def calculation_case(what, calc_type, inputs, rate, params, average, units=None, ranges=None, channels=None,
                     values=None):
    """The probe's rows, cycle ends and parameters against the transcription's; inputs
    maps a frame slot to its series (pressure, then volume for a loop)."""
    slots = sorted(inputs)
    calc = Calculation(calc_type, average, rate, channels if channels is not None else slots, params, units=units,
                       values=values)
    for slot in slots:
        calc.input(slot, inputs[slot])
    for frame, (low, high) in sorted((ranges or {}).items()):
        calc.range_at(frame, low, high)
    got = calculate(build, calc)
    display = dict(ranges or {})
    if units is not None:
        display.setdefault(0, units)
    series = [inputs[slot] for slot in slots]
    if calc_type == BP:
        expected = bp_steps(series[0], rate, params, average, display)
    else:
        expected = pv_steps(series[0], series[1], rate, params, average, display)
    same_rows(what, got[1], expected[0])
    check.true("%s: cycle ends %s, expected %s" % (what, got[2][:5], expected[1][:5]), got[2] == expected[1])
    check.true("%s: parameters %s, expected %s" % (what, got[0], expected[2]), got[0] == expected[2])
    return got


def bp_case(what, pressure, rate, params, average, **options):
    return calculation_case(what, BP, {0: pressure}, rate, params, average, **options)


def pv_case(what, pressure, volume, rate, params, average, **options):
    return calculation_case(what, PV_LOOP, {0: pressure, 1: volume}, rate, params, average, **options)


# ---- Blood pressure against the transcription: absolute and percent thresholds (the
# display range moving mid-run), cycle and time rows, rates that are not whole, noise.
for rate, period, noise in ((1000.0, 800, 0.0), (977.0, 613, 0.4), (250.5, 171, 1.5)):
    frames = 14 * period + 37
    p = pressure_train(frames, period, noise, phase=period // 2)
    for average in (1, 3, -2):
        bp_case("BP rate %g period %d average %d" % (rate, period, average), p, rate, (0, 100, 80), average)
    bp_case("BP percent rate %g" % rate, p, rate, (1, 60, 40), 1, units=(0.0, 150.0),
            ranges={frames // 2: (20.0, 160.0)})
    # Thresholds given lower first trade places in the record.
    bp_case("BP reordered rate %g" % rate, p, rate, (0, 80, 100), 2)

# Too few parameters: completed to percent thresholds at 60 and 50 %.
p = pressure_train(9000, 700)
bp_case("BP two parameters", p, 1000.0, (0, 100), 1, units=(0.0, 160.0))
bp_case("BP no parameters", p, 1000.0, (), 2, units=(40.0, 140.0))

# A record with short results grows them to the 17 outputs; an index of 300 names no frame
# slot: no row, no beat, the results as they were.
params, rows, ends, values = bp_case("BP short results", p, 1000.0, (0, 100, 80), 1, values=5)
check.true("BP short results grow to 17", values.size == BP_OUTPUTS and rows and np.array_equal(values, rows[-1][1]))
params, rows, ends, values = calculate(build, Calculation(BP, 1, 1000.0, (300,), (0, 100, 80), values=3).input(0, p))
check.true("BP index 300: inert", not rows and not ends and values.size == BP_OUTPUTS and not values.any())
# An empty channel list reads frame slot 0.
bp_case("BP without channels", p, 1000.0, (0, 100, 80), 1, channels=())

# ---- Blood pressure against numpy over the frames of each beat (one beat per row).
rate, period = 1000.0, 800
p = pressure_train(12 * period + 11, period, 0.3, phase=period // 2)
_, rows, ends, _ = calculate(build, Calculation(BP, 1, rate, (0,), (0, 100, 80)).input(0, p))
crossings = crossings_of(p, 100, 80)
check.true("BP beats end at the crossings after the first", ends == crossings[1:] and len(rows) == len(ends))
p64 = p.astype(np.float64)
for k, (frame, row) in enumerate(rows):
    begin, end = crossings[k], crossings[k + 1]
    beat = p64[begin:end]  # the crossing that starts a beat seeds it, the next one ends it
    expected = {2: 60 * rate / (end - begin), 8: beat.max(), 9: beat.min(), 12: p64[begin + 1:end + 1].mean(),
                13: (beat.max() + 2 * beat.min()) / 3, 16: beat.max() - beat.min(), 0: k + 1, 1: end / rate}
    for output, value in expected.items():
        check.near("BP beat %d output %d against numpy" % (k + 1, output), row[output], value, 1e-9 * max(1, abs(value)))

# ---- Pressure-volume loops against the transcription.
for rate, period, phase in ((1000.0, 750, 0), (977.0, 580, 40), (400.0, 233, 100)):
    frames = 12 * period + 19
    p = pressure_train(frames, period, 0.2, low=5.0, high=110.0, phase=phase)
    v = volume_train(frames, period, phase=phase)
    for average in (1, 3, -1):
        pv_case("PV rate %g average %d" % (rate, average), p, v, rate, (0, 60, 40), average)
    pv_case("PV percent rate %g" % rate, p, v, rate, (1, 50, 30), 1, units=(0.0, 120.0),
            ranges={frames // 3: (0.0, 150.0)})
    pv_case("PV reordered rate %g" % rate, p, v, rate, (0, 40, 60), 1)
pv_case("PV two parameters", p, v, 400.0, (0, 60), 1, units=(0.0, 130.0))

# A volume without range (a flat line) keeps the raw scaling; a small volume skips the
# ejection fraction and the preload-adjusted power.
frames = 10 * 500
p = pressure_train(frames, 500, low=5.0, high=110.0)
pv_case("PV flat volume", p, np.full(frames, 2.0, dtype=np.float32), 1000.0, (0, 60, 40), 1)
pv_case("PV small volume", p, (volume_train(frames, 500) * 1e-4).astype(np.float32), 1000.0, (0, 60, 40), 2)

# ---- Loops against numpy: extremes over each loop's frames, the stroke work as the area
# swept against the mid line, stroke volume and cardiac output from the loop's points.
rate, period = 1000.0, 750
p = pressure_train(10 * period + 3, period, low=5.0, high=110.0, phase=200)
v = volume_train(10 * period + 3, period, phase=200)
_, rows, ends, _ = calculate(build, Calculation(PV_LOOP, 1, rate, (0, 1), (0, 60, 40)).input(0, p).input(1, v))
crossings = crossings_of(p, 60, 40)
check.true("PV loops end at the crossings after the first", ends == crossings[1:] and len(rows) == len(ends))
p64, v64 = p.astype(np.float64), v.astype(np.float64)
for k, (frame, row) in enumerate(rows):
    begin, end = crossings[k], crossings[k + 1]
    first = begin if k == 0 else begin + 1  # the first loop's first frame is measured too
    dv = v64[first:end] - v64[first - 1:end - 1]
    work = np.sum(np.abs(dv * ((p64[first:end] + p64[first - 1:end - 1]) / 2 - 50)))
    expected = {5: p64[begin:end].max(), 6: p64[begin:end].min(), 9: v64[begin:end].max(),
                10: v64[begin:end].min(), 16: work, 2: 60 * rate / (end - begin),
                13: abs(row[11] - row[12]), 14: row[2] * abs(row[11] - row[12])}
    for output, value in expected.items():
        check.near("PV loop %d output %d against numpy" % (k + 1, output), row[output], value,
                   1e-9 * max(1, abs(value)))
    # The end-systolic point is where the pressure is high and the volume small.
    if k > 0:
        check.true("PV loop %d: ESP above EDP and ESV below EDV" % (k + 1), row[3] > row[4] and row[11] < row[12])

check.finish()
