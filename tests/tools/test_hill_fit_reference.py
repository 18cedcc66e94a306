"""The dose-response module's Hill fit against scipy.optimize.curve_fit(method='lm').

The probe runs the module's own fit (points, start values, typed guesses, the fit, the
residues); scipy fits the same points from the same start with the same ftol, xtol, gtol,
epsfcn, factor and maxfev. The two evaluate 10**x with different maths libraries, whose
last bits differ between processors and steer the iterations on noisy data, so the fits are
compared by what a fit promises:
- the same class of outcome (converged, evaluation limit, failure);
- our residual norm is scipy's or lower, within 1e-6 relative, or both lie below an absolute
  floor for points on the curve;
- each parameter within 1e-6 relative of scipy's, or within what a sum of squares 2e-6
  relative above the minimum allows it (d^T J^T J d), for parameters the points pin loosely.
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


def request(conc, resp, guesses=("_", "_", "_", "_")):
    return "hill %d %s %s %s" % (len(conc), numbers(conc), numbers(resp), " ".join(guesses))


def parse(answer, rows):
    fitted, outcome, nfev = int(answer[0]), int(answer[1]), int(answer[2])
    values = [number(w) for w in answer[3:]]
    return dict(fitted=fitted, outcome=outcome, nfev=nfev, fnorm=values[0], start=np.array(values[1:5]),
                p=np.array(values[5:9]), residues=np.array(values[9:9 + rows]))


def outcome_class(code):
    if code in (1, 2, 3, 4, 6, 7, 8):
        return "converged"
    return "evaluation limit" if code == 5 else "failed"


def reference(x, y, start):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", OptimizeWarning)
        try:
            popt, _, _, _, ier = curve_fit(hill, x, y, p0=start, method="lm", ftol=EPS30, xtol=EPS30, gtol=EPS30,
                                           epsfcn=EPS30, factor=100.0, maxfev=500, full_output=True)
        except RuntimeError as e:
            return None, 5 if "calls to function" in str(e) or "maxfev" in str(e) else 0
    return np.asarray(popt, dtype=float), ier


def norm(p, x, y):
    return math.sqrt(float(np.sum((y - hill(x, *p)) ** 2)))


def allowed(p, x, y):
    jac = np.empty((len(x), 4))
    for j in range(4):
        h = 1e-6 * max(abs(p[j]), 1e-3)
        up, down = p.copy(), p.copy()
        up[j] += h
        down[j] -= h
        jac[:, j] = (hill(x, *up) - hill(x, *down)) / (2 * h)
    spread = np.abs(np.diag(np.linalg.pinv(jac.T @ jac)))
    ssr = norm(p, x, y) ** 2
    return np.maximum(1e-6 * np.maximum(np.abs(p), 1.0), np.sqrt(2e-6 * ssr * spread))


def fit_cases(rng):
    out = []
    # Concentrations around 1, where the automatic LogEC50 of 0 starts near the truth, and
    # molar ones, where the fit starts six decades away.
    for count in range(4, 13):
        for noisy in (False, True):
            for centre in (0.0, -6.0):
                truth = [rng.uniform(0.6, 2.0), rng.uniform(80, 120), rng.uniform(-5, 15),
                         centre + rng.uniform(-0.5, 0.5)]
                conc = 10.0 ** np.linspace(centre - 2.0, centre + 2.0, count)
                resp = hill(np.log10(conc), *truth)
                if noisy:
                    resp = resp + np.array([rng.gauss(0, 2.0) for _ in conc])
                out.append(("%d %s around 1e%g" % (count, "noisy" if noisy else "clean", centre), conc, resp))
    return out


def check_fit(name, conc, resp, got):
    x = np.log10(conc)
    reasons = []
    want_start = [1.0, max(resp), min(resp), 0.0]
    if not np.array_equal(got["start"], want_start):
        reasons.append("start %r, expected %r" % (list(got["start"]), want_start))
    ref, ier = reference(x, resp, want_start)
    if outcome_class(got["outcome"]) != outcome_class(ier):
        return reasons + ["outcome %d, scipy %d" % (got["outcome"], ier)]
    if ref is None or outcome_class(ier) != "converged":
        return reasons
    if got["fitted"] != 1:
        reasons.append("a converged fit marked as no result")
    ours_norm, ref_norm = norm(got["p"], x, resp), norm(ref, x, resp)
    floor = 1e-7 * max(1.0, float(np.max(np.abs(resp))))
    if not (ours_norm <= ref_norm * (1 + 1e-6) or max(ours_norm, ref_norm) <= floor):
        reasons.append("residual norm %r above scipy's %r" % (ours_norm, ref_norm))
    for k, (a, b, tol) in enumerate(zip(got["p"], ref, allowed(ref, x, resp))):
        if not abs(a - b) <= tol:
            reasons.append("parameter %d: %r, scipy %r, allowed %.3g" % (k, a, b, tol))
    want_residues = hill(x, *got["p"]) - resp
    if not np.allclose(got["residues"], want_residues, rtol=1e-12, atol=1e-12 * max(1.0, float(np.max(np.abs(resp))))):
        reasons.append("residues %r, expected %r" % (list(got["residues"]), list(want_residues)))
    return reasons


def module_cases():
    """Cases of the module's own rules: each a request and a check of the answer."""
    cases = []
    conc = [1e-7, 1e-6, 1e-5, 1e-4, 1e-3]
    resp = list(hill(np.log10(conc), 1.2, 100.0, 2.0, -5.3))

    def too_few(got):
        if got["fitted"] != 0 or got["outcome"] != 9:
            return ["three points: fitted %d outcome %d" % (got["fitted"], got["outcome"])]
        if not np.array_equal(got["p"], got["start"]) or np.any(got["residues"] != 0):
            return ["three points: parameters or residues are not the untouched start and zeros"]
        return []
    cases.append((request(conc[:3], resp[:3]), 3, too_few))

    # An unparsed row (concentration 0) and the spare row are left out of the fit; their
    # residues stay 0 and the other rows keep their own. LogEC50 is typed near the truth,
    # as a user does for molar concentrations.
    gap_conc = conc[:2] + [0.0] + conc[2:] + [0.0]
    gap_resp = resp[:2] + [55.0] + resp[2:] + [0.0]

    def gaps(got):
        reasons = []
        if got["fitted"] != 1:
            reasons.append("gaps: no fit")
        if got["residues"][2] != 0 or got["residues"][6] != 0:
            reasons.append("gaps: residues of the rows without concentration %r" % list(got["residues"]))
        kept = [0, 1, 3, 4, 5]
        want = hill(np.log10(np.array(gap_conc)[kept]), *got["p"]) - np.array(gap_resp)[kept]
        if not np.allclose(got["residues"][kept], want, atol=1e-9):
            reasons.append("gaps: residues %r" % list(got["residues"]))
        if not abs(got["p"][3] + 5.3) <= 1e-6:
            reasons.append("gaps: LogEC50 %r" % got["p"][3])
        return reasons
    cases.append((request(gap_conc, gap_resp, ("_", "_", "_", "-5")), len(gap_conc), gaps))

    # A typed guess with text after its number is used as the start value.
    def typed(got):
        if got["start"][3] != -5.0 or got["start"][0] != 0.5 or got["start"][1] != max(resp):
            return ["typed guesses: start %r" % list(got["start"])]
        return []
    cases.append((request(conc, resp, ("0.5", "_", "x9", "-5abc")), len(conc), typed))
    return cases


def main():
    np.seterr(over="ignore")  # 10**x of a far-off trial point is inf, and the curve its limit
    rng = random.Random(78)
    failures = []
    work = fit_cases(rng)
    answers = ask([request(c, r) for _, c, r in work])
    for (name, conc, resp), a in zip(work, answers):
        for reason in check_fit(name, conc, resp, parse(a, len(conc))):
            failures.append("%s: %s" % (name, reason))
    own = module_cases()
    answers = ask([r for r, _, _ in own])
    for (_, rows, check), a in zip(own, answers):
        failures.extend(check(parse(a, rows)))
    for f in failures:
        print("MISMATCH", f)
    print("%d fits, %d mismatches" % (len(work) + len(own), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
