"""The band powers per second of a montage channel against a numpy transcription: one-second
segments of N = int(speed) points, the difference of the electrodes in float32, the Blackman
window with denominator N, the transform scaled by 2 / N, bin powers 0.5 |X|^2 summed in
float32 over the bins of each band below N / 2."""
import sys

import numpy as np

from zvoprobe import Checks, counted, run

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(133)
f32 = np.float32

# alpha, beta, theta, delta: bins first .. last, as CEEGPower orders them.
BANDS = [(8, 11), (12, 39), (4, 6), (1, 2)]


def reference(speed, active, ref, factor):
    n = int(f32(speed))
    if n < 1:
        return np.zeros((0, 4))
    i = np.arange(n)
    window = 0.42 - 0.5 * np.cos(2 * np.pi * i / n) + 0.08 * np.cos(4 * np.pi * i / n)
    records = []
    for s in range(len(active) // n):
        a = active[s * n:(s + 1) * n].astype(f32)
        x = a - ref[s * n:(s + 1) * n].astype(f32) if ref is not None else a
        spectrum = 2.0 / n * np.fft.fft(x.astype(np.float64) * f32(factor) * window)
        power = 0.5 * np.abs(spectrum) ** 2
        row = []
        for first, last in BANDS:
            total = f32(0)
            for k in range(first, min(last + 1, n // 2)):
                total = f32(np.float64(total) + power[k])
            row.append(total)
        records.append(row)
    return np.array(records, dtype=float).reshape(-1, 4)


def sine(hz, speed, points, amplitude=1.0, phase=0.0):
    t = np.arange(points) / speed
    return amplitude * np.sin(2 * np.pi * hz * t + phase)


cases = []
for hz in [20, 10, 3]:
    cases.append(("%d Hz against a flat reference" % hz, 1000, "uV", False,
                  sine(hz, 1000, 10000, 30), np.zeros(10000)))
noise = rng.standard_normal(5250) * 20
cases += [
    ("noise minus noise at 500 points per second", 500, "uV", False, noise, rng.standard_normal(5250) * 5),
    ("noise against ground in mV", 250.7, "mV", True, noise[:2600] * 1e-3, None),
    ("12 and 35 Hz at 256 points per second", 256, "V", False,
     sine(12, 256, 2560, 4) + sine(35, 256, 2560, 2, 1.0), sine(2, 256, 2560, 1)),
    # Below 40 points per second the bands stop below N / 2.
    ("30 points per second", 30, "uV", False, rng.standard_normal(300), rng.standard_normal(300)),
    ("18 points per second", 18, "MV", False, rng.standard_normal(90), np.zeros(90)),
]
commands = []
for what, speed, units, grounded, active, ref in cases:
    ref_values = ref if ref is not None else np.zeros(0)
    commands.append("eegpower %r %s %d %s %s" % (speed, units, 1 if grounded else 0, counted(active),
                                                 counted(ref_values)))
for (what, speed, units, grounded, active, ref), got in zip(cases, run(build, commands)):
    factor = 1000.0 if "mv" in units.lower() else 1.0
    expected = reference(speed, active, None if grounded else ref, factor)
    check.true("%s: %d records, expected %d" % (what, got[0], len(expected)), int(got[0]) == len(expected))
    if int(got[0]) != len(expected):
        continue
    values = got[1:].reshape(-1, 4)
    scale = max(np.max(np.abs(expected)), 1e-30)
    check.near(what, values, expected, 2e-6 * scale)

# The sines put their power where the bands say.
for hz, band in [(20, 1), (10, 0)]:
    values = run(build, [commands[[20, 10].index(hz)]])[0][1:].reshape(-1, 4)
    check.true("%d Hz: the largest band is %d" % (hz, band), np.all(np.argmax(values, axis=1) == band))

check.finish()
