"""The error function and the cubic spline against math.erf and scipy's CubicSpline."""
import math
import sys

import numpy as np
from scipy.interpolate import CubicSpline

from zvoprobe import Checks, counted, numbers, run

build = sys.argv[1]
check = Checks()
f32 = np.float32

grid = np.linspace(-5.0, 5.0, 2001)
got = run(build, ["erf " + counted(grid)])[0]
check.near("erf", got, [math.erf(v) for v in grid], 1.5e-7)

rng = np.random.default_rng(5)
x = np.cumsum(rng.uniform(0.2, 1.0, 12)).astype(f32).astype(float)
y = np.sin(x).astype(f32).astype(float)
points = np.linspace(x[0], x[-1], 101).astype(f32).astype(float)
for name, yp1, ypn, bc in [("natural", 1e30, 1e30, "natural"),
                           ("clamped", 0.5, -0.25, ((1, 0.5), (1, -0.25))),
                           ("left natural", 1e30, 2.0, ((2, 0.0), (1, 2.0)))]:
    reference = CubicSpline(x, y, bc_type=bc)
    got = run(build, ["spline %d %r %r %s %s %s" % (len(x), yp1, ypn, numbers(x), numbers(y), counted(points))])[0]
    check.near("%s second derivatives" % name, got[:len(x)], reference(x, 2), 1e-5)
    check.near("%s values" % name, got[len(x):], reference(points), 1e-5)
check.finish()
