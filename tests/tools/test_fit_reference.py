"""The curve fits against numpy.polyfit, scipy.stats.pearsonr and scipy.optimize.linprog.

Models 0, 2, 3 and 4 are least-squares lines on transformed data: their coefficients and
correlations must match numpy and scipy to 1e-10. Model 1 minimises the sum of absolute
residuals: the minimum must match linprog (HiGHS) to 1e-8, and the coefficients too where
the optimum is unique. Every sse must be that of the expression text with its "%f" numbers.
"""
import math
import random
import sys

import numpy as np
from scipy.stats import pearsonr

from faults import check, close, failures
from fitprobe_client import ask, number, numbers
from lad_reference import lad_minimum


def f6(v):
    return float("%f" % v)


def expression_sse(model, c, x, y):
    """sse of the expression text, evaluated as the parser does (same operations, same order)."""
    total = 0.0
    for a, b in zip(x, y):
        if model == 0:
            e = f6(c[1]) * a + f6(c[0])
        elif model == 2:
            e = f6(c[1]) * math.log(a) + f6(c[0])
        elif model == 3:
            e = f6(c[0]) * math.exp(f6(c[1]) * a)
        elif model == 4:
            e = f6(c[0]) * math.exp(f6(c[1]) * a) + f6(c[2])
        else:
            # c0 + (A*c1) + (A*A*c2) ...: left-associated sums of left-associated products
            e = f6(c[0])
            for k in range(1, len(c)):
                term = a
                for _ in range(k - 1):
                    term = term * a
                e = e + term * f6(c[k])
        total += (e - b) ** 2
    return total


def least_squares_cases(rng):
    cases = []
    for _ in range(40):
        m = rng.randint(3, 60)
        x = np.array(sorted(rng.uniform(0.1, 20) for _ in range(m)))
        noise = np.array([rng.gauss(0, 0.05) for _ in range(m)])
        cases.append((0, x, 1.5 - 0.75 * x + noise))
        cases.append((2, x, 0.3 + 2.0 * np.log(x) + noise))
        cases.append((3, x, 2.0 * np.exp(0.1 * x) * np.exp(noise)))
        cases.append((4, x, 3.0 * np.exp(-0.2 * x) + 1.0 + noise * 0.1))
    return cases


def check_least_squares(rng):
    cases = least_squares_cases(rng)
    answers = ask(["fit %d 0 %d %s %s" % (model, len(x), numbers(x), numbers(y)) for model, x, y in cases])
    for (model, x, y), a in zip(cases, answers):
        code, r, sse, count = int(a[0]), number(a[1]), number(a[2]), int(a[3])
        c = [number(w) for w in a[4:4 + count]]
        if model == 4:
            ends = (y[0] + y[-1]) / 2
            constant = (np.sum(y * y) - np.sum(y) * ends) / (np.sum(y) - len(y) * ends)
            if np.any(y - constant <= 0):
                check(code == 3, "model 4 outside its domain gives 3, got %d" % code)
                continue
            u, v = x, np.log(y - constant)
        else:
            u = np.log(x) if model == 2 else x
            v = np.log(y) if model == 3 else y
        slope, intercept = np.polyfit(u, v, 1)
        r_ref = pearsonr(u, v)[0]
        check(code == 0, "model %d code %d" % (model, code))
        if model in (0, 2):
            expected = [intercept, slope]
        else:
            expected = [math.exp(intercept), slope] + ([constant] if model == 4 else [])
        check(count == len(expected), "model %d gives %d coefficients" % (model, count))
        for k, (got, ref) in enumerate(zip(c, expected)):
            check(close(got, ref, 1e-10), "model %d coefficient %d: %r, reference %r" % (model, k, got, ref))
        check(close(r, r_ref, 1e-10), "model %d r %r, pearsonr %r" % (model, r, r_ref))
        ref_sse = expression_sse(model, c, x, y)
        check(close(sse, ref_sse, 1e-10), "model %d sse %r, expression gives %r" % (model, sse, ref_sse))


def is_unique_optimum(x, y, c):
    """True when c interpolates exactly p points and the optimality multipliers of those
    points lie strictly inside (-1, 1): then no other coefficients reach the minimum."""
    p = len(c)
    design = np.vander(x, p, increasing=True)
    residual = y - design @ np.asarray(c)
    order = np.argsort(np.abs(residual))
    on, off = order[:p], order[p:]
    scale = max(1.0, float(np.max(np.abs(y))))
    if np.max(np.abs(residual[on])) > 1e-9 * scale or np.min(np.abs(residual[off])) < 1e-6 * scale:
        return False
    pull = design[off].T @ np.sign(residual[off])
    multipliers = np.linalg.solve(design[on].T, -pull)
    return bool(np.max(np.abs(multipliers)) < 1 - 1e-6)


def check_least_absolute_deviations(rng):
    cases = []
    for _ in range(60):
        d = rng.randint(0, 4)
        m = rng.randint(d + 2, 40)
        x = np.array([rng.uniform(-3, 3) for _ in range(m)])
        y = np.polyval([rng.uniform(-2, 2) for _ in range(d + 1)], x) + np.array(
            [rng.choice([rng.gauss(0, 0.5), rng.gauss(0, 20)]) for _ in range(m)])
        cases.append((d, x, y))
    lad = ask(["lad %d %d %s %s" % (d, len(x), numbers(x), numbers(y)) for d, x, y in cases])
    fit = ask(["fit 1 %d %d %s %s" % (d, len(x), numbers(x), numbers(y)) for d, x, y in cases])
    unique = 0
    for (d, x, y), a, b in zip(cases, lad, fit):
        minimum, reference = lad_minimum(x, y, d)
        code, deviation = int(a[0]), number(a[1])
        c = [number(w) for w in a[2:]]
        check(code == 0, "lad degree %d code %d" % (d, code))
        check(close(deviation, minimum, 1e-8), "lad degree %d deviation %r, linprog %r" % (d, deviation, minimum))
        own = float(np.sum(np.abs(y - np.vander(x, d + 1, increasing=True) @ np.array(c))))
        check(close(own, minimum, 1e-8), "lad degree %d coefficients give %r, linprog %r" % (d, own, minimum))
        fit_code, fit_sse, count = int(b[0]), number(b[2]), int(b[3])
        fc = [number(w) for w in b[4:4 + count]]
        check(fit_code == 0 and count == d + 1, "fit 1 degree %d: code %d, %d coefficients" % (d, fit_code, count))
        if is_unique_optimum(x, y, c):
            unique += 1
            for k, ref in enumerate(reference):
                check(close(c[k], ref, 1e-8), "lad degree %d coefficient %d: %r, linprog %r" % (d, k, c[k], ref))
                check(close(fc[k], ref, 1e-8), "fit 1 degree %d coefficient %d: %r, linprog %r" % (d, k, fc[k], ref))
        check(close(fit_sse, expression_sse(1, fc, x, y), 1e-10), "fit 1 degree %d sse" % d)
    print("%d least-absolute-deviation cases, %d with a unique optimum" % (len(cases), unique))
    check(unique >= 20, "too few cases with a unique optimum to compare coefficients")


def main():
    rng = random.Random(7)
    check_least_squares(rng)
    check_least_absolute_deviations(rng)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
