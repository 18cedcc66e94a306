"""The relaxation time constants of the pressure, action-potential and calcium analyses
(CRelaxationFit, through tests/tools/cyclerowprobe) on decays made here, x(t) = C + A exp(-t/tau),
of known tau, with and without a baseline C and noise, held to the truth and to scipy:
- Tau Logistic (A exp(b t) + C) within 2 % of tau and of scipy.optimize.curve_fit's fit of
  the same collected samples;
- Tau Glantz (the line dx/dt = c0 + slope x) within 2 % of tau;
- Tau Weiss (A exp(b t) through ln x) within 2 % of numpy's line through ln x of the same
  samples, and of tau when there is no baseline, the one case its model holds."""
import sys

import numpy as np
from scipy.optimize import curve_fit

from zvoprobe import Checks, counted, run

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(1691)
RATE = 1000.0
A = 100.0

cases = []
commands = []
for tau_ms in (20.0, 80.0, 250.0):
    for baseline in (0.0, 30.0):
        for noise in (0.0, 0.05):
            n = int(6 * tau_ms * RATE / 1000)
            t = np.arange(n) / RATE
            x = baseline + A * np.exp(-t * 1000 / tau_ms) + noise * rng.standard_normal(n)
            d = -(A * 1000 / tau_ms) * np.exp(-t * 1000 / tau_ms)  # per second
            floor = baseline + 0.05 * A
            cases.append((tau_ms, baseline, noise, x.astype(np.float32), floor))
            commands.append("taus %r %r 0 %d %r %s %s" % (RATE, float(x.min()), n, floor,
                                                          counted(x.astype(np.float32)), counted(d)))

figures = []
for (tau_ms, baseline, noise, x, floor), got in zip(cases, run(build, commands, "cyclerowprobe")):
    what = "tau %g ms, baseline %g, noise %g" % (tau_ms, baseline, noise)
    last, count, weiss, logistic, glantz = got
    collected = np.asarray(x[:int(count)], dtype=float)
    expected_count = int(np.argmax(~(x > floor))) if np.any(~(x > floor)) else len(x)
    check.true("%s: %d samples collected, expected %d" % (what, count, expected_count), count == expected_count)
    times = np.arange(1, len(collected) + 1) * 1000.0 / RATE
    params, _ = curve_fit(lambda s, a, b, c: a * np.exp(b * s) + c, times, collected,
                          p0=(A, -1.0 / tau_ms, baseline), maxfev=20000)
    scipy_logistic = -1.0 / params[1]
    numpy_weiss = -1.0 / np.polyfit(times, np.log(collected), 1)[0]
    check.true("%s: Tau Logistic %.4g, truth %g" % (what, logistic, tau_ms), abs(logistic - tau_ms) <= 0.02 * tau_ms)
    check.true("%s: Tau Logistic %.4g, scipy %.4g" % (what, logistic, scipy_logistic),
               abs(logistic - scipy_logistic) <= 0.02 * scipy_logistic)
    check.true("%s: Tau Glantz %.4g, truth %g" % (what, glantz, tau_ms), abs(glantz - tau_ms) <= 0.02 * tau_ms)
    check.true("%s: Tau Weiss %.4g, numpy %.4g" % (what, weiss, numpy_weiss),
               abs(weiss - numpy_weiss) <= 0.02 * numpy_weiss)
    if baseline == 0:
        check.true("%s: Tau Weiss %.4g, truth %g" % (what, weiss, tau_ms), abs(weiss - tau_ms) <= 0.02 * tau_ms)
    figures.append("%s: %d samples; Weiss %.3f (numpy %.3f), Logistic %.3f (scipy %.3f), Glantz %.3f ms" % (
        what, count, weiss, numpy_weiss, logistic, scipy_logistic, glantz))

for line in figures:
    print(line)
check.finish()
