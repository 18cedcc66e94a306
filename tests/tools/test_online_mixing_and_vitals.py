"""The mixing-chamber and vital-signs calculators, the pressure-volume loop channels and the
mixing-chamber feed channel against python3 transcriptions: the Haldane transformation over
synthetic gases and volumes, the vital-signs windows with numpy.fft for the two band powers
over a pulse with modulated intervals and a CO2 breathing signal, Wei's equation and the
catheter lines over a table of magnitudes and phases, and the feed's re-run over the same
frames."""
import math
import sys

import numpy as np

from computeprobe import CALORIC_EQUIVALENTS as CALORIC, Block, Calculation, calculate, caloric_row, divide, run
from zvoprobe import Checks

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(6011)
F32 = np.float32

MIXING, VITALS = 11, 12
def pressure_factor(pb):
    pb = F32(pb if pb > 0 else 760.0)
    return float(pb / (pb - F32(47.0)))


def same_rows(what, got, expected, outputs):
    check.true("%s: %d rows, expected %d" % (what, len(got), len(expected)), len(got) == len(expected))
    for (frame, row), (want_frame, want) in zip(got, expected):
        check.true("%s: row at frame %d, expected %d" % (what, frame, want_frame), frame == want_frame)
        if row.size != outputs:
            check.true("%s: row of %d outputs" % (what, row.size), False)
            continue
        want = np.asarray(want, dtype=np.float64)
        finite = np.isfinite(want)
        check.true("%s: non-finite outputs at frame %d" % (what, frame),
                   np.array_equal(np.isfinite(row), finite) and np.array_equal(np.isnan(row), np.isnan(want)))
        scale = np.maximum(np.abs(want[finite]), 1.0)
        check.near("%s: row at frame %d" % (what, frame), row[finite] / scale, want[finite] / scale, 1e-11)


# ---- Mixing chamber.

def mc_steps(o2, co2, volume, extra, rate, params, pb, values=20):
    """The calculator's frame step; extra maps the rows 16 (heart rate), 15 (workload) and 17
    (respiration rate) to their series when present. Returns the rows with their frames and
    the result after every frame."""
    def parameter(k):
        return params[k] if len(params) > k else 0.0

    n = int(parameter(0) * rate) if math.isfinite(parameter(0) * rate) else 0
    in_o2, in_co2 = parameter(1), parameter(2)
    weight = max(1.0, parameter(3))
    in_n2 = 100 - (in_o2 + in_co2)
    factor = pressure_factor(pb)
    r = [0.0] * max(values, 20)
    sums = {"o2": 0.0, "co2": 0.0, 15: 0.0, 16: 0.0, 17: 0.0}
    previous, frames, periods = 0.0, 0, 0
    rows, trace = [], []
    for t in range(len(o2)):
        if n >= 1:
            frames += 1
            sums["o2"] += float(o2[t])
            sums["co2"] += float(co2[t])
            for row, series in extra.items():
                sums[row] += float(series[t])
            if frames >= n:
                frames = 0
                periods += 1
                v = float(volume[t])
                r[14] = (v - previous) * rate * 60 / n
                r[12] = sums["o2"] / n
                r[13] = sums["co2"] / n
                r[1] = (t + 1) / rate
                r[0] = periods
                out_n2 = 100 - (r[13] + r[12])
                r[2] = divide((out_n2 * in_o2), in_n2)
                r[2] = (r[2] - r[12]) * r[14] / 100
                r[3] = (r[13] - divide(in_co2 * out_n2, in_n2)) * r[14] / 100
                r[4] = r[2] * 1000 / weight
                r[5] = r[3] * 1000 / weight
                if r[2] != 0:
                    r[6] = divide(r[3], r[2])
                fat = (1 - r[6]) * 100 / 0.3
                fat = 0.0 if fat < 0 else fat
                fat = 100.0 if fat > 100 else fat
                r[9], r[10] = fat, 100 - fat
                r[11] = CALORIC[caloric_row(r[6])] * r[2]
                r[8] = r[4] * 10 / 35
                r[7] = (r[3] * 1.1 + r[2] * 3.94) * 1.44
                previous = v
                r[14] = r[14] * factor
                for row in (16, 15, 17):
                    if row in extra:
                        r[row] = sums[row] / n
                for key in sums:
                    sums[key] = 0.0
                rows.append((t, np.array(r[:20])))
        trace.append(list(r))
    return rows, trace


def chamber_series(frames, rate, flat_from=None):
    """Mixed expired gases drifting with work, a cumulative volume of noisy increments (flat
    from flat_from on), and heart rate, workload and respiration rate."""
    t = np.arange(frames) / rate
    o2 = 16.8 - 0.6 * np.sin(2 * np.pi * t / 97) + 0.05 * rng.standard_normal(frames)
    co2 = 3.9 + 0.7 * np.sin(2 * np.pi * t / 97 + 0.4) + 0.05 * rng.standard_normal(frames)
    step = np.abs(1.0 + 0.3 * rng.standard_normal(frames)) / rate
    if flat_from is not None:
        step[flat_from:] = 0
    volume = np.cumsum(step)
    hr = 110 + 25 * np.sin(2 * np.pi * t / 61)
    work = 100 + 50 * np.floor(t / 30)
    resp = 18 + 4 * np.sin(2 * np.pi * t / 43)
    return [s.astype(np.float32) for s in (o2, co2, volume, hr, work, resp)]


O2S, CO2S, VOLS, HRS, WORKS, RESPS = 20, 21, 22, 23, 24, 25
for rate, period, pb, entries in ((100.0, 15, 760, 9), (250.5, 2.7, 622, 5), (977.0, 1.3, -1, 3),
                                  (100.0, 10, 0, 4)):
    frames = int(rate * period * 7.5)
    o2, co2, volume, hr, work, resp = chamber_series(frames, rate, flat_from=int(frames * 0.6))
    channels = [O2S, CO2S, VOLS, HRS, WORKS, 0, 0, 0, RESPS][:entries]
    extra = {}
    if entries > 3:
        extra[16] = hr
    if entries > 4:
        extra[15] = work
    if entries > 8:
        extra[17] = resp
    params = (period, 20.93, 0.03, 72.0)
    calc = Calculation(MIXING, 1, rate, channels, params, values=20).pressure(pb)
    for slot, series in ((O2S, o2), (CO2S, co2), (VOLS, volume), (HRS, hr), (WORKS, work), (RESPS, resp)):
        calc.input(slot, series)
    _, rows, ends, values = calculate(build, calc)
    expected, _ = mc_steps(o2, co2, volume, extra, rate, params, pb)
    what = "MC rate %g period %g Pb %g with %d channels" % (rate, period, pb, entries)
    same_rows(what, rows, expected, 20)
    check.true("%s: Eval never true" % what, ends == [])
    # The periods after the volume stops take up no O2 and keep the RER before them.
    check.true("%s: periods with a VO2 of 0" % what, any(r[2] == 0 for _, r in expected))

# A period below one frame writes nothing; a body weight of 0 counts as 1.
o2, co2, volume, *_ = chamber_series(500, 100.0)
for params in ((0.004, 20.93, 0.03, 70), (-1, 20.93, 0.03, 70)):
    calc = Calculation(MIXING, 1, 100.0, (O2S, CO2S, VOLS), params, values=20)
    _, rows, _, values = calculate(build, calc.input(O2S, o2).input(CO2S, co2).input(VOLS, volume))
    check.true("MC period %g: no rows" % params[0], not rows and not values.any())
calc = Calculation(MIXING, 1, 100.0, (O2S, CO2S, VOLS), (1, 20.93, 0.03, 0), values=20).pressure(760)
_, rows, _, _ = calculate(build, calc.input(O2S, o2).input(CO2S, co2).input(VOLS, volume))
same_rows("MC weight 0", rows, mc_steps(o2, co2, volume, {}, 100.0, (1, 20.93, 0.03, 0), 760)[0], 20)


# ---- Vital signs.

def osb_steps(pulse, co2, spo2, rate, minutes, params, pulse_range, co2_range):
    """The calculator's frame step, with numpy.fft for the window transform."""
    n = int(max(minutes, 1) * 60 * rate)
    upper_pct, lower_pct = params[1] + params[2], params[1] - params[2]

    def thresholds(rng_):
        low, high = rng_
        return low + (high - low) * upper_pct / 100, low + (high - low) * lower_pct / 100

    pu, pl = thresholds(pulse_range)
    cu, cl = thresholds(co2_range)
    window = np.array([0.42 - 0.5 * math.cos(2 * math.pi * i / n) + 0.08 * math.cos(4 * math.pi * i / n)
                       for i in range(n)])
    real = np.zeros(n)
    r = [0.0] * 10
    total, k = 0, 0
    breath_counter = beat_counter = -1
    latest_breath = latest_beat = 0
    co2_state = pulse_state = 0
    prev_int = latest_int = 0.0
    co2_max = breath_rate = heart_rate = 0.0
    pmax, pmin = pulse_range[0], pulse_range[1]
    s_hr = s_co2 = s_spo2 = s_amp = s_br = 0.0
    breaths = beats = 0
    windows = 0
    low_p = high_p = 0.0
    rows = []
    for t in range(len(pulse)):
        total += 1
        k_now = k
        k += 1
        s_spo2 += float(spo2[t])
        x = float(co2[t])
        if co2_state == 1 and x > cu:
            co2_state = 2
            if breath_counter < 0:
                co2_max = x
            breath_counter += 1
            breath_rate = rate * 60 / (total - latest_breath)
            latest_breath = total
        if x < cl or x > cu:
            co2_state = 2 if x > cu else 1
        if breath_counter == 0:
            co2_max = x if x > co2_max else co2_max
        elif breath_counter > 0:
            breaths += 1
            s_co2 += co2_max
            s_br += breath_rate
            breath_counter, breath_rate, co2_max = 0, 0.0, 0.0
        y = float(pulse[t])
        if pulse_state == 1 and y > pu:
            pulse_state = 2
            if beat_counter < 0:
                pmax = pmin = y
            beat_counter += 1
            prev_int = latest_int
            frames = total - latest_beat
            heart_rate = rate * 60 / frames
            latest_int = frames / rate
            latest_beat = total
        if y < pl or y > pu:
            pulse_state = 2 if y > pu else 1
        if beat_counter == 0:
            pmax = y if y > pmax else pmax
            pmin = y if y < pmin else pmin
        elif beat_counter > 0:
            beats += 1
            s_hr += heart_rate
            s_amp += pmax - pmin
            beat_counter = 0
            pmax, pmin = pulse_range[0], pulse_range[1]
        real[k_now] = (latest_int - prev_int) * window[k_now]
        if k < n:
            continue
        windows += 1
        spectrum = np.fft.fft(real) * 2 / n

        def band(a, b):
            return 1000 * float(np.sum(0.5 * np.abs(spectrum[a:b]) ** 2)) if a < b else 0.0

        nf = F32(n)
        low_p = band(int(float(F32(0.04) * nf) / rate), int(0.16 * n / rate))
        high_p = band(int(float(F32(0.18) * nf) / rate), int(0.4 * n / rate))
        r[0] = windows
        r[1] = total / (rate * 60)
        if breaths > 0:
            r[4] = s_co2 / breaths
            r[7] = s_br / breaths
        r[5] = s_spo2 / k
        if beats > 0:
            r[2] = s_hr / beats
            r[3] = 60000 / r[2]
            r[6] = s_amp / beats
        r[8], r[9] = low_p, high_p
        s_hr = s_co2 = s_spo2 = s_amp = s_br = 0.0
        k = breaths = beats = 0
        rows.append((t, np.array(r)))
    return rows


def modulated_pulse(frames, rate, quiet=None):
    """Beats whose intervals swing at 0.1 Hz and 0.25 Hz around 0.85 s, each a narrow bump
    from -0.6 to a height that varies; quiet is a frame range without beats."""
    pulse = np.full(frames, -0.6)
    t = 0.3
    while t * rate < frames:
        start = int(t * rate)
        width = int(0.12 * rate)
        height = 0.7 + 0.2 * rng.uniform()
        bump = -0.6 + (height + 0.6) * np.sin(np.pi * np.arange(width) / width) ** 2
        end = min(start + width, frames)
        pulse[start:end] = bump[:end - start]
        t += 0.85 + 0.06 * math.sin(2 * math.pi * 0.1 * t) + 0.03 * math.sin(2 * math.pi * 0.25 * t)
    if quiet is not None:
        pulse[quiet[0]:quiet[1]] = -0.6
    return pulse.astype(np.float32)


def breathing_co2(frames, rate, quiet=None):
    t = np.arange(frames) / rate
    phase = (t / 4.3 + 0.05 * np.sin(2 * np.pi * t / 37)) % 1.0
    co2 = np.where(phase > 0.45, 5.2 + 0.6 * np.sin(2 * np.pi * t / 23), 0.3) + 0.05 * rng.standard_normal(frames)
    if quiet is not None:
        co2[quiet[0]:quiet[1]] = 0.3
    return co2.astype(np.float32)


PULSE, CO2V, SPO2 = 30, 31, 32
for rate, minutes, quiet_beats, quiet_breaths in ((100.0, 1, None, None), (100.0, 1, (6000, 12050), (12000, 18100)),
                                                  (125.0, 2, None, (0, 15000)), (50.0, 0, (2900, 3100), None)):
    n = int(max(minutes, 1) * 60 * rate)
    frames = 4 * n + 17
    pulse = modulated_pulse(frames, rate, quiet_beats)
    co2 = breathing_co2(frames, rate, quiet_breaths)
    spo2 = (97 + 1.5 * np.sin(np.arange(frames) / 900.0)).astype(np.float32)
    params = (0, 50, 10, 0)
    calc = Calculation(VITALS, minutes, rate, (PULSE, CO2V, SPO2), params, units=(-1, 1), values=10)
    calc.units2(0, 10).input(PULSE, pulse).input(CO2V, co2).input(SPO2, spo2)
    _, rows, ends, _ = calculate(build, calc)
    expected = osb_steps(pulse, co2, spo2, rate, minutes, params, (-1.0, 1.0), (0.0, 10.0))
    what = "OSB rate %g, %d minutes, quiet beats %s, breaths %s" % (rate, minutes, quiet_beats, quiet_breaths)
    same_rows(what, rows, expected, 10)
    check.true("%s: windows end at %s" % (what, ends[:3]), ends == [f for f, _ in expected])
    check.true("%s: band powers found" % what, any(r[8] > 0 and r[9] > 0 for _, r in expected))


# ---- Pressure-volume loop channels.

def admittance(m, phase, subtype, params, extra):
    p1, p2, p3, p4 = params
    x, y = extra[0:12:2], extra[1:12:2]
    s = [(y[k + 1] - y[k]) / (x[k + 1] - x[k]) for k in range(5)]
    b = [y[k + 1] - s[k] * x[k + 1] for k in range(5)]
    sv, length, rho = extra[12], extra[13] / 1000, extra[14]
    k_scale = 1.0
    if 10 <= math.trunc(p2) <= 19:
        k_scale = 1000.0
        p3, p4, sv = p3 * 1000, p4 * 1000, sv * 1000
    c = p1 / 120637.056
    y_factor = rho * length * length * 1000
    a_ = sv - (p4 - p3) * y_factor
    m_ = (p4 + p3) * sv
    b_ = sv * p4 * p3
    gamma = (m_ + math.sqrt(m_ * m_ - 4 * a_ * b_)) / (2 * a_)
    out = []
    for mag, ph in zip(m, phase):
        mag = float(mag)
        theta = float(ph) * 3.14159 / 180
        j = 0 if mag < x[1] else 1 if mag < x[2] else 2 if mag < x[3] else 3 if mag < x[4] else 4
        phi = s[j] * mag + b[j]
        gm = (mag * math.sin(theta) + math.sin(-phi * 3.14159 / 180) * mag / 1.0) * c
        if subtype == 4:
            v = gm
        elif subtype == 3:
            v = mag * math.cos(theta) - gm
        else:
            gb = (mag * math.cos(theta) - gm) * k_scale
            v = y_factor * gb / (1 - gb / gamma) / k_scale
        out.append(v)
    return np.array(out, dtype=np.float32)


magnitudes = np.concatenate([rng.uniform(100, 6000, 400), [500, 1000, 2000, 3000, 4000, 5000, 999.9]]).astype(F32)
phases = rng.uniform(-10, 25, magnitudes.size).astype(F32)
calibration = [500, 4, 1000, 3, 2000, 2, 3000, 1, 4000, 0.5, 5000, 0.5, 25, 4.5, 2]
for params, extra, scale_note in (((120000, 0, 1635, 2345), calibration, "uS"),
                                  ((90000, 12, 1.5, 2.2), [0.5, 3, 1, 2.5, 2, 2, 3, 1.5, 4, 1, 5, 0.2, 0.03, 6, 1.6],
                                   "mS")):
    mags = magnitudes if scale_note == "uS" else (magnitudes / 1000).astype(F32)
    block = Block(1000.0).source(0, mags).source(1, phases)
    for subtype in (2, 3, 4):
        block.channel(17, subtype, params, (0, 1, 2, -1), extra=extra)
    _, offline, codes = run(build, block)
    for k, subtype in enumerate((2, 3, 4)):
        want = admittance(mags, phases, subtype, params, extra)
        got = offline[k].astype(np.float64)
        check.true("admittance %s subtype %d: code %d" % (scale_note, subtype, codes[k]), codes[k] == 0)
        check.near("admittance %s subtype %d" % (scale_note, subtype), got / np.maximum(np.abs(want), 1e-3),
                   want.astype(np.float64) / np.maximum(np.abs(want), 1e-3), 4e-6)

pressure = rng.uniform(0, 150, 300).astype(F32)
diameter = rng.uniform(5, 50, 300).astype(F32)
thickness = rng.uniform(0.5, 15, 300).astype(F32)
block = Block(1000.0).source(0, pressure).source(1, diameter).source(2, thickness)
block.channel(17, 0, (3.5, 0.8), (0, -1, -1, -1))
block.channel(17, 5, (0, 0), (0, 1, 2, -1))
online, offline, codes = run(build, block)
check.true("parallel volume closed form", np.array_equal(offline[0], (pressure.astype(np.float64) * 0.8 - 3.5).astype(F32)))
stress = ((pressure * diameter).astype(np.float64) * 0.5 / thickness.astype(np.float64)).astype(F32)
check.true("wall stress closed form offline", np.array_equal(offline[1], stress))
check.true("wall stress closed form online", np.array_equal(online[1], stress))


# ---- The mixing-chamber feed: the re-run over the stored frames, the heart-rate input of
# the record absent, the block's pressure.
rate = 100.0
o2, co2, volume, hr, *_ = chamber_series(9000, rate, flat_from=6000)
params = (10, 20.93, 0.03, 68.0)
record = Calculation(MIXING, 1, rate, (12, 13, 14, 15), params).store(11)
block = Block(rate).before(record).pressure(705)
block.source(0, o2).source(12, o2).source(13, co2).source(14, volume).source(15, hr)
subtypes = (2, 6, 14, 16)
for subtype in subtypes:
    block.channel(103, subtype, (0, 0), (0, -1, -1, -1))
online, offline, codes = run(build, block)
_, trace = mc_steps(o2, co2, volume, {}, rate, params, 705)
for k, subtype in enumerate(subtypes):
    want = np.array([row[subtype] for row in trace], dtype=np.float32)
    check.true("MC feed %d: code %d" % (subtype, codes[k]), codes[k] == 0)
    check.true("MC feed %d: 0 while recording" % subtype, not online[k].any())
    scale = np.maximum(np.abs(want.astype(np.float64)), 1.0)
    check.near("MC feed %d against the transcription" % subtype, offline[k] / scale, want / scale, 1e-6)
check.true("MC feed: the heart-rate row stays 0", not offline[3].any())

check.finish()
