"""The band powers per second of a montage channel against a numpy transcription: one-second
segments of N = int(speed) points, the difference of the electrodes in float32 less the
segment's mean, the Blackman window with denominator N, the transform scaled by 2 / N, bin powers 0.5 |X|^2 summed in
float32 over the bins of each band below N / 2; and sines of known amplitude, with and without
a constant offset, against scipy's Welch estimate over the same segments and window."""
import sys

import numpy as np
from scipy import signal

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
        y = x.astype(np.float64) * f32(factor)
        spectrum = 2.0 / n * np.fft.fft((y - np.mean(y)) * window)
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

# The world's estimate: Welch over the same one-second segments and window, each segment's
# mean taken off. Its one-sided power spectrum is 2 |X|^2 / (sum w)^2 per bin, ours
# 0.5 |2 X / N|^2, so ours is Welch's times (sum w / N)^2 = 0.42^2.
welch_cases = []
for hz, amplitude in [(1.5, 40.0), (5, 25.0), (10, 30.0), (20, 12.0)]:
    for offset in [0.0, 732.4]:
        welch_cases.append((hz, amplitude, offset, 250, sine(hz, 250, 2500, amplitude, 0.3) + offset))
welch_cases.append(("flat", 0.0, 732.4, 250, np.full(2500, 732.4)))
commands = ["eegpower 250 uV 1 %s %s" % (counted(x), counted([])) for *_, x in welch_cases]
for (hz, amplitude, offset, speed, x), got in zip(welch_cases, run(build, commands)):
    what = "%s Hz of amplitude %g with offset %g against Welch" % (hz, amplitude, offset)
    values = got[1:].reshape(-1, 4)
    n = int(speed)
    window = signal.get_window("blackman", n, fftbins=True)
    freqs, welch = signal.welch(x, fs=speed, window=window, nperseg=n, noverlap=0, detrend="constant",
                                scaling="spectrum")
    welch = welch * (np.sum(window) / n) ** 2
    expected = [np.sum(welch[first:last + 1]) for first, last in BANDS]
    if hz == "flat":
        check.near(what, values, np.zeros_like(values), 1e-9)
        continue
    mean = values.mean(axis=0)
    # Every band that holds at least a thousandth of the sine's power within 2 %.
    total = 0.5 * amplitude ** 2
    for band, (got_band, want) in enumerate(zip(mean, expected)):
        if want > 1e-3 * total:
            check.true("%s: band %d %.6g, Welch %.6g" % (what, band, got_band, want),
                       abs(got_band - want) <= 0.02 * want)
        else:
            check.true("%s: band %d %.6g where Welch has %.3g" % (what, band, got_band, want),
                       got_band <= 1e-3 * total)

check.finish()
