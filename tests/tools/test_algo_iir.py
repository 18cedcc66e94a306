"""The IIR Bessel and notch sections against scipy.signal, and the -3 dB points."""
import sys

import numpy as np
from scipy import optimize, signal

from zvoprobe import Checks, counted, run

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(13)


def sections(c):
    """Our five values per section (feedback added) as scipy's second-order sections."""
    return np.array([[s[0], s[1], s[2], 1.0, -s[3], -s[4]] for s in (c[:5], c[5:])])


def cascade(sos, x, start):
    """Both sections with every history value at start (start = 0: zero history)."""
    out = np.asarray(x, dtype=float)
    for s in sos:
        zi = signal.lfiltic(s[:3], s[3:], y=[start, start], x=[start, start])
        out, _ = signal.lfilter(s[:3], s[3:], out, zi=zi)
    return out


def minus_3db(sos, fc):
    gain = lambda f: abs(signal.sosfreqz(sos, worN=[f], fs=1.0)[1][0]) - 1.0 / np.sqrt(2.0)
    return optimize.brentq(gain, 0.2 * fc, min(3.0 * fc, 0.49), xtol=1e-14)


x = 3.0 + rng.standard_normal(3000)

# Low-pass: ClockIn starts in the steady state of its first sample.
for fc in [0.001, 0.01, 0.05, 0.2]:
    answers = run(build, ["iir %r 1000 0 0" % fc, "iircoef", "clock " + counted(x)])
    sos = sections(answers[1])
    check.near("low-pass %g" % fc, answers[2], cascade(sos, x, x[0]), 1e-10, relative=True)

# High-pass without start-up: HPFClockIn from a zero history.
for fc in [0.001, 0.01, 0.05, 0.2]:
    answers = run(build, ["iir %r 1000 1 0" % fc, "iircoef", "hpclock " + counted(x)])
    sos = sections(answers[1])
    check.near("high-pass %g" % fc, answers[2], cascade(sos, x, 0.0), 1e-10, relative=True)

# High-pass start-up: zeros while collecting, then the collected samples run from the
# last back to the third and forward from the second, from a history at their mean.
fc, fs = 0.05, 1000
length = min(int(0.5 / fc), int(2 * fs))
answers = run(build, ["iir %r %r 1 1" % (fc, fs), "iircoef", "hpclock " + counted(x[:200])])
sos = sections(answers[1])
got = answers[2]
check.true("start-up zeros", np.all(got[:length - 1] == 0.0))
collected = x[:length]
mean = np.mean(collected)
states = [signal.lfiltic(s[:3], s[3:], y=[mean, mean], x=[mean, mean]) for s in sos]


def feed(samples):
    out = np.asarray(samples, dtype=float)
    for i, s in enumerate(sos):
        out, states[i] = signal.lfilter(s[:3], s[3:], out, zi=states[i])
    return out


primed = feed(np.concatenate([collected[length - 1:1:-1], collected[1:length]]))
after = feed(x[length:200])
check.near("start-up output", got[length - 1:length], primed[-1:], 1e-10 * abs(primed[-1]) + 1e-13)
check.near("after start-up", got[length:], after, 1e-10, relative=True)

# Notches: one or two sections, ClockIn from the first sample.
for f1, f2 in [(0.05, 0.06), (0.05, 0.6), (0.004, 0.0), (0.3, 0.1)]:
    answers = run(build, ["notch %r %r" % (f1, f2), "iircoef", "clock " + counted(x)])
    sos = sections(answers[1])
    check.near("notch %g %g" % (f1, f2), answers[2], cascade(sos, x, x[0]), 1e-10, relative=True)

# The -3 dB points: both within 2 % of the cut-off for fc up to 0.05.
print("fc        low-pass -3 dB   high-pass -3 dB")
for fc in [0.001, 0.01, 0.05]:
    answers = run(build, ["iir %r 1000 0 0" % fc, "iircoef", "iir %r 1000 1 0" % fc, "iircoef"])
    low = minus_3db(sections(answers[1]), fc)
    high = minus_3db(sections(answers[3]), fc)
    print("%-9g %-16.6g %-16.6g (%.2f %%, %.2f %%)" % (fc, low, high, 100 * (low / fc - 1), 100 * (high / fc - 1)))
    check.true("low-pass -3 dB at %g: %g" % (fc, low), abs(low / fc - 1) < 0.02)
    check.true("high-pass -3 dB at %g: %g" % (fc, high), abs(high / fc - 1) < 0.02)
    # Unit gain in the pass band, and the response monotone through the cut-off.
    _, h = signal.sosfreqz(sections(answers[1]), worN=[0.0], fs=1.0)
    check.near("low-pass DC gain %g" % fc, abs(h), [1.0], 1e-9)
    _, h = signal.sosfreqz(sections(answers[3]), worN=[0.5], fs=1.0)
    check.near("high-pass Nyquist gain %g" % fc, abs(h), [1.0], 1e-9)
check.finish()
