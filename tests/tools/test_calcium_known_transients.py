"""The calcium-transient analysis's pass over the transients between the cursors
(tests/tools/onecycle_probe) on transients of known period, amplitude and decay made here:
from a resting level each rises in 15 ms (a half cosine) and decays exponentially back towards
it with time constant tau. Three periods and time constants, clean and with noise: the
period from peak to peak within one sample (and, clean, every cycle's duration), every
amplitude within 2 %, and every Tau Logistic within 2 % of tau and of
scipy.optimize.curve_fit's fit of the same decay."""
import sys

import numpy as np
from scipy.optimize import curve_fit

from zvoprobe import Checks, counted, run

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(1692)
RATE = 1000.0
REST, AMPLITUDE = 100.0, 400.0
DISPLAY = (600.0, 0.0)
# Row columns: pulse amplitude, cycle duration (ms), Tau Logistic; the landmark columns hold
# the cycle's start, largest slope, peak and smallest slope as sample indices.
AMPLITUDE_COLUMN, DURATION_COLUMN, LOGISTIC_COLUMN = 8, 11, 14
PEAK_COLUMN = 22


def transients(n, period_ms, tau_ms):
    t = np.arange(n) * 1000.0 / RATE
    phase = t % period_ms
    rise = 15.0
    up = 0.5 * (1 - np.cos(np.pi * phase / rise))
    down = np.exp(-(phase - rise) / tau_ms)
    tail = np.exp(-(period_ms - rise) / tau_ms)
    # Back down to the resting level at the next transient's start.
    return REST + AMPLITUDE * np.where(phase < rise, up, (down - tail) / (1 - tail))


figures = []
for period_ms, tau_ms in ((500.0, 60.0), (1000.0, 150.0), (2000.0, 300.0)):
    for noise in (0.0, 1.0):
        what = "period %g ms, tau %g ms, noise %g" % (period_ms, tau_ms, noise)
        n = int(9 * period_ms * RATE / 1000)
        x = (transients(n, period_ms, tau_ms) + noise * rng.standard_normal(n)).astype(np.float32)
        top, bottom = DISPLAY
        scaled = ((x.astype(float) - bottom) / (top - bottom)).astype(np.float32)
        limit = 0.02 * AMPLITUDE
        got = run(build, ["ca %r 0 %d %r 300 200 %s %r %r %s" % (RATE, n, limit, counted(scaled), top, bottom,
                                                                counted(x))], "onecycle_probe")[0]
        at = 2
        at += 1 + int(got[at])  # derivative
        at += 1 + int(got[at])  # chart
        at += 4  # thresholds, whole selection, window
        at += 1 + int(got[at])  # boundaries
        count = int(got[at])
        rows = got[at + 1:].reshape(count, 24) if count else np.zeros((0, 24))
        check.true("%s: %d transients, expected at least 6" % (what, count), count >= 6)
        if not count:
            continue
        duration_error = np.max(np.abs(rows[:, DURATION_COLUMN] - period_ms))
        amplitude_error = np.max(np.abs(rows[:, AMPLITUDE_COLUMN] - AMPLITUDE)) / AMPLITUDE
        taus = rows[:, LOGISTIC_COLUMN]
        tau_error = np.max(np.abs(taus - tau_ms)) / tau_ms
        # Peak to peak, the period within a sample; a cycle's own duration runs from the lowest
        # point of one resting stretch to the next, exact on a clean trace, but under noise
        # anywhere on the flat rest.
        peaks = rows[:, PEAK_COLUMN]
        period_error = np.max(np.abs(np.diff(peaks) * 1000.0 / RATE - period_ms))
        check.true("%s: peak-to-peak period off by %.3g ms" % (what, period_error), period_error <= 1000.0 / RATE)
        if noise == 0:
            check.true("%s: cycle duration off by %.3g ms" % (what, duration_error), duration_error <= 1000.0 / RATE)
        check.true("%s: amplitude off by %.3g %%" % (what, 100 * amplitude_error), amplitude_error <= 0.02)
        check.true("%s: Tau Logistic off by %.3g %%" % (what, 100 * tau_error), tau_error <= 0.02)
        # scipy on the decay of the first transient from its peak, as far as the fit goes.
        peak = int(rows[0, PEAK_COLUMN])
        decay = x[peak + 1:peak + int(period_ms * RATE / 1000) - 16].astype(float)
        decay = decay[decay > REST + limit]
        s = np.arange(1, len(decay) + 1) * 1000.0 / RATE
        p, _ = curve_fit(lambda u, a, b, c: a * np.exp(b * u) + c, s, decay, p0=(AMPLITUDE, -1 / tau_ms, REST),
                         maxfev=20000)
        scipy_tau = -1 / p[1]
        check.true("%s: Tau Logistic %.4g, scipy %.4g" % (what, taus[0], scipy_tau),
                   abs(taus[0] - scipy_tau) <= 0.02 * scipy_tau)
        figures.append("%s: %d transients; largest errors period %.3f ms, duration %.3f ms, amplitude %.2f %%, Tau Logistic "
                       "%.2f %% (first %.2f ms, scipy %.2f ms)" % (what, count, period_error, duration_error, 100 * amplitude_error,
                                                                   100 * tau_error, taus[0], scipy_tau))

for line in figures:
    print(line)
check.finish()
