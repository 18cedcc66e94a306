"""The multi-point calibration fits against scipy: scipy.stats.linregress for the linear,
logarithmic and exponential forms on the single-precision values the table stores, the
exponential form with a constant by its estimate of the constant, and scipy.optimize.linprog
for the least-absolute-deviation polynomial, whose coefficients must also be those of the
curve fits' own polynomial. Every equation text must give back the fitted values and the sum
of squared errors the fit reports."""
import math
import random

import numpy as np
from scipy.stats import linregress

from faults import check, close, failures
from fitprobe_client import ask, number, numbers
from lad_reference import lad_minimum

f32 = np.float32


def cells(values):
    # Texts that read back as the single-precision values, so that the table's doubles and
    # its stored singles agree.
    return " ".join(repr(float(f32(v))) for v in values)


def evaluate(text, a):
    return eval(text, {"__builtins__": {}}, {"A": a, "log": math.log, "exp": math.exp})


def estimated_constant(y):
    h = f32(y[0]) + f32(y[-1])
    return (np.sum(y * y) - 0.5 * float(h) * np.sum(y)) / (np.sum(y) - float(f32(0.5) * f32(len(y)) * h))


def reference(form, x, y):
    """Coefficients the form must find (as the equation evaluates them) and R."""
    if form == 0:
        fit = linregress(x, y)
        return (lambda a: fit.slope * a + fit.intercept), fit.rvalue
    if form == 2:
        fit = linregress(np.log(x).astype(f32).astype(float), y)
        return (lambda a: fit.slope * math.log(a) + fit.intercept), fit.rvalue
    if form == 3:
        fit = linregress(x, np.log(y).astype(f32).astype(float))
        p = math.exp(fit.intercept)
        return (lambda a: p * math.exp(fit.slope * a)), fit.rvalue
    c = estimated_constant(y)
    fit = linregress(x, np.log(y - c))
    p = math.exp(fit.intercept)
    return (lambda a: p * math.exp(fit.slope * a) + c), fit.rvalue


rng = random.Random(11)
cases = []
for _ in range(25):
    m = rng.randint(3, 30)
    x = np.array(sorted(rng.uniform(0.1, 20) for _ in range(m))).astype(f32).astype(float)
    noise = np.array([rng.gauss(0, 0.05) for _ in range(m)])
    cases.append((0, 2, x, 1.5 - 0.75 * x + noise))
    cases.append((2, 2, x, 0.3 + 2.0 * np.log(x) + noise))
    cases.append((3, 2, x, 2.0 * np.exp(0.1 * x) * np.exp(noise)))
    cases.append((4, 2, x, 3.0 * np.exp(-0.2 * x) + 1.0 + noise * 0.01))
    d = rng.randint(1, 4)
    xs = np.array([rng.uniform(-3, 3) for _ in range(m + d)]).astype(f32).astype(float)
    ys = np.polyval([rng.uniform(-2, 2) for _ in range(d + 1)], xs) + np.array(
        [rng.choice([rng.gauss(0, 0.5), rng.gauss(0, 20)]) for _ in range(m + d)])
    cases.append((1, d, xs, ys))
cases = [(form, order, x, np.asarray(y).astype(f32).astype(float)) for form, order, x, y in cases]

requests = ["mpcal %d %d %d %s %s" % (form, order, len(x), cells(x), cells(y)) for form, order, x, y in cases]
polynomials = [(x, y, order) for form, order, x, y in cases if form == 1]
lad_answers = ask(["lad %d %d %s %s" % (d, len(x), numbers(x), numbers(y)) for x, y, d in polynomials])
answers = ask(requests)
lad_iter = iter(lad_answers)
stopped = 0
for (form, order, x, y), a in zip(cases, answers):
    what = "form %d, %d rows" % (form, len(x))
    outcome, r_shown, order_set = int(a[0]), int(a[1]), int(a[2])
    r, sse, count = number(a[3]), number(a[4]), int(a[5])
    fitted = np.array([number(w) for w in a[6:6 + count]])
    text = a[6 + count]
    if form == 4 and np.any(y - estimated_constant(y) <= 0):
        # Rows at or below the estimated constant have no logarithm: the fit stops.
        check(outcome == 1, "%s: outcome %d with rows below the constant" % (what, outcome))
        stopped += 1
        continue
    check(outcome == 3, "%s: outcome %d" % (what, outcome))
    check(order_set == -1, "%s: order cut to %d" % (what, order_set))
    # The text gives back the fitted values (single precision) and the sum of squares.
    mine = np.array([float(f32(evaluate(text, v))) for v in x])
    check(np.array_equal(mine, fitted), "%s: the equation text gives other fitted values" % what)
    check(close(sse, float(np.sum((y - mine) ** 2)), 1e-12), "%s: sse %r" % (what, sse))
    if form == 1:
        check(r_shown == 0, "%s: R shown" % what)
        minimum, _ = lad_minimum(x, y, order)
        deviation = float(np.sum(np.abs(y - np.array([evaluate(text, v) for v in x]))))
        check(close(deviation, minimum, 1e-8), "%s: deviation %r, linprog %r" % (what, deviation, minimum))
        lad = next(lad_iter)
        coefficients = [number(w) for w in lad[2:2 + order + 1]]
        for v in x:
            own = sum(c * v ** k for k, c in enumerate(coefficients))
            check(close(evaluate(text, v), own, 1e-12), "%s: not the curve fits' polynomial" % what)
        continue
    check(r_shown == 1, "%s: R hidden" % what)
    curve, r_ref = reference(form, x, y)
    check(close(r, r_ref, 1e-9), "%s: R %r, linregress %r" % (what, r, r_ref))
    for v in x:
        check(close(evaluate(text, v), curve(v), 1e-9), "%s: curve at %r" % (what, v))

print("form 4 stopped below its constant in", stopped, "of 25 sets")
if failures:
    print("%d failures" % len(failures))
    raise SystemExit(1)
