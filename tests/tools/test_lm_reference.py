"""The Levenberg-Marquardt fits against scipy.optimize.curve_fit(method='lm').

Both run MINPACK's lmdif with the same ftol, xtol, gtol, epsfcn, factor and maxfev; on
noisy Hill and exponential-plus-constant data the fitted parameters must agree to 1e-8
(relative), with scaling on (mode 1) and off (mode 2, every scale 1).
"""
import math
import random
import sys
import warnings

import numpy as np
from scipy.optimize import OptimizeWarning, curve_fit

from fitprobe_client import ask, number, numbers

EPS30 = 30 * sys.float_info.epsilon


def hill(x, slope, top, bottom, log_ec50):
    return bottom + (top - bottom) / (10.0 ** ((log_ec50 - x) * slope) + 1.0)


def exp_const(v, a, b, c):
    return a * np.exp(v * b) + c


def cases(rng):
    out = []
    for _ in range(12):
        truth = [rng.uniform(0.6, 2.0), rng.uniform(80, 120), rng.uniform(-5, 15), rng.uniform(-1, 1)]
        t = np.arange(-3.0, 3.01, rng.choice([0.25, 0.5]))
        y = hill(t, *truth) + np.array([rng.gauss(0, 2.0) for _ in t])
        start = [1.0, max(y), min(y), 0.0]
        out.append(("hill", hill, start, t, y))
    for _ in range(12):
        truth = [rng.uniform(0.2, 1.0), rng.uniform(0.02, 0.04), rng.uniform(-3, 3)]
        t = np.linspace(40.0, 160.0, rng.randint(8, 30))
        y = exp_const(t, *truth) + np.array([rng.gauss(0, 0.3) for _ in t])
        start = [1.0, 0.02, 0.0]
        out.append(("expc", exp_const, start, t, y))
    return out


def main():
    rng = random.Random(11)
    failures = 0
    compared = 0
    for scale_diag in (1, 0):
        work = cases(rng)
        requests = []
        for name, _, start, t, y in work:
            requests.append("lm %s %d %s %d %s %s %s %s %s %s %s %d %d" % (
                name, len(start), numbers(start), len(t), numbers(t), numbers(y),
                EPS30.hex(), EPS30.hex(), EPS30.hex(), EPS30.hex(), (100.0).hex(), 100, scale_diag))
        answers = ask(requests)
        for (name, f, start, t, y), a in zip(work, answers):
            outcome, nfev, fnorm = int(a[0]), int(a[1]), number(a[2])
            ours = [number(w) for w in a[3:]]
            n = len(start)
            options = dict(method="lm", ftol=EPS30, xtol=EPS30, gtol=EPS30, epsfcn=EPS30, factor=100.0,
                           maxfev=100 * (n + 1), full_output=True)
            if scale_diag == 0:
                options["diag"] = np.ones(n)
            with warnings.catch_warnings():
                warnings.simplefilter("ignore", OptimizeWarning)
                popt, _, info, _, ier = curve_fit(f, t, y, p0=start, **options)
            if ier == 5 or outcome == 5:
                print("%s: evaluation limit reached (ours %d, scipy %d), not compared" % (name, outcome, ier))
                continue
            compared += 1
            residual = math.sqrt(float(np.sum((y - f(t, *ours)) ** 2)))
            ok = outcome in (1, 2, 3, 4, 6, 7, 8) and abs(fnorm - residual) <= 1e-12 * max(1.0, residual)
            for got, ref in zip(ours, popt):
                ok = ok and abs(got - ref) <= 1e-8 * max(abs(ref), 1e-12)
            if not ok:
                failures += 1
                print("MISMATCH %s scale %d: ours %r (outcome %d, nfev %d, fnorm %r), curve_fit %r (ier %d, nfev %d)"
                      % (name, scale_diag, ours, outcome, nfev, fnorm, list(popt), ier, info["nfev"]))
    print("%d fits compared, %d mismatches" % (compared, failures))
    return 1 if failures or compared < 30 else 0


if __name__ == "__main__":
    sys.exit(main())
