"""The least-absolute-deviation fit of a polynomial by linear programming (scipy's HiGHS),
the reference the checks of the program's fits hold them to."""
import numpy as np
from scipy.optimize import linprog


def lad_minimum(x, y, d):
    """The least sum of |residuals| of a polynomial of degree d through the points, and the
    coefficients (lowest power first) of one polynomial that reaches it."""
    m, p = len(x), d + 1
    design = np.vander(x, p, increasing=True)
    cost = np.r_[np.zeros(p), np.ones(2 * m)]
    equal = np.hstack([design, np.eye(m), -np.eye(m)])
    bounds = [(None, None)] * p + [(0, None)] * (2 * m)
    best = linprog(cost, A_eq=equal, b_eq=y, bounds=bounds, method="highs")
    assert best.status == 0
    return best.fun, best.x[:p]
