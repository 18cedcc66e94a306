"""The respiratory analysis's pass over the breaths between the cursors
(tests/tools/onecycle_probe) on volume traces of known rate and tidal volume, made here: a
sine, and a realistic breath (an inspiration of a half cosine over 40 % of the breath, a
passive expiration that decays exponentially back to the end-expiratory volume), at three
rates, clean and with noise below 5 Hz (a volume integrated from a flow). Clean, every breath's
rate within 0.5 breaths per minute and its tidal volume within 2 % of the truth; with noise,
the breaths' mean rate and mean tidal volume within the same."""
import sys

import numpy as np

from zvoprobe import Checks, counted, run

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(1693)
RATE = 200.0
DISPLAY = (1.5, -0.5)  # litres
RATE_COLUMN, TIDAL_COLUMN = 2, 4


def sine(phase):
    return 0.5 * (1 - np.cos(2 * np.pi * phase))


def realistic(phase):
    inspiration = 0.4
    tau = 0.15  # of the breath
    up = 0.5 * (1 - np.cos(np.pi * phase / inspiration))
    tail = np.exp(-(1 - inspiration) / tau)
    down = (np.exp(-(phase - inspiration) / tau) - tail) / (1 - tail)
    return np.where(phase < inspiration, up, down)


def band_limited(n):
    """Noise of unit deviation below about 5 Hz, as a volume integrated from a flow carries."""
    width = int(0.1 * RATE)
    x = np.convolve(rng.standard_normal(n + width), np.ones(width) / width, mode="valid")[:n]
    return x / np.std(x)


figures = []
for shape_name, shape in (("sine", sine), ("realistic", realistic)):
    for per_minute, tidal in ((12.0, 0.5), (15.0, 0.8), (40.0, 0.3)):
        for noise in (0.0, 0.002):
            what = "%s, %g/min, %g L, noise %g L" % (shape_name, per_minute, tidal, noise)
            period = 60.0 / per_minute
            n = int(10 * period * RATE)
            t = np.arange(n) / RATE
            v = (0.2 + tidal * shape((t % period) / period) + noise * band_limited(n)).astype(np.float32)
            top, bottom = DISPLAY
            scaled = ((v.astype(float) - bottom) / (top - bottom)).astype(np.float32)
            settings = [10, 50, 3]
            got = run(build, ["resp %r 0 %d %s %s %r %r %s 0" % (RATE, n, counted(settings), counted(scaled), top,
                                                                bottom, counted(v))], "onecycle_probe")[0]
            at = 2
            at += 1 + int(got[at])  # the flow
            at += 3  # thresholds and window
            at += 1 + int(got[at])  # the breath starts
            count = int(got[at])
            rows = got[at + 1:].reshape(count, 17) if count else np.zeros((0, 17))
            check.true("%s: %d breaths, expected at least 8" % (what, count), count >= 8)
            rates = rows[:, RATE_COLUMN] if count else np.full(1, np.inf)
            tidals = rows[:, TIDAL_COLUMN] if count else np.full(1, np.inf)
            rate_error = np.max(np.abs(rates - per_minute))
            tidal_error = np.max(np.abs(tidals - tidal)) / tidal
            mean_rate_error = abs(rates.mean() - per_minute)
            mean_tidal_error = abs(tidals.mean() - tidal) / tidal
            # A clean trace gives every breath exactly; under noise a breath's start is the
            # lowest noisy sample of a flat end-expiration, some tens of ms off, so its own
            # rate and volume scatter while the recording's mean holds.
            check.true("%s: mean rate off by %.3g/min" % (what, mean_rate_error), mean_rate_error <= 0.5)
            check.true("%s: mean tidal volume off by %.3g %%" % (what, 100 * mean_tidal_error),
                       mean_tidal_error <= 0.02)
            if noise == 0:
                check.true("%s: rate off by %.3g/min" % (what, rate_error), rate_error <= 0.5)
                check.true("%s: tidal volume off by %.3g %%" % (what, 100 * tidal_error), tidal_error <= 0.02)
            figures.append("%s: %d breaths; mean rate error %.3f/min, mean tidal error %.2f %%; largest per "
                           "breath %.3f/min, %.2f %%" % (what, count, mean_rate_error, 100 * mean_tidal_error,
                                                         rate_error, 100 * tidal_error))

for line in figures:
    print(line)
check.finish()
