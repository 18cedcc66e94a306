"""The Levenberg-Marquardt fits against scipy.optimize.curve_fit(method='lm').

Both run MINPACK's lmdif with the same ftol, xtol, gtol, epsfcn, factor and maxfev on noisy
Hill and exponential-plus-constant data, with scaling on (mode 1) and off (mode 2, every
scale 1). The two evaluate the model with different maths libraries (numpy's vectorised exp
and power round differently from the C library's in the last bits, and differently again on
each processor), and on noisy data those bits steer the iterations, so the fits are compared
by what a fit promises, not by its last bits:
- both end in the same class of outcome (converged, evaluation limit, failure);
- our residual norm is the reference's or lower, within 1e-9 relative;
- each parameter lies within what that residual tolerance allows at the reference minimum:
  at a minimum the sum of squares grows by d^T H d (H = J^T J), so a sum within 2e-9 relative
  bounds parameter i by sqrt(2e-9 * S * (H^-1)_ii); 1e-6 relative is always allowed.
A stopping rule or a Jacobian step that is wrong leaves the fit short of the minimum, and the
residual check catches it.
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


CONVERGED, LIMIT, FAILED = "converged", "evaluation limit", "failed"


def outcome_class(code):
    """lmdif's info codes: 1 to 4 converged, 6 to 8 converged as far as the tolerances allow."""
    if code in (1, 2, 3, 4, 6, 7, 8):
        return CONVERGED
    return LIMIT if code == 5 else FAILED


def reference_fit(f, start, t, y, scale_diag):
    n = len(start)
    options = dict(method="lm", ftol=EPS30, xtol=EPS30, gtol=EPS30, epsfcn=EPS30, factor=100.0,
                   maxfev=100 * (n + 1), full_output=True)
    if scale_diag == 0:
        options["diag"] = np.ones(n)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", OptimizeWarning)
        try:
            popt, _, info, _, ier = curve_fit(f, t, y, p0=start, **options)
        except RuntimeError as e:
            # curve_fit refuses to hand back a fit that did not converge
            return None, 5 if "maxfev" in str(e) or "calls to function" in str(e) else 0
    return np.asarray(popt, dtype=float), ier


def residual_norm(f, p, t, y):
    return math.sqrt(float(np.sum((y - f(t, *p)) ** 2)))


def parameter_tolerances(f, p, t, y):
    """What a sum of squares within 2e-9 relative of the minimum allows each parameter."""
    jac = np.empty((len(t), len(p)))
    for j in range(len(p)):
        h = 1e-6 * max(abs(p[j]), 1e-3)
        up, down = p.copy(), p.copy()
        up[j] += h
        down[j] -= h
        jac[:, j] = (f(t, *up) - f(t, *down)) / (2 * h)
    spread = np.diag(np.linalg.pinv(jac.T @ jac))
    ssr = residual_norm(f, p, t, y) ** 2
    return np.maximum(1e-6 * np.abs(p), np.sqrt(2e-9 * ssr * np.abs(spread)))


def compare(name, f, t, y, ours, outcome, fnorm, ref, ier):
    """The reasons ours falls short of the reference; empty when it keeps every promise."""
    if outcome_class(outcome) != outcome_class(ier):
        return ["outcome %d (%s), reference %d (%s)" % (outcome, outcome_class(outcome), ier, outcome_class(ier))]
    if ref is None or outcome_class(outcome) != CONVERGED:
        return []
    reasons = []
    ours_norm = residual_norm(f, ours, t, y)
    if not abs(fnorm - ours_norm) <= 1e-10 * max(1.0, ours_norm):
        reasons.append("reported norm %r, the parameters give %r" % (fnorm, ours_norm))
    ref_norm = residual_norm(f, ref, t, y)
    if not ours_norm <= ref_norm * (1 + 1e-9):
        reasons.append("residual norm %r above the reference's %r" % (ours_norm, ref_norm))
    tolerances = parameter_tolerances(f, ref, t, y)
    for k, (got, want, tol) in enumerate(zip(ours, ref, tolerances)):
        if not abs(got - want) <= tol:
            reasons.append("parameter %d: %r, reference %r, allowed %.3g" % (k, got, want, tol))
    return reasons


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
            ours = np.array([number(w) for w in a[3:]])
            ref, ier = reference_fit(f, start, t, y, scale_diag)
            if outcome_class(ier) == CONVERGED:
                compared += 1
            reasons = compare(name, f, t, y, ours, outcome, fnorm, ref, ier)
            if reasons:
                failures += 1
                print("MISMATCH %s scale %d (outcome %d, nfev %d): %s; ours %r, curve_fit %r"
                      % (name, scale_diag, outcome, nfev, "; ".join(reasons), list(ours),
                         None if ref is None else list(ref)))
    print("%d fits compared, %d mismatches" % (compared, failures))
    return 1 if failures or compared < 30 else 0


if __name__ == "__main__":
    sys.exit(main())
