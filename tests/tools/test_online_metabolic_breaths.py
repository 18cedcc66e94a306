"""The breath-by-breath metabolic calculator against a python3 transcription of its frame
step over synthetic breathing (CO2, O2 and volume with breaths of varying length, depth and
concentration), and its rows against numpy's extremes over the frames of each breath."""
import math
import sys

import numpy as np

from computeprobe import CALORIC_EQUIVALENTS as CALORIC, Calculation, calculate, caloric_row, completed_thresholds
from computeprobe import divide, percent_thresholds
from zvoprobe import Checks

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(5914)

METABOLIC = 10
OUTPUTS = 20
O2, CO2, VOLUME = 3, 4, 5  # frame slots


def truncated(value):
    """(int) of a stored value: toward zero, not a number 0, saturated at 32 bits."""
    if math.isnan(value):
        return 0
    return int(max(min(value, 2 ** 31 - 1), -2 ** 31))


def mb_steps(o2, co2, volume, rate, params, ranges):
    """The calculator's frame step over the three series; ranges maps a frame to the CO2
    display range from that frame on. Returns (rows, ends, params)."""
    params = completed_thresholds(params)

    def parameter(k):
        return params[k] if len(params) > k else 0.0

    upper, lower = params[1], params[2]
    inspired_o2, inspired_co2, weight = parameter(3), parameter(4), parameter(5)
    per_row = truncated(parameter(6))
    display = ranges.get(0)
    state, reported, last_start, counter = 0, 0, 0, -1
    breath_rate = np.float32(0)
    left = per_row
    sums = [0.0] * 5
    rows, ends = [], []
    results = [0.0] * OUTPUTS

    def reset():
        return 0.0, 10.0, 0.0, 100.0, 0.0, 10000.0

    cmax, cmin, omax, omin, vmax, vmin = reset()
    for t in range(len(co2)):
        display = ranges.get(t, display)
        if params[0] != 0 and display is not None:
            upper, lower = percent_thresholds(params, display)
        x = float(co2[t])
        if state == 1 and x > upper:
            state = 2
            if counter < 0:
                cmax = cmin = x
            counter += 1
            breath_rate = np.float32(rate * 60 / (t - last_start))
            last_start = t
        if x < lower:
            state = 1
        if x > upper:
            state = 2
        if counter == 0:
            o, v = float(o2[t]), float(volume[t])
            cmax, cmin = (x if x > cmax else cmax), (x if x < cmin else cmin)
            omax, omin = (o if o > omax else omax), (o if o < omin else omin)
            vmax, vmin = (v if v > vmax else vmax), (v if v < vmin else vmin)
        elif counter > 0:
            if left > 0:
                for k, value in enumerate((omin, cmax, vmax - vmin, float(breath_rate), t / rate)):
                    sums[k] += value
                left -= 1
                if left == 0:
                    r = results
                    n = float(per_row)
                    reported += 1
                    r[0] = reported
                    r[1], r[9], r[10], r[11], r[12] = sums[4] / n, sums[0] / n, sums[1] / n, sums[2] / n, sums[3] / n
                    r[2] = (inspired_o2 - r[9]) * r[12] * r[11]
                    r[3] = (r[10] - inspired_co2) * r[12] * r[11]
                    r[4], r[5] = divide(r[2], weight), divide(r[3], weight)
                    r[6] = divide(r[3], r[2])
                    r[7] = (r[3] * 1.1 + 3.94 * r[2]) * 1.44
                    r[8] = 10 * r[2] / 35
                    fat = (1 - r[6]) * 100 / 0.3
                    fat = 0.0 if fat < 0 else fat
                    fat = 100.0 if fat > 100 else fat
                    r[17], r[18] = fat, 100 - fat
                    r[19] = r[2] * CALORIC[caloric_row(r[6])]
                    rows.append((t, np.array(r)))
                    ends.append(t)
                    left = per_row
                    sums = [0.0] * 5
            counter = 0
            cmax, cmin, omax, omin, vmax, vmin = reset()
    return rows, ends, params


def breathing(frames, rate, period_s, end_tidal=5.0, tidal=0.6, noise=0.02, start_high=False):
    """Breaths of varying length around period_s seconds: the expired CO2 rises to an
    end-tidal value that varies from breath to breath during the second half of each breath
    and falls back near 0; the O2 mirrors it from 20.9 %; the volume rises during
    inspiration and falls during expiration over a slow drift."""
    co2 = np.zeros(frames)
    o2 = np.zeros(frames)
    volume = np.zeros(frames)
    t = 0
    while t < frames:
        length = max(int(period_s * rate * rng.uniform(0.7, 1.3)), 8)
        phase = np.arange(length) / length
        peak = end_tidal * rng.uniform(0.85, 1.15)
        depth = tidal * rng.uniform(0.7, 1.3)
        shape = np.sin(np.pi * np.clip(phase - 0.5, 0.0, None) / 0.5) ** 0.5
        c = 0.04 + (peak - 0.04) * shape
        v = depth * np.sin(np.pi * phase) ** 2
        end = min(t + length, frames)
        co2[t:end] = c[:end - t]
        volume[t:end] = v[:end - t]
        t = end
    co2 += noise * rng.standard_normal(frames)
    o2 = 20.9 - 1.15 * (co2 - 0.04) + noise * rng.standard_normal(frames)
    volume += 0.05 * np.sin(2 * np.pi * np.arange(frames) / (frames / 1.7))
    if start_high:
        co2[:int(rate * period_s / 3)] = end_tidal
    return o2.astype(np.float32), co2.astype(np.float32), volume.astype(np.float32)


def same_rows(what, got, expected):
    """The same rows at the same frames: the probe computes in double precision over the
    same float inputs in the same order, so only the last bits may differ; outputs that are
    not finite are the same non-finite values."""
    check.true("%s: %d rows, expected %d" % (what, len(got), len(expected)), len(got) == len(expected))
    for (frame, row), (want_frame, want) in zip(got, expected):
        check.true("%s: row at frame %d, expected %d" % (what, frame, want_frame), frame == want_frame)
        if row.size != OUTPUTS:
            check.true("%s: row of %d outputs" % (what, row.size), False)
            continue
        finite = np.isfinite(want)
        check.true("%s: non-finite outputs at frame %d" % (what, frame),
                   np.array_equal(np.isfinite(row), finite)
                   and np.array_equal(np.isnan(row), np.isnan(want))
                   and np.array_equal(row[np.isinf(want)], want[np.isinf(want)]))
        scale = np.maximum(np.abs(want[finite]), 1.0)
        check.near("%s: row at frame %d" % (what, frame), row[finite] / scale, want[finite] / scale, 1e-12)


def mb_case(what, series, rate, params, units=None, ranges=None, values=13, channels=(O2, CO2, VOLUME)):
    o2, co2, volume = series
    calc = Calculation(METABOLIC, 1, rate, channels, params, units=units, values=values)
    calc.input(O2, o2).input(CO2, co2).input(VOLUME, volume)
    for frame, (low, high) in sorted((ranges or {}).items()):
        calc.range_at(frame, low, high)
    got = calculate(build, calc)
    display = dict(ranges or {})
    if units is not None:
        display.setdefault(0, units)
    expected = mb_steps(o2, co2, volume, rate, params, display)
    same_rows(what, got[1], expected[0])
    check.true("%s: row frames %s, expected %s" % (what, got[2][:4], expected[1][:4]), got[2] == expected[1])
    check.true("%s: parameters %s, expected %s" % (what, got[0], expected[2]), got[0] == expected[2])
    check.true("%s: %d results" % (what, got[3].size), got[3].size == max(values, OUTPUTS))
    return got


# ---- Against the transcription: rates that are not whole, rows of 1, 3, 2.7 and no
# breaths, percent thresholds on a moving range, reordered and short parameter lists.
full = (0, 2.5, 1.0, 20.93, 0.03, 72.0, 3)
for rate, period in ((100.0, 4.0), (977.0, 3.1), (250.5, 2.3)):
    frames = int(rate * period * 16)
    series = breathing(frames, rate, period)
    for per_row in (1, 3, 2.7, 0, -2):
        params = full[:6] + (per_row,)
        mb_case("MB rate %g, %g breaths a row" % (rate, per_row), series, rate, params)
    mb_case("MB percent rate %g" % rate, series, rate, (1, 40, 15, 20.93, 0.03, 72.0, 2), units=(0.0, 6.0),
            ranges={frames // 2: (-1.0, 8.0), 3 * frames // 4: (0.0, 40.0)})
    mb_case("MB reordered rate %g" % rate, series, rate, (0, 1.0, 2.5) + full[3:])
    mb_case("MB starts high rate %g" % rate, breathing(frames, rate, period, start_high=True), rate, full)

series = breathing(4000, 100.0, 4.0)
mb_case("MB six parameters", series, 100.0, full[:6])
mb_case("MB two parameters", series, 100.0, (0, 2.5), units=(0.0, 6.0))
mb_case("MB twenty results", series, 100.0, full, values=20)
mb_case("MB no results", series, 100.0, full, values=0)
# Inspired air as expired: VO2 and VCO2 of 0, RER not a number and the shares with it; a
# weight of 0 gives infinite uptakes per kilogram.
mb_case("MB inspired as expired", (np.full(4000, 20.5, np.float32), series[1], series[2]), 100.0,
        (0, 2.5, 1.0, 20.5, 0.03, 0.0, 1))
params, rows, ends, values = mb_case("MB VO2 of 0", (np.full(4000, 20.5, np.float32), series[1], series[2]),
                                     100.0, (0, 2.5, 1.0, 20.5, 0.03, 70.0, 1))
check.true("MB VO2 of 0: RER infinite, fat share 0", rows and math.isinf(rows[-1][1][6]) and rows[-1][1][17] == 0)
# A channel outside the frame: inert, the results grown all the same.
calc = Calculation(METABOLIC, 1, 100.0, (O2, 300, VOLUME), full, values=13)
_, rows, ends, values = calculate(build, calc.input(O2, series[0]).input(CO2, series[1]).input(VOLUME, series[2]))
check.true("MB channel 300 writes nothing", not rows and not ends and values.size == OUTPUTS and not values.any())

# ---- Against numpy over the frames of each breath (one breath a row): the breath runs from
# one upward crossing to the next; the first breath's first frame is measured, later
# breaths begin the frame after their crossing.
rate = 200.0
o2, co2, volume = breathing(int(rate * 3.0 * 20), rate, 3.0, noise=0.0)
params = (0, 2.5, 1.0, 20.93, 0.03, 70.0, 1)
_, rows, ends, _ = mb_case("MB one breath a row", (o2, co2, volume), rate, params)
state, crossings = 0, []
for t, x in enumerate(co2):
    if state == 1 and x > 2.5:
        crossings.append(t)
    state = 1 if x < 1.0 else (2 if x > 2.5 else state)
check.true("MB rows at the crossings after the first", ends == crossings[1:] and len(rows) == len(ends))
o64, c64, v64 = (s.astype(np.float64) for s in (o2, co2, volume))
for k, (frame, row) in enumerate(rows):
    begin, end = crossings[k] + (0 if k == 0 else 1), crossings[k + 1]
    rr = float(np.float32(60 * rate / (crossings[k + 1] - crossings[k])))
    tv = v64[begin:end].max() - v64[begin:end].min()
    expected = {0: k + 1, 1: end / rate, 9: o64[begin:end].min(), 10: c64[begin:end].max(), 11: tv, 12: rr,
                2: (20.93 - o64[begin:end].min()) * rr * tv, 3: (c64[begin:end].max() - 0.03) * rr * tv}
    for output, value in expected.items():
        check.near("MB breath %d output %d against numpy" % (k + 1, output), row[output], value,
                   1e-9 * max(1, abs(value)))

check.finish()
