"""The pressure-volume loop module's relations and areas (tests/tools/pvloop_probe) against
outside references: numpy.polyfit for the linear ESPVR (with V0) and the log-linear
exponential EDPVR, scipy.optimize.linprog for the least-absolute-deviation parabola,
scipy.optimize.curve_fit(method='lm') for a exp(b V) + c, a numpy transcription of the
crossing-volume search and the trapezoid rule with its possible 101st strip, and E(t) as
numpy.polyfit's slope across the loops at every step, on a hand table and on the shared
synthetic occlusion run, whose Emax and V0 are known. The relations come back through the
expressions the module writes (six decimals), read at V = 0, 1, 2."""
import sys

import numpy as np
from scipy.optimize import curve_fit, linprog

from pvloop_reference import (EA, EDPVR_A, EDPVR_B, EDV0, EDV_STEP, EMAX, PERIOD, P_RANGE, RATE, V0, V_RANGE, fraction,
                              occlusion_run, series_text)
from zvoprobe import Checks, counted, run

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(167)

LINEAR, QUADRATIC = 0, 1
EXPONENTIAL, EXPONENTIAL_CONSTANT = 0, 1
ENERGY = 0.000133


def relations(espvr_fit, edpvr_fit, esp, esv, edp, edv, min_pmin=0.0):
    command = "relations %d %d %r %s %s %s %s" % (espvr_fit, edpvr_fit, min_pmin, counted(esp), counted(esv),
                                                 counted(edp), counted(edv))
    got = run(build, [command], "pvloop_probe")[0]
    return {"new_espvr": got[0] == 1, "new_edpvr": got[1] == 1, "v0": got[2], "lm": got[3:6],
            "espvr": got[6:9], "edpvr": got[9:12]}


def parabola(at):
    """a, b, c of a V^2 + b V + c from its values at 0, 1, 2."""
    c = at[0]
    a = (at[2] - 2 * at[1] + at[0]) / 2
    return a, at[1] - at[0] - a, c


def least_absolute_parabola(v, p):
    """The parabola with the least sum of absolute deviations, as a linear programme over
    a, b, c and one bound per point."""
    m = len(v)
    design = np.column_stack([v * v, v, np.ones(m)])
    cost = np.concatenate([np.zeros(3), np.ones(m)])
    upper = np.block([[design, -np.eye(m)], [-design, -np.eye(m)]])
    bound = np.concatenate([p, -p])
    result = linprog(cost, A_ub=upper, b_ub=bound, bounds=[(None, None)] * 3 + [(0, None)] * m, method="highs")
    return result.x[:3], result.fun


# ---- An occlusion run's end points: ESPVR 2.5 (V - 10), EDPVR 0.6 exp(0.03 V), with noise.
edv = np.linspace(120.0, 96.0, 9) + 0.2 * rng.standard_normal(9)
esv = (2.0 * edv + 2.5 * 10.0) / 4.5 + 0.2 * rng.standard_normal(9)
esp = 2.5 * (esv - 10.0) + 0.5 * rng.standard_normal(9)
edp = 0.6 * np.exp(0.03 * edv) * (1 + 0.02 * rng.standard_normal(9))

got = relations(LINEAR, EXPONENTIAL, esp, esv, edp, edv)
slope, intercept = np.polyfit(esv, esp, 1)
check.true("linear: both relations", got["new_espvr"] and got["new_edpvr"])
check.near("linear ESPVR intercept", got["espvr"][0], intercept, 1e-6)
check.near("linear ESPVR slope", got["espvr"][1] - got["espvr"][0], slope, 2e-6)
check.near("linear V0", got["v0"], -intercept / slope, 1e-9, relative=True)
b, log_a = np.polyfit(edv, np.log(edp), 1)
check.near("exponential EDPVR amplitude", got["edpvr"][0], np.exp(log_a), 1e-6)
check.near("exponential EDPVR stiffness", np.log(got["edpvr"][1] / got["edpvr"][0]), b, 2e-6)

# ---- The least-absolute-deviation parabola, on small volumes so that six decimals hold it.
v = np.array([1.0, 1.5, 2.2, 2.9, 3.5, 4.1, 4.8])
p = 0.8 * v * v + 1.5 * v - 2.0 + 0.1 * rng.standard_normal(len(v))
got = relations(QUADRATIC, EXPONENTIAL, p, v, edp[:7], edv[:7])
check.true("quadratic: a relation", got["new_espvr"])
a, b, c = parabola(got["espvr"])
reference, least = least_absolute_parabola(v, p)
deviation = np.sum(np.abs(p - (a * v * v + b * v + c)))
check.near("quadratic: the least absolute deviation", deviation, least, 1e-5 + 1e-6 * least)
roots = np.roots([a, b, c])
real = np.sort(roots[np.isreal(roots)].real)
if len(real):
    check.near("quadratic V0: the smaller root", got["v0"], real[0], 1e-4)
got = relations(QUADRATIC, EXPONENTIAL, p[:3], v[:3], edp[:3], edv[:3])
check.true("quadratic through three loops: no ESPVR", not got["new_espvr"])
got = relations(LINEAR, EXPONENTIAL, esp[:2], esv[:2], edp[:2], edv[:2])
check.true("linear through two loops: both relations", got["new_espvr"] and got["new_edpvr"])

# ---- a exp(b V) + c by Levenberg-Marquardt from 1, 1, 0.
ved = np.linspace(0.5, 3.0, 10)
ped = 2.0 * np.exp(0.8 * ved) + 1.0 + 0.02 * rng.standard_normal(len(ved))
got = relations(LINEAR, EXPONENTIAL_CONSTANT, esp, esv[:9], ped[:9], ved[:9])
model = lambda x, pa, pb, pc: pa * np.exp(pb * x) + pc  # noqa: E731
fitted, _ = curve_fit(model, ved[:9], ped[:9], p0=(1.0, 1.0, 0.0), method="lm")
check.true("constant exponential: a relation", got["new_edpvr"])
check.near("constant exponential parameters", got["lm"], fitted, 1e-4, relative=True)
check.near("constant exponential expression", got["edpvr"], model(np.arange(3.0), *got["lm"]), 1e-5)

# ---- No relation where no loop can enter the sums: one end-systolic volume for all.
got = relations(LINEAR, EXPONENTIAL, esp, np.full(9, 40.0), edp, edv)
check.true("equal ESVs: no ESPVR", not got["new_espvr"])
check.true("equal ESVs: every number finite", np.isfinite(got["v0"]))


# ---- The areas.
def trapezoid(f, start, stop):
    area = 0.0
    if not stop > start:
        return area
    h = (stop - start) / 100.0
    y0 = f(start)
    x = start
    while True:
        x += h
        y = f(x)
        if y > 0.0:
            area += (y0 + y) * 0.5 * h
        y0 = y
        if not x < stop:
            return area


def crossing_volume(es, ed, esp, esv):
    crossing, best = 0.0, esp
    for g in range(1, 1000):
        x = esv * g / 1000.0
        d = abs(es(x) - ed(x))
        if d < best:
            crossing, best = x, d
    return crossing


for case in range(12):
    slope = rng.uniform(1.0, 4.0)
    intercept = rng.uniform(-40.0, 5.0)
    amplitude = rng.uniform(0.3, 2.0)
    stiffness = rng.uniform(0.01, 0.05)
    esv_k = rng.uniform(30.0, 60.0)
    esp_k = slope * esv_k + intercept + rng.uniform(-5, 5)
    edv_k = esv_k + rng.uniform(20.0, 50.0)
    ejection = rng.uniform(2000.0, 5000.0)
    loop = rng.uniform(500.0, 3000.0)
    got = run(build, ["area %r %r %r %r %r %r %r %r %r" % (slope, intercept, amplitude, stiffness, esp_k, esv_k,
                                                          edv_k, ejection, loop)], "pvloop_probe")[0]
    es = lambda x: slope * x + intercept  # noqa: E731
    ed = lambda x: amplitude * np.exp(stiffness * x)  # noqa: E731
    crossing = crossing_volume(es, ed, esp_k, esv_k)
    under_es = trapezoid(es, crossing, esv_k)
    under_ed = trapezoid(ed, crossing, edv_k)
    pva = under_es + ejection - under_ed
    what = "area case %d" % case
    check.near(what + " crossing", got[0], crossing, 1e-9 * max(esv_k, 1.0))
    check.near(what + " ESPVR area", got[1], under_es, 1e-9 * max(abs(under_es), 1.0))
    check.near(what + " EDPVR area", got[2], under_ed, 1e-9 * max(abs(under_ed), 1.0))
    check.near(what + " PVA", got[3], pva * ENERGY, 1e-12 + 1e-9 * abs(pva * ENERGY))
    check.near(what + " PE", got[4], (pva - loop) * ENERGY, 1e-12 + 1e-9 * abs(pva * ENERGY))
    check.near(what + " efficiency", got[5], loop * 100.0 / pva if pva > 0 else -1.0, 1e-9 * 100)
    check.near(what + " stroke work", got[6], loop * ENERGY, 1e-15)



# ---- E(t).
def elastance(rate, v0, pressure, volume, heart_rate, ed):
    command = "elastance %r %r %s %s %r %s" % (rate, v0, counted(pressure), counted(volume), heart_rate, counted(ed))
    got = run(build, [command], "pvloop_probe")[0]
    k = int(got[3])
    return int(got[0]), got[1], int(got[2]), got[4:4 + k], got[4 + k:4 + 2 * k].astype(int)


def expected_elastance(v0, pressure, volume, ed, steps):
    values, kept = [], []
    for t in range(steps + 1):
        at = [int(e) + t for e in ed if 0 <= int(e) + t < len(pressure)]
        x = volume[at].astype(float) - v0
        if len(at) < 2 or np.ptp(x) == 0:
            continue
        values.append(np.polyfit(x, pressure[at].astype(float), 1)[0])
        kept.append(t)
    return np.array(values), np.array(kept, dtype=int)


# A hand table: four loops 300 points apart at r = 1000 and HR0 300, 201 steps.
p_table = rng.uniform(5.0, 120.0, 1200).astype(np.float32)
v_table = rng.uniform(20.0, 80.0, 1200).astype(np.float32)
ed_table = [0, 300, 600, 900]
steps, emax, emax_step, values, kept = elastance(1000.0, 3.0, p_table, v_table, 300.0, ed_table)
check.true("hand table: 201 steps, T %d" % steps, steps == 200 and len(kept) == 201)
reference, reference_steps = expected_elastance(3.0, p_table, v_table, ed_table, 200)
check.true("hand table: the steps", np.array_equal(kept, reference_steps))
if len(values) == len(reference):
    check.near("hand table: E(t)", values, reference, 1e-9, relative=True)
    check.near("hand table: Emax", emax, max(0.0, reference.max()), 1e-9, relative=True)
# A heart rate of 0 gives no step.
steps, emax, emax_step, values, kept = elastance(1000.0, 0.0, p_table, v_table, 0.0, ed_table)
check.true("heart rate 0: no step", steps < 0 and len(values) == 0 and emax == 0.0 and emax_step == 0)

# The synthetic occlusion run's loops, end-diastole at the R wave, with the model's V0.
pressure, volume, ecg = occlusion_run(np.random.default_rng(152))
ps, vs = fraction(pressure, *P_RANGE), fraction(volume, *V_RANGE)
ranges = "%r %r %r %r %r" % (RATE, P_RANGE[0], P_RANGE[1], V_RANGE[0], V_RANGE[1])
got = run(build, ["loops %s 0 %d 5 0 0 0 1 4 %s" % (ranges, len(pressure),
                                                    series_text(pressure, ps, volume, vs, ecg))], "pvloop_probe")[0]
k = int(got[2])
# The first loop is the stub before the first split (its heart rate would cut T to a few
# steps): the loops from the second on, as cursors on the first split would give.
rows = got[4 + k:].reshape(-1, 43)[1:]
ed_run = rows[:, 34]
steps, emax, emax_step, values, kept = elastance(RATE, V0, pressure, volume, rows[0, 2], ed_run)
reference, reference_steps = expected_elastance(V0, pressure, volume, ed_run, steps)
check.true("occlusion run: the steps", np.array_equal(kept, reference_steps))
if len(values) == len(reference):
    check.near("occlusion run: E(t)", values, reference, 1e-9, relative=True)
check.near("occlusion run: Emax %r" % emax, emax, EMAX, 0.05 * EMAX)
# The model's full activation lasts from 0.4 of the beat; end-diastole is at 0.01.
peak = (0.4 - 0.01) * PERIOD
check.near("occlusion run: Emax at step %d" % emax_step, emax_step, peak, 0.05 * peak)

# Each loop's values against the model's own beat: the end-diastolic volume falls by a step
# a beat, the end-systolic volume is where the ESPVR meets the arterial elastance, the
# end-systolic pressure lies on the ESPVR and the end-diastolic one on the EDPVR. (The loops'
# heart rates are the cross-module rate comparison's to hold.)
worst = {}
for row in rows:
    beat = (int(row[34]) + 100) // PERIOD
    edv = EDV0 - EDV_STEP * beat
    esv = (EA * edv + EMAX * V0) / (EA + EMAX)
    truth = {"ESP": (3, EMAX * (esv - V0)),
             "EDP": (4, EDPVR_A * (np.exp(EDPVR_B * (edv - V0)) - 1)), "ESV": (11, esv), "EDV": (12, edv),
             "stroke volume": (13, edv - esv)}
    for name, (column, value) in truth.items():
        error = abs(row[column] - value) / abs(value)
        worst[name] = max(worst.get(name, 0.0), error)
        check.true("occlusion run beat %d: %s %.4g, the model's %.4g" % (beat, name, row[column], value),
                   error <= 0.02)
print("occlusion run, %d loops: largest errors %s; Emax %.4f (model %g)" % (
    len(rows), ", ".join("%s %.2f %%" % (k, 100 * v) for k, v in worst.items()), emax, EMAX))

check.finish()
