"""The gas-exchange channels against closed forms and numpy's window sums in python3: the
respiratory exchange ratio of its three kinds (windows, the half-window delay, the tail),
the energy estimate of each equipment (the stage table, the constant 3.14159), the minute
ventilation, and the breath-by-breath uptake and output of regular breaths."""
import math
import sys

import numpy as np

from computeprobe import Block, run
from zvoprobe import Checks

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(5911)
EPS32 = float(np.finfo(np.float32).eps)
F32 = np.float32

SPIROMETRY = 4
VO2, VCO2, RER, ENERGY, VE = 3, 4, 5, 6, 9


def close(what, got, expected, ulps=4, scale=None):
    got = np.asarray(got, dtype=np.float64)
    expected = np.asarray(expected, dtype=np.float64)
    if got.shape != expected.shape:
        check.true("%s: %d values, expected %d" % (what, got.size, expected.size), False)
        return
    finite = np.isfinite(expected)
    check.true("%s: not finite elsewhere" % what, np.array_equal(np.isfinite(got), finite))
    size = np.abs(expected[finite]) if scale is None else scale
    bad = ~(np.abs(got[finite] - expected[finite]) <= ulps * EPS32 * np.maximum(size, 1e-30))
    check.true("%s: %d of %d off, first at %s" % (what, bad.sum(), bad.size, np.flatnonzero(bad)[:3]), not bad.any())


def rer_reference(s1, s2, fs, param1, kind, param4):
    """The exchange ratio of its windows, with numpy's sums over each window's samples."""
    n = s1.size
    a32 = F32(param1 * fs)
    w = int(a32)
    d = int(param4 * 60 * fs)
    a = float(a32) if kind == 0 else float(w + d)
    if F32(a) >= F32(n):
        return None, None
    last = int(n - a)
    half = int(0.5 * a)
    x1, x2 = s1.astype(np.float64), s2.astype(np.float64)
    out = np.zeros(n)
    value = 0.0
    if kind == 0:
        width = math.ceil(a)
        l, k = 0, 0
        while l < last:
            j = min(l + width, last)
            total1, total2 = x1[l:j].sum(), x2[l:j].sum()
            value = total2 / total1 if total1 > 0 else 0.0
            out[half + k:half + j] = value
            k = j
            l = j + 1
        out[half + k:] = value
    elif kind in (1, 2):
        written = 0
        for l in range(0, last, w + 1):
            if kind == 1:
                value = (x2[l + d:l + d + w].sum() - x2[l:l + w].sum()) / (x1[l:l + w].sum() - x1[l + d:l + d + w].sum())
            else:
                o, m = x1[l:l + w].mean(), x2[l:l + w].mean()
                t = 100 - o - m
                value = t / 79.06 if F32(o) == F32(20.9) else (m - 0.04 * t / 79.06) / (0.265 * t - o)
            end = min(l + w, n)
            out[written:end] = value
            written = max(written, end)
        out[written:] = value
    return out.astype(np.float32), half


# ---- RER from VO2 and VCO2: windows of ceil(a) samples one sample apart, each ratio written
# half a window later, the tail holding the last; a window whose VO2 sum is not positive
# gives 0.
for fs, param1 in ((10.0, 2.5), (7.3, 3.1), (100.0, 10.0), (1.0, 1.0)):
    n = int(900 * fs / 10) + 37 if fs < 50 else 10000
    s1 = (300 + 20 * rng.standard_normal(n)).astype(np.float32)
    s2 = (250 + 20 * rng.standard_normal(n)).astype(np.float32)
    s1[n // 3:n // 3 + int(3 * param1 * fs)] = -5.0  # windows without uptake
    block = Block(fs).source(0, s1).source(1, s2)
    block.channel(SPIROMETRY, RER, (param1, 0, 0, 0), (0, 1))
    block.channel(SPIROMETRY, RER, (param1, 0, 0, 0), (1, 0))  # the ratio the other way
    online, offline, codes = run(build, block)
    expected, half = rer_reference(s1, s2, fs, param1, 0, 0)
    close("RER type 0 at %g, %g s" % (fs, param1), offline[0], expected)
    check.true("RER type 0 at %g: the first %d samples 0" % (fs, half), not offline[0][:half].any())
    close("RER type 0 at %g reversed" % fs, offline[1], rer_reference(s2, s1, fs, param1, 0, 0)[0])
    check.true("RER online 0", not online[0].any())

# 10 s at 100 per second over 10000 samples: a = 1000, the first 500 0.
check.true("RER a = 1000: half window 500", rer_reference(np.ones(10000), np.ones(10000), 100.0, 10.0, 0, 0)[1] == 500)

# ---- Closed chamber: the O2 falls and the CO2 rises linearly, so every window's ratio is the
# CO2 rise over the O2 fall, 0.8; with noise against numpy's window sums. The
# settings: 30 s and 1 min at 10 per second give W = 300, D = 600, a = 900.
fs = 10.0
n = 4000
t = np.arange(n)
o2 = (20.9 - 0.001 * t).astype(np.float32)
co2 = (0.04 + 0.0008 * t).astype(np.float32)
block = Block(fs).source(0, o2).source(1, co2)
block.channel(SPIROMETRY, RER, (30, 0, 1, 1), (0, 1))
noisy_o2 = (o2 + 0.01 * rng.standard_normal(n)).astype(np.float32)
noisy_co2 = (co2 + 0.01 * rng.standard_normal(n)).astype(np.float32)
block.source(2, noisy_o2).source(3, noisy_co2)
block.channel(SPIROMETRY, RER, (30, 0, 1, 1), (2, 3))
block.channel(SPIROMETRY, RER, (2.2, 0, 1, 0.25), (2, 3))
online, offline, codes = run(build, block)
check.near("closed chamber: the CO2 rise over the O2 fall", offline[0].astype(np.float64), np.full(n, 0.8), 1e-3)
close("closed chamber with noise", offline[1], rer_reference(noisy_o2, noisy_co2, fs, 30, 1, 1)[0], ulps=64)
close("closed chamber, short windows", offline[2], rer_reference(noisy_o2, noisy_co2, fs, 2.2, 1, 0.25)[0], ulps=64)

# ---- Open chamber: from the mean concentrations of each window; a mean O2 of exactly 20.9
# gives (100 - 20.9 - CO2) / 79.06.
o2 = np.full(3000, 20.9, dtype=np.float32)
co2 = (0.5 + 0.2 * np.sin(np.arange(3000) / 50)).astype(np.float32)
o2_varying = (19.5 + 0.3 * rng.standard_normal(3000)).astype(np.float32)
block = Block(20.0).source(0, o2).source(1, co2).source(2, o2_varying)
block.channel(SPIROMETRY, RER, (4, 0, 2, 0), (0, 1))
block.channel(SPIROMETRY, RER, (4, 0, 2, 0.5), (2, 1))
block.channel(SPIROMETRY, RER, (4, 0, 3, 0), (2, 1))  # no such kind: zeros
block.channel(SPIROMETRY, RER, (200, 0, 0, 0), (2, 1))  # a span of the whole record: empty
online, offline, codes = run(build, block)
expected = rer_reference(o2, co2, 20.0, 4, 2, 0)[0]
close("open chamber at 20.9 % O2", offline[0], expected, ulps=16)
window_co2 = co2[:80].astype(np.float64).mean()
check.near("open chamber at 20.9 %: (100 - 20.9 - CO2) / 79.06", float(offline[0][0]),
           (100 - float(F32(20.9)) - window_co2) / 79.06, 1e-5)
close("open chamber", offline[1], rer_reference(o2_varying, co2, 20.0, 4, 2, 0.5)[0], ulps=64)
check.true("RER of another kind: zeros", offline[2].size == 3000 and not offline[2].any())
check.true("RER over a span of the whole record: empty", offline[3].size == 0 and codes[3] == 0)

# ---- Energy: stages laid end to end (durations in single precision times fs times 60, a
# stage of no samples skipped, the rest 0), for the estimated power, the ergometer and the
# treadmill, with the resistance or inclination per stage or from ch2.
fs = 7.3
n = 2000
revolutions = (60 + 5 * rng.standard_normal(n)).astype(np.float32)
resistance = (2 + 0.3 * rng.standard_normal(n)).astype(np.float32)
inclination = (rng.uniform(2, 10, n)).astype(np.float32)
stages = [0.5, 100.0, -1.0, 999.0, 1.25, 150.0, 0.0, 5.0, 2.0, 7.5, 3.0]  # the last duration has no value
factor = 1.7


def stage_values(stages, fs, n):
    """The stage value of each sample, NaN after the last stage."""
    values = np.full(n, np.nan)
    position = 0
    for k in range(0, len(stages) - 1, 2):
        count = int(float(F32(stages[k])) * fs * 60)
        if count <= 0:
            continue
        values[position:min(position + count, n)] = float(F32(stages[k + 1]))
        position = min(position + count, n)
    return values


per_stage = stage_values(stages, fs, n)
block = Block(fs).source(0, revolutions).source(1, resistance).source(2, inclination)
for equipment, second in ((0, -1), (1, -1), (2, -1), (1, 1), (2, 2), (3, -1), (0, 1)):
    block.channel(SPIROMETRY, ENERGY, (len(stages) // 2, factor, equipment, 0), (0, second), extra=stages)
online, offline, codes = run(build, block)
x1, x2, x3 = (s.astype(np.float64) for s in (revolutions, resistance, inclination))
after = np.isnan(per_stage)
value = np.where(after, 0.0, per_stage)
expected = [np.where(after, 0.0, value),
            np.where(after, 0.0, x1 * (value * 6 * factor)),
            np.where(after, 0.0, x1 * np.sin(value * 3.14159 / 180) * factor),
            x1 * (6 * factor) * x2,
            x1 * np.sin(x3 * 3.14159 / 180) * factor,
            np.zeros(n),
            np.where(after, 0.0, value)]
for k, what in enumerate(("estimated power", "ergometer per stage", "treadmill per stage", "ergometer",
                          "treadmill", "other equipment", "estimated power beside a channel")):
    close("energy: %s" % what, offline[k], expected[k])
check.true("energy stages: 219 samples of 100, then 547 of 150, then 876 of 7.5",
           np.all(offline[0][:219] == 100) and np.all(offline[0][219:766] == 150) and np.all(offline[0][766:1642] == 7.5)
           and not offline[0][1642:].any())
# The constant is 3.14159: the full pi moves small inclinations by several float steps.
with_pi = x1 * np.sin(x3 * math.pi / 180) * factor
check.true("energy uses 3.14159, not pi",
           np.max(np.abs(offline[4] - with_pi) / np.abs(with_pi)) > 4 * EPS32)

# ---- Minute ventilation: every 15 s four times the volume's change, held (0 before the
# first update, which measures from 0); online and offline alike.
for fs in (100.0, 7.3, 13.0):
    interval = int(15 * fs)
    n = 5 * interval + 17
    volume = np.cumsum(rng.uniform(0, 0.02, n)).astype(np.float32)
    block = Block(fs).source(0, volume)
    block.channel(SPIROMETRY, VE, (0, 0, 0, 0), (0,))
    online, offline, codes = run(build, block)
    expected = np.zeros(n)
    previous = 0.0
    for end in range(interval - 1, n, interval):
        expected[end:] = 4 * (float(volume[end]) - previous)
        previous = float(volume[end])
    close("Ve at %g online" % fs, online[0], expected)
    close("Ve at %g offline" % fs, offline[0], expected)
    check.true("Ve at %g: 0 before sample %d" % (fs, interval), not online[0][:interval - 1].any())

# ---- Breath-by-breath uptake and output of regular breaths: 30 breaths a minute (200
# samples at 100 per second), a tidal volume of 0.6, O2 falling to 16.2 % and CO2 rising to
# 4.9 % while exhaling (phases 100 to 179 of each breath). A breath is the stretch in which
# the gas stays beyond its thresholds, marked by the volume's peak inside it: for O2 the
# stretch above 17 %, for CO2 the one above 1 %, so each gas has its volume peak there.
# Every breath gives |f 10 (inhaled - extreme) VT| / weight with f = 30 per minute, and a
# weight below 1 counts as 1.
fs = 100.0
n = 200 * 14
phase = np.arange(n) % 200
exhaling = (phase >= 100) & (phase < 180)
o2 = np.where(exhaling, 16.2, 20.9).astype(np.float32)
co2 = np.where(exhaling, 4.9, 0.04).astype(np.float32)
volume_o2 = (0.3 - 0.3 * np.cos(2 * np.pi * (phase - 120) / 200)).astype(np.float32)  # peak at phase 20
volume_co2 = (0.3 - 0.3 * np.cos(2 * np.pi * (phase - 40) / 200)).astype(np.float32)  # peak at phase 140
block = Block(fs).source(0, o2).source(1, co2).source(2, volume_o2).source(3, volume_co2)
cases = [(VO2, 70.0, 20.93, 16.2), (VO2, 0.5, 20.93, 16.2), (VCO2, 2.0, 0.03, 4.9), (VCO2, -3.0, 0.03, 4.9)]
for subtype, weight, inhaled, extreme in cases:
    if subtype == VO2:
        block.channel(SPIROMETRY, VO2, (20.0, 17.0, 0, 0), (0, 2), extra=[weight, inhaled])
    else:
        block.channel(SPIROMETRY, VCO2, (4.0, 1.0, 0, 0), (1, 3), extra=[weight, inhaled])
block.channel(SPIROMETRY, VO2, (20.0, 17.0, 0, 0), (0, 9), extra=[70.0, 20.93])  # no volume: empty
online, offline, codes = run(build, block)
rate = float(F32(F32(60 * fs / F32(200)) * F32(10)))
for k, (subtype, weight, inhaled, extreme) in enumerate(cases):
    volume = volume_o2 if subtype == VO2 else volume_co2
    tidal = float(volume.max()) - float(volume.min())
    h = abs(rate * (inhaled - float(F32(extreme))) * tidal) / max(weight, 1.0)
    middle = offline[k][400:2400].astype(np.float64)
    check.near("breath by breath %d, weight %g" % (subtype, weight), middle, np.full(middle.size, h), 1e-5 * h)
    check.true("breath by breath online 0", not online[k].any())
check.true("breath by breath without volume: empty", offline[-1].size == 0 and codes[-1] == 0)

check.finish()
