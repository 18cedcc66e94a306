"""The flow-head calibration against a numpy transcription on synthetic syringe strokes.

The transcription keeps the program's precision: float32 where values are narrowed (the
displayed flow, the baseline time, the syringe volume, the large-flow step), float64
elsewhere, each sum in the program's order. Counts, steps and strokes must match exactly,
factor tables to 1e-12 relative. The fit is checked against scipy.optimize.linprog (HiGHS)
solving the same least-absolute-deviation problem on the replicated points: the fit's
objective no more than 1e-9 relative above that of linprog's coefficients.

usage: test_flowhead_calibration.py <build dir>"""
import math
import subprocess
import sys

import numpy as np
from scipy import sparse
from scipy.optimize import linprog

import faults
import zipcheck
from faults import check

BINS = 1001
CALIBRATED, NO_STROKE, NO_ACCEPTED, NO_FIT = 0, 1, 2, 3
FINE_STEP = {3}
BUILT_IN = {22, 32, 33}

def f32(x):
    return float(np.float32(x))


def trunc(x):
    return int(math.trunc(x))


# ---- The transcription.

def step_for(a, slope, model):
    if a < 0.5:
        return 0.001 if model in FINE_STEP else 0.005
    if a < 5:
        return 0.005
    e = np.float32(slope * 5)
    top = np.float32(a + 1) if a > e else e
    return float(top / np.float32(1000.0))


def smoothed(u, speed):
    n = len(u)
    m = max(0, trunc(speed * 6 / 100))
    s = u.copy()
    if n - 2 * m <= 0:
        return s
    idx = np.arange(m, n - m)
    total = u[idx].copy()
    for k in range(1, m + 1):
        total = total + (u[idx - k] + u[idx + k])
    s[idx] = total / float(2 * m + 1)
    return s


class Detector:
    def __init__(self, w, pt, qt, rho):
        self.w, self.pt, self.qt, self.rho = w, pt, qt, rho
        self.state = 0  # 0 idle, 1 rising, 2 falling

    def candidate(self, s):
        if self.state == 0 and not (self.rho < 0.25) and s > self.pt:
            return 1
        if self.state == 0 and not (self.rho > 4) and s < self.qt:
            return 2
        return self.state


def calibrate(values, model, speed, baseline, volume, slope, c1, c2):
    n_points = len(values)
    lo, hi = sorted((trunc(f32(c1)), trunc(f32(c2))))
    n = hi - lo
    value = lambda i: float(values[i]) if 0 <= i < n_points else 0.0
    nb = trunc(f32(baseline) * speed)
    b = 0.0
    if nb > 0:
        first, end = max(lo, 10), min(lo + nb, n_points)
        if end > first:
            total = 0.0
            for i in range(first, end):
                total += value(i)
            b = total / (end - first)
    u = np.array([value(lo + i) - b for i in range(n)], dtype=np.float64)
    s = smoothed(u, speed)
    p = max(0.0, float(s.max())) if n else 0.0
    q = min(0.0, float(s.min())) if n else 0.0
    a = max(p, abs(q))
    w = step_for(a, slope, model)
    if q != 0:
        rho = abs(p / q)
    else:
        rho = math.inf if p != 0 else math.nan
    v_term = speed * f32(volume)
    lmin = trunc(0.25 * speed)
    s_list = [float(x) for x in s]

    # First pass.
    det = Detector(w, p / 10, q / 10, rho)
    t, total, counted, prev = 0.0, 0.0, 0, 0
    for j, sj in enumerate(s_list):
        f = trunc(sj / w)
        t += abs(f)
        cand = det.candidate(sj)
        if f <= 0 and cand == 1:
            if j - prev > lmin and t > 0:
                counted += 1
                total += v_term / t
            t, det.state, prev = 0.0, 0, j
        elif f <= 0:
            t, det.state = 0.0, 0
        else:
            det.state = cand
    f0 = total / counted if counted else 0.0

    r_table = [f0] * BINS
    if model in BUILT_IN:
        for k in range(BINS):
            x = k * w
            r_table[k] = f0 * (0.0386 + 0.0037 * x - 0.0024 * x * x) / 0.0386

    # Second pass.
    det = Detector(w, p / 10, q / 10, rho)
    h = [0.0] * BINS
    nk = [0.0] * BINS
    wk = [0.0] * BINS
    s2, prev, accepted = 0.0, 0, 0
    for j, sj in enumerate(s_list):
        f = trunc(sj / w)
        k = abs(f)
        h[k] += 1
        s2 += k * r_table[k]
        cand = det.candidate(sj)
        if f <= 0 and cand == 1:
            if j - prev > lmin:
                r = v_term / s2 if s2 != 0 else math.inf
                if 0.5 < r < 1.5:
                    accepted += 1
                    for kk in range(BINS):
                        if h[kk]:
                            nk[kk] += h[kk]
                            wk[kk] += h[kk] * r
            h = [0.0] * BINS
            s2, det.state, prev = 0.0, 0, j
        else:
            det.state = cand
        if f < 0:
            h = [0.0] * BINS
            s2, det.state = 0.0, 0
    out = {"step": w, "f0": f0, "accepted": accepted, "counts": nk}
    if accepted == 0:
        out["status"] = NO_STROKE if f0 == 0 else NO_ACCEPTED
        out["measured"] = r_table
        out["fitted"] = list(r_table)
        return out
    for k in range(1, BINS):
        if nk[k] > 0:
            r_table[k] = r_table[k] * wk[k] / nk[k]
    j_total = 0.0
    for k in range(1, BINS):
        j_total += nk[k]
    qd = max(1, int(j_total) // 10000)
    xs, ys = [], []
    for k in range(1, BINS):
        if nk[k] > 0:
            reps = max(1, trunc(nk[k] / qd))
            xs += [k * w] * reps
            ys += [r_table[k]] * reps
    out["measured"] = r_table
    out["points"] = (np.array(xs), np.array(ys))
    out["status"] = CALIBRATED if len(xs) >= 2 else NO_FIT
    return out


# ---- The program's answer.

def probe_path():
    return zipcheck.probe(sys.argv[1], "flowhead_probe")


def hexs(values):
    return " ".join(float(v).hex() for v in values)


def ask(cases):
    lines = []
    for c in cases:
        before = c.get("before", [])
        lines.append("run %d %s %d %s %d %s" % (
            c["model"], hexs([c["speed"], c["baseline"], c["volume"], c["slope"], c["c1"], c["c2"]]),
            len(before), hexs(before), len(c["values"]), hexs(c["values"])))
    done = subprocess.run([probe_path()], input="\n".join(lines) + "\n", capture_output=True, text=True,
                          check=True)
    answers = []
    for line in done.stdout.splitlines():
        words = line.split()
        status, fit_code = int(words[0]), int(words[1])
        words = words[1:]
        step, f0 = float.fromhex(words[1]), float.fromhex(words[2])
        accepted, ncoef = int(words[3]), int(words[4])
        rest = [float.fromhex(x) for x in words[5:]]
        coefs = rest[:ncoef]
        rest = rest[ncoef:]
        answers.append({"status": status, "fit_code": fit_code, "step": step, "f0": f0, "accepted": accepted, "coefficients": coefs,
                        "counts": rest[:BINS], "measured": rest[BINS:2 * BINS], "fitted": rest[2 * BINS:]})
    if len(answers) != len(cases):
        sys.exit("flowhead_probe answered %d of %d runs" % (len(answers), len(cases)))
    return answers


# ---- Synthetic strokes.

def strokes(speed, count, peak, seconds=1.0, refill_peak=None, pause=0.3, gain=lambda f: f, lead=1.0,
            peaks=None):
    """Half-sine strokes of peak flow `peak` (L/s) and refills, as the flow head shows them
    (`gain` of the true flow), after `lead` seconds of rest; float32 like displayed data."""
    out = [np.zeros(int(lead * speed))]
    for i in range(count):
        pk = peaks[i] if peaks else peak
        t = np.arange(int(seconds * speed)) / speed
        out.append(gain(pk * np.sin(math.pi * t / seconds)))
        out.append(np.zeros(int(pause * speed)))
        rp = refill_peak if refill_peak is not None else pk
        out.append(-gain(rp * np.sin(math.pi * t / seconds)))
        out.append(np.zeros(int(pause * speed)))
    return np.concatenate(out).astype(np.float32)


def syringe(peak, seconds=1.0):
    return peak * seconds * 2 / math.pi


def case(values, volume, model=0, speed=1000.0, baseline=0.5, slope=1.0, c1=None, c2=None, before=None):
    c = {"values": values, "volume": volume, "model": model, "speed": speed, "baseline": baseline,
         "slope": slope, "c1": 5.0 if c1 is None else c1, "c2": float(len(values) - 5) if c2 is None else c2}
    if before is not None:
        c["before"] = before
    return c


def bend(f):
    # A flow head that reads low at high flow: the factors rise with the bin.
    return np.sign(f) * (np.abs(f) - 0.08 * np.abs(f) ** 2)


def square_strokes(levels, speed=10.0, count=6):
    # No smoothing at 10 samples per second: each stroke holds exactly the given levels.
    out = [np.zeros(4)]
    for _ in range(count):
        out.append(np.array(levels, dtype=np.float64))
        out.append(np.zeros(3))
        out.append(-np.array(levels, dtype=np.float64))
        out.append(np.zeros(3))
    return np.concatenate(out).astype(np.float32)


def lad_objective(x, y, c):
    return float(np.sum(np.abs(y - sum(ci * x ** i for i, ci in enumerate(c)))))


def lad_optimum(x, y, degree):
    """The least sum of absolute deviations, as the objective of linprog's coefficients on the
    points. Not linprog's own figure: HiGHS lets each constraint miss by its feasibility
    tolerance (1e-7 by default), and the calibration's residuals are of that size, so its
    figure can lie below every real fit. The tolerances are set as tight as HiGHS takes.
    The calibration replicates each bin's point by its count; the same point n times weighs
    n in the sum of absolute deviations, so the problem is posed once per distinct point with
    that weight (the same optimum, a problem a bin's count smaller)."""
    points, weights = np.unique(np.column_stack([x, y]), axis=0, return_counts=True)
    px, py = points[:, 0], points[:, 1]
    m = len(px)
    p = degree + 1
    basis = sparse.csr_matrix(np.vstack([px ** i for i in range(p)]).T)
    cost = np.concatenate([np.zeros(p), weights.astype(np.float64)])
    eye = sparse.identity(m, format="csr")
    a_ub = sparse.vstack([sparse.hstack([basis, -eye]), sparse.hstack([-basis, -eye])], format="csr")
    b_ub = np.concatenate([py, -py])
    bounds = [(None, None)] * p + [(0, None)] * m
    res = linprog(cost, A_ub=a_ub, b_ub=b_ub, bounds=bounds, method="highs",
                  options={"primal_feasibility_tolerance": 1e-10, "dual_feasibility_tolerance": 1e-10})
    check(res.status == 0, "linprog: %s" % res.message)
    return lad_objective(x, y, res.x[:p])


def rel_close(a, b, tol):
    return abs(a - b) <= tol * max(1e-300, abs(b))


def table_close(mine, theirs, tol=1e-12):
    return all(abs(a - b) <= tol * max(1.0, abs(b)) for a, b in zip(mine, theirs)) and len(mine) == len(theirs)


def main():
    rng = np.random.default_rng(20261218)
    plain = strokes(1000.0, 8, 2.0, gain=bend)
    cases = {
        "bent head": case(plain, syringe(2.0)),
        "cursors reversed": case(plain, syringe(2.0), c1=float(len(plain) - 5), c2=5.0),
        "no baseline": case(plain + np.float32(0.01), syringe(2.0), baseline=0.0),
        "baseline from start": case(plain + np.float32(0.01), syringe(2.0), baseline=1.0, c1=3.0),
        "varied strokes": case(strokes(1000.0, 10, 2.0, gain=bend, peaks=list(rng.uniform(1.6, 2.4, 10))),
                               syringe(2.0)),
        "fine step": case(strokes(1000.0, 6, 0.3), syringe(0.3), model=3),
        "coarse step": case(strokes(1000.0, 6, 0.3), syringe(0.3), model=0),
        "built-in head": case(strokes(1000.0, 6, 2.0), syringe(2.0), model=22),
        "large flow slope 1": case(strokes(1000.0, 5, 8.0), syringe(8.0), slope=1.0),
        "large flow slope 2": case(strokes(1000.0, 5, 8.0), syringe(8.0), slope=2.0),
        "refills only": case(-np.abs(strokes(1000.0, 5, 2.0)), syringe(2.0), before=[1.0, 2.0]),
        "weak strokes": case(strokes(1000.0, 5, 0.4, refill_peak=2.0), syringe(0.4), before=[0.5]),
        "one stroke too large": case(strokes(1000.0, 6, 2.0, peaks=[2.0, 2.0, 2.0, 4.8, 2.0, 2.0]), syringe(2.0)),
        # The first factor is the strokes' mean: strokes ten times apart are both off by it.
        "all strokes off": case(strokes(1000.0, 2, 2.0, peaks=[1.0, 4.0]), syringe(2.0), before=[3.0]),
        "strokes too close": case(np.tile(np.array([2.0, 0.0], dtype=np.float32), 10), 0.2, speed=10.0,
                                  baseline=0.0, c1=0.0, c2=20.0),
        "three bins": case(square_strokes([1.0, 1.5, 2.0], count=1), 0.45, speed=10.0, baseline=0.0, c1=0.0,
                           c2=16.0),
        "one bin": case(square_strokes([1.0], count=1), 0.1, speed=10.0, baseline=0.0, c1=0.0, c2=12.0),
        "empty span": case(plain, syringe(2.0), c1=400.0, c2=400.0, before=[7.0]),
        "short span": case(strokes(1000.0, 1, 2.0, seconds=0.05, lead=0.01, pause=0.0), 0.05, c1=0.0, c2=110.0),
        # Below ten steps of peak flow a sample between a tenth of the peak and one step
        # starts and ends a stroke at once: it holds no volume and counts for nothing.
        "stroke of no step": case(np.array([0, 0, 0, 0, 0.0048, 0, 0, 0, 0.04, 0.03, 0.02, 0, 0, 0, 0.0048, 0,
                                            0, 0, 0.045, 0.025, 0.015, 0, 0, -0.04, 0, 0, 0], dtype=np.float32),
                                  0.01, speed=10.0, baseline=0.0, c1=0.0, c2=27.0),
    }
    names = list(cases)
    answers = ask([cases[n] for n in names])
    results = {}
    for name, got in zip(names, answers):
        c = cases[name]
        want = calibrate(c["values"], c["model"], c["speed"], c["baseline"], c["volume"], c["slope"], c["c1"],
                         c["c2"])
        results[name] = (got, want)
        check(got["status"] == want["status"], "%s: status %d, want %d" % (name, got["status"], want["status"]))
        check(got["step"] == want["step"], "%s: step %r, want %r" % (name, got["step"], want["step"]))
        check(got["accepted"] == want["accepted"], "%s: accepted %d, want %d" % (name, got["accepted"],
                                                                                  want["accepted"]))
        check(math.isfinite(got["f0"]) and rel_close(got["f0"], want["f0"], 1e-12) or got["f0"] == want["f0"],
              "%s: first factor %r, want %r" % (name, got["f0"], want["f0"]))
        check(got["counts"] == want["counts"], "%s: bin counts differ" % name)
        check(table_close(got["measured"], want["measured"]), "%s: measured table differs" % name)
        if want["status"] in (NO_STROKE, NO_ACCEPTED):
            check(table_close(got["fitted"], want["fitted"]), "%s: fitted table is not the starting one" % name)
            check(got["coefficients"] == c.get("before", []), "%s: coefficients changed without a fit" % name)
        if want["status"] == CALIBRATED:
            x, y = want["points"]
            degree = min(4, len(x) - 2)
            coefs = got["coefficients"]
            check(len(coefs) == degree + 1, "%s: %d coefficients, want %d" % (name, len(coefs), degree + 1))
            mine = lad_objective(x, y, coefs)
            best = lad_optimum(x, y, degree)
            # Both figures are objectives of real coefficients, so neither lies below the optimum:
            # the fit must not leave more than linprog's best, relative to it. Where the
            # polynomial passes through every point (optimum 0 but for rounding) only the
            # rounding of the interpolation is left.
            size = float(np.sum(np.abs(y)))
            tolerance = 1e-9 * best if best > 1e-9 * size else 1e-6 * size
            check(mine <= best + tolerance, "%s: absolute deviation %r, linprog %r" % (name, mine, best))
            fitted = [sum(ci * (k * want["step"]) ** i for i, ci in enumerate(coefs)) for k in range(BINS)]
            check(table_close(got["fitted"], fitted, 1e-12), "%s: fitted table is not the polynomial" % name)

    # What the transcription says the cases mean, so that a wrong case cannot pass unseen.
    def want(name):
        return results[name][1]
    check(want("bent head")["accepted"] == 8, "bent head: all eight strokes accepted")
    check(results["cursors reversed"][0]["measured"] == results["bent head"][0]["measured"],
          "cursors in either order give the same tables")
    check(want("fine step")["step"] == 0.001 and want("coarse step")["step"] == 0.005, "steps by model")
    check(want("large flow slope 1")["step"] > 0.0075 and want("large flow slope 2")["step"] == float(
        np.float32(10.0) / np.float32(1000.0)), "large flow: the peak's step with slope 1, the slope's with 2")
    check(want("refills only")["status"] == NO_STROKE and want("refills only")["f0"] == 0, "refills only")
    check(want("weak strokes")["status"] == NO_STROKE, "weak strokes start no stroke")
    check(want("one stroke too large")["accepted"] == 5, "the large stroke is rejected")
    check(want("all strokes off")["status"] == NO_ACCEPTED, "strokes off by four are all rejected")
    check(want("strokes too close")["accepted"] == 0, "strokes too close together are not used")
    check(want("three bins")["status"] == CALIBRATED and len(results["three bins"][0]["coefficients"]) == 2,
          "a fit over three points has two coefficients")
    check(want("one bin")["status"] == NO_FIT, "one filled bin gives no fit")
    check(want("empty span")["status"] == NO_STROKE and all(v == 0 for v in results["empty span"][0]["measured"]),
          "an empty span gives all-zero tables")
    check(want("stroke of no step")["accepted"] == 2 and math.isfinite(results["stroke of no step"][0]["f0"]),
          "a stroke of no step leaves a finite factor")
    built_in = results["built-in head"][0]
    x1 = int(round(1.0 / built_in["step"]))
    check(built_in["status"] == CALIBRATED, "built-in head calibrated")
    b_want = want("built-in head")
    check(abs(b_want["f0"] * (0.0386 + 0.0037 - 0.0024) / 0.0386 / b_want["f0"] - 1.034) < 1e-3 and x1 == 200,
          "built-in characteristic at x = 1")

    return faults.finish("%d runs" % len(names))


if __name__ == "__main__":
    sys.exit(main())
