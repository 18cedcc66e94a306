"""The lymphatic-contraction analysis's pass over the contractions between the cursors
(tests/tools/onecycle_probe) on contractions of known period, amplitude and contraction and
relaxation times made here. Each contraction starts at its foot, rises linearly in Tc to the
baseline plus A and relaxes exponentially with time constant tau until the next foot, one
period later; the tail left at the foot is a few thousandths of A. So the force falls all
through the rest and its slope changes sign at the foot: that is where a contraction begins
(the point before the upstroke where the derivative crosses zero), the peak lies Tc after it,
and the baseline, the mean force over the chosen time before the begin, is the tail's mean,
which the construction gives.

Held on the clean trace, without smoothing and with the derivative smoothed over 21 points:
the period from peak to peak and from begin to begin within one sample, the begin at the foot
within one sample (the smoothed slope turns positive up to 11 samples before the upstroke,
but a begin never lies before the lowest force since the last peak, here the foot), each
row's next begin the next row's own, the systolic duration Tc and the diastolic duration
P - Tc within one sample, the amplitude within 1 %. Held under a little noise: the peak-to-peak
period within one sample and the amplitude within 1 %, since the peak is a corner of the trace
that noise far below one sample's rise cannot move and the baseline is a mean over many
samples; the begin is not held there, because on the nearly flat rest the smoothed noise
decides the sign of the slope and where the lowest point lies, and moves the begin up to
about twenty samples early.slope and moves it by tens of samples."""
import math
import sys

import numpy as np

from zvoprobe import Checks, counted, run

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(1931)
BASE = 2.0
DISPLAY = (20.0, 0.0)
BASELINE_PERIOD = 1.0
# Row columns: begin (s), period, systolic and diastolic durations (s), amplitude; the peak,
# begin and next begin as sample indices.
TIME, PERIOD, SYS, DIAS, AMP = 1, 2, 4, 5, 7
PEAK_INDEX, BEGIN_INDEX, NEXT_INDEX = 15, 17, 18


def contractions(n, rate, period, rise, tau, amp, first):
    """The force at every sample and the feet."""
    t = np.arange(n) / rate
    # Feet at first + k * period, one of them before the trace so that it opens on a relaxation.
    since_s = (t - first / rate) % (period / rate)
    x = np.empty(n)
    rising = since_s < rise
    tail = amp * math.exp(-(period / rate - rise) / tau)
    x[rising] = BASE + tail + (amp - tail) * since_s[rising] / rise
    x[~rising] = BASE + amp * np.exp(-(since_s[~rising] - rise) / tau)
    feet = list(range(first, n, period))
    return x, feet


figures = []
for rate, period_s, rise, tau, amp in ((100.0, 4.0, 0.6, 0.4, 8.0), (100.0, 6.0, 1.0, 0.8, 12.0),
                                       (400.0, 10.0, 1.5, 1.2, 5.0)):
    period = int(round(period_s * rate))
    rise_samples = int(round(rise * rate))
    first = int(round(1.5 * rate))
    n = first + 7 * period + period // 2
    clean, feet = contractions(n, rate, period, rise, tau, amp, first)
    for smooth, noise in ((0, 0.0), (10, 0.0), (10, 0.01 * amp / 8)):
        what = "%g S/s, period %g s, rise %g s, tau %g s, smoothing %d, noise %g mN" % (
            rate, period_s, rise, tau, smooth, noise)
        x = (clean + noise * rng.standard_normal(n)).astype(np.float32)
        settings = [0, 2, BASELINE_PERIOD, smooth]
        top, bottom = DISPLAY
        scaled = ((x.astype(float) - bottom) / (top - bottom)).astype(np.float32)
        got = run(build, ["lc %r 0 %d %s %s %r %r %s" % (rate, n, counted(settings), counted(scaled), top, bottom,
                                                         counted(x))], "onecycle_probe")[0]
        at = 2
        at += 1 + int(got[at])  # smoothed slope
        at += 1 + int(got[at])  # chart
        at += 3  # thresholds, window
        at += 1 + int(got[at])  # peaks
        count = int(got[at])
        rows = got[at + 1:].reshape(count, 19) if count else np.zeros((0, 19))
        # Every foot but the last opens a row (the last has no next peak to end it).
        check.true("%s: %d contractions, expected %d" % (what, count, len(feet) - 1), count == len(feet) - 1)
        if not count:
            continue
        sample = 1.0 / rate
        peaks = rows[:, PEAK_INDEX].astype(int)
        want_peaks = np.array([f + rise_samples for f in feet[:count]])
        peak_error = int(np.max(np.abs(peaks - want_peaks))) if len(peaks) == len(want_peaks) else n
        check.true("%s: peaks %s, expected %s" % (what, list(peaks[:3]), list(want_peaks[:3])), peak_error <= 1)
        period_error = np.max(np.abs(np.diff(peaks) - period)) * sample if count > 1 else 0.0
        check.true("%s: peak-to-peak period off by %.4g s" % (what, period_error), period_error <= sample)
        # The baseline: the mean of the construction over the baseline period before the foot.
        want_amp = []
        for f, p in zip(feet, peaks):
            lo = max(0, f - int(rate * BASELINE_PERIOD))
            want_amp.append(clean[min(p, n - 1)] - clean[lo:f + 1].mean())
        amp_error = np.max(np.abs(rows[:, AMP] / np.array(want_amp) - 1))
        check.true("%s: amplitudes %s, expected %s" % (what, rows[:3, AMP], np.round(want_amp[:3], 4)),
                   amp_error <= 0.01)
        # The construction's tail is small: the baseline is the resting force.
        check.true("%s: amplitude %.4g, the contraction's %g" % (what, want_amp[0], amp),
                   abs(want_amp[0] / amp - 1) <= 0.01)
        line = "%s: %d contractions; largest errors: period %.4f s, amplitude %.3f %%" % (
            what, count, period_error, 100 * amp_error)
        if noise == 0:
            begins = rows[:, BEGIN_INDEX].astype(int)
            early = begins - np.array(feet[:count])
            check.true("%s: begins %s samples from the feet" % (what, list(early[:4])), bool(np.all(np.abs(early) <= 1)))
            check.true("%s: begin-to-begin periods %s s" % (what, rows[:3, PERIOD]),
                       bool(np.all(np.abs(rows[:, PERIOD] - period_s) <= sample + 1e-6)))
            check.true("%s: next begins follow on" % what,
                       bool(np.all(rows[:-1, NEXT_INDEX] == rows[1:, BEGIN_INDEX])))
            check.true("%s: begin times %s s" % (what, rows[:3, TIME]),
                       bool(np.allclose(rows[:, TIME], begins / rate, atol=1e-6)))
            sys_error = rows[:, SYS] - rise
            dias_error = rows[:, DIAS] - (period_s - rise)
            check.true("%s: systolic durations %s s, expected %g" % (what, rows[:3, SYS], rise),
                       bool(np.all(np.abs(sys_error) <= sample + 1e-6)))
            check.true("%s: diastolic durations %s s, expected %g" % (what, rows[:3, DIAS], period_s - rise),
                       bool(np.all(np.abs(dias_error) <= sample + 1e-6)))
            line += ", begin %d to %d samples from the foot, systolic duration %+.3f s, diastolic %+.3f s" % (
                early.min(), early.max(), np.max(np.abs(sys_error)), np.max(np.abs(dias_error)))
        figures.append(line)

for line in figures:
    print(line)
check.finish()
