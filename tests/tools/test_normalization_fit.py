"""The vessel normalization fit against numpy: synthetic points on T = a exp(b IC), with and
without noise, fitted by numpy.polyfit of ln T on IC, and the target-pressure sweep, IC100,
IC1 and the micrometer setting recomputed from the fitted curve."""
import math
import random

import numpy as np

from faults import check, close, failures
from fitprobe_client import ask, number, numbers

f32 = np.float32
WIRE = 5.14159


def expected(xs, fs, d, length, pressure, ratio):
    """The fit as a user of numpy would compute it from the same single-precision inputs."""
    ic = [float(f32(2) * (f32(x) - f32(xs[0]))) + d * WIRE for x in xs[1:]]
    t = [float(f32(f) - f32(fs[0])) / (2 * length) for f in fs[1:]]
    b, ln_a = np.polyfit(np.array(ic), np.log(np.array(t, dtype=np.float32)), 1)
    a = math.exp(ln_a)
    a6, b6 = float("%f" % a), float("%f" % b)
    xmin, xmax = 0.95 * min(ic), 1.05 * max(ic)
    xs_sweep = np.arange(math.trunc(xmin), xmax, 1.0)
    diff = np.abs(pressure * xs_sweep / 6283 - a6 * np.exp(b6 * xs_sweep))
    ic100 = float(xs_sweep[int(np.argmin(diff))])
    return a, b, ic100, len(xs_sweep)


def run_case(name, xs, fs, d=40, length=2.0, pressure=13.3, ratio=90):
    n = len(xs)
    request = "normfit %d %s %s %d %d %s %s" % (d, float(length).hex(), float(pressure).hex(), ratio, n,
                                                 numbers(xs), numbers(fs))
    [words] = ask([request])
    check(words[0] == "0", "%s: outcome %s" % (name, words[0]))
    if words[0] != "0":
        return
    a, b, ic100 = number(words[1]), number(words[2]), number(words[3])
    ic1, m = int(words[4]), int(words[5])
    points = int(words[8])
    ea, eb, eic100, epoints = expected(xs, fs, d, length, pressure, ratio)
    check(close(a, ea, 1e-4), "%s: a %r, numpy %r" % (name, a, ea))
    check(close(b, eb, 1e-4), "%s: b %r, numpy %r" % (name, b, eb))
    check(abs(ic100 - eic100) <= 1, "%s: IC100 %r, numpy %r" % (name, ic100, eic100))
    check(points == epoints, "%s: %d sweep points, numpy %d" % (name, points, epoints))
    check(ic1 == math.trunc(ratio / 100 * ic100), "%s: IC1 %d of IC100 %r" % (name, ic1, ic100))
    em = math.trunc(xs[0] + (ratio / 100 * ic100 - d * WIRE) * 0.5)
    check(m == em, "%s: M %d, expected %d" % (name, m, em))
    print("%s: a %.6g (numpy %.6g) b %.6g (numpy %.6g) IC100 %g (numpy %g) IC1 %d M %d"
          % (name, a, ea, b, eb, ic100, eic100, ic1, m))


def synthetic(a, b, readings, d, length, noise, rng):
    ic = [2 * (x - readings[0]) + d * WIRE for x in readings]
    base = 0.5
    forces = [base]
    for c in ic[1:]:
        tension = a * math.exp(b * c) * (1 + rng.gauss(0, noise))
        forces.append(base + 2 * length * tension)
    return readings, forces


def main():
    rng = random.Random(146)
    readings = [500 + 40 * k for k in range(11)]
    for noise in (0.0, 0.05):
        xs, fs = synthetic(0.02, 0.0045, readings, 40, 2.0, noise, rng)
        run_case("noise %.2f" % noise, xs, fs)
    xs, fs = synthetic(0.5, 0.0021, [100 + 25 * k for k in range(50)], 25, 1.6, 0.02, rng)
    run_case("50 points", xs, fs, d=25, length=1.6, pressure=13.3, ratio=90)
    run_case("three rows", [100, 150, 200], [1, 2, 4])
    if failures:
        raise SystemExit("%d failures" % len(failures))
    print("all normalization fits agree with numpy")


main()
