"""Channel math and multi-point calibration channels online and offline against python3:
a table of expressions over every letter and T, the grouping the parser gives written out
with parentheses; evaluation errors, text that does not compile, the exact "A" copy, T in
single precision offline, extra parameters that name no channel and shorter sources."""
import math
import sys

import numpy as np

from computeprobe import Block, run
from zvoprobe import Checks

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(6222)
f32 = np.float32
MULTIPOINT, MATH = 5, 6
CODE_PARSING_FUNCTION = 36


class EvaluationError(Exception):
    pass


def div(a, b):
    if b == 0:
        raise EvaluationError()
    return a / b


def sqrt(x):
    if x < 0:
        raise EvaluationError()
    return math.sqrt(x) if x == x else x


def log(x):
    if x <= 0:
        raise EvaluationError()
    return math.log(x) if x == x else x


def asin(x):
    if x < -1 or x > 1:
        raise EvaluationError()
    return math.asin(x) if x == x else x


def acos(x):
    if x < -1 or x > 1:
        raise EvaluationError()
    return math.acos(x) if x == x else x


def power(a, b):
    if a == 0 and b < 0:
        return math.inf
    try:
        return math.pow(a, b)
    except ValueError:
        return math.nan
    except OverflowError:
        return math.inf


NAMES = {"div": div, "sqrt": sqrt, "log": log, "asin": asin, "acos": acos, "pow": power, "abs": abs,
         "exp": math.exp, "sin": math.sin, "cos": math.cos, "tan": math.tan, "atan": math.atan,
         "sinh": math.sinh, "cosh": math.cosh, "tanh": math.tanh, "floor": math.floor, "ceil": math.ceil}

# (expression, python with the parser's grouping). Every binary operator groups to the left
# and the precedence from lowest to highest is + - * / ^, so A*B/C is A*(B/C) and A-B+C is
# (A-B)+C; unary minus binds tighter than ^.
EXPRESSIONS = [
    ("A", "A"),
    ("A+B*C-D", "A+((B*C)-D)"),
    ("A-B-C", "(A-B)-C"),
    ("A-B+C", "(A-B)+C"),
    ("A*B/C", "A*div(B,C)"),
    ("A/B*C", "div(A,B)*C"),
    ("A/B/C", "div(div(A,B),C)"),
    ("E*F-G/H", "(E*F)-div(G,H)"),
    ("2^A^2", "pow(pow(2,A),2)"),
    ("-A^2", "pow(-A,2)"),
    ("A^-2", "pow(A,-2)"),
    ("H*T + G", "(H*T)+G"),
    ("-(A+B) * 3", "-(A+B)*3"),
    ("sqrt(B)", "sqrt(B)"),
    ("log(C) + 1", "log(C)+1"),
    ("asin(D)", "asin(D)"),
    ("acos(E)*F", "acos(E)*F"),
    ("1/(A-B)", "div(1,A-B)"),
    ("abs(E)+exp(F/4)", "abs(E)+exp(div(F,4))"),
    ("sin(G)+cos(H)*tan(A/3)", "sin(G)+(cos(H)*tan(div(A,3)))"),
    ("atan(B)-sinh(C/2)+cosh(D/2)*tanh(E)", "(atan(B)-sinh(div(C,2)))+(cosh(div(D,2))*tanh(E))"),
    ("floor(A*3) - ceil(B*3)", "floor(A*3)-ceil(B*3)"),
    ("(T - 0.001) * 1e9", "(T-0.001)*1e9"),
    (" A * 1e-3 * 1000 ", "(A*0.001)*1000"),
]


def evaluate(python, values):
    try:
        return eval(python, {"__builtins__": {}}, dict(NAMES, **values))
    except EvaluationError:
        return 0.0


def reference(python, series, n, fs, single_precision_time, letters="ABCDEFGH"):
    out = np.zeros(n)
    for i in range(n):
        values = {letter: float(series[k][i]) for k, letter in enumerate(letters)}
        t = i / fs
        values["T"] = float(f32(t)) if single_precision_time else t
        out[i] = evaluate(python, values)
    return out.astype(f32)


def compare(what, got, expected):
    got = np.asarray(got, dtype=float)
    expected = np.asarray(expected, dtype=float)
    if got.shape != expected.shape:
        check.true("%s: %d values, expected %d" % (what, got.size, expected.size), False)
        return
    both_nan = np.isnan(got) & np.isnan(expected)
    error = np.where(both_nan, 0.0, np.abs(got - expected))
    limit = 4e-7 * np.maximum(1.0, np.abs(expected))
    bad = ~(error <= limit)
    if np.any(bad):
        i = int(np.argmax(bad))
        check.true("%s: sample %d is %r, expected %r" % (what, i, got[i], expected[i]), False)


# Sources 0 to 7 behind A to H (E to H through the extra parameters 4 to 7): random series
# with exact zeros and equalities where the expressions divide, values outside -1..1 for the
# arcsine and arccosine, negative values for the square root and logarithm.
n, fs = 600, 1000.0
series = [rng.uniform(-2, 2, n).astype(f32) for _ in range(8)]
series[1][::7] = series[0][::7]
series[2][::11] = 0
series[2][5::13] = series[0][5::13]
series[7][::17] = 0
block = Block(fs)
for k in range(8):
    block.source(k, series[k])
for text, _ in EXPRESSIONS:
    block.channel(MATH, 0, (0, 0, 0, 0), (0, 1, 2, 3), extra=[4, 5, 6, 7], expression=text)
online, offline, codes = run(build, block)
for k, (text, python) in enumerate(EXPRESSIONS):
    compare("online " + text, online[k], reference(python, series, n, fs, False))
    compare("offline " + text, offline[k], reference(python, series, n, fs, True))
    check.true("offline %s code %d" % (text, codes[k]), codes[k] == 0)

# T: 0 at the first sample; offline rounded to single precision (sample 1 at 1000/s gives
# 0.0010000000474974513), online not.
k = [e[0] for e in EXPRESSIONS].index("(T - 0.001) * 1e9")
check.true("online T exact", online[k][0] == f32(-1e6) and abs(online[k][1]) < 1e-6)
check.true("offline T single", offline[k][1] == f32((float(f32(0.001)) - 0.001) * 1e9))

# Text that does not compile: online the channel repeats A, offline it is empty with 36.
# Lower-case letters and letters outside A to H and T do not compile.
bad = ["a+B", "A+Z", "A+", "sin A", "(A", "A)", ""]
block = Block(fs)
for k in range(4):
    block.source(k, series[k])
for text in bad:
    block.channel(MATH, 0, (0, 0, 0, 0), (0, 1, 2, 3), extra=[1, 2, 3, 0], expression=text)
online, offline, codes = run(build, block)
for k, text in enumerate(bad):
    check.true("online %r repeats A" % text, np.array_equal(online[k], series[0]))
    check.true("offline %r empty with 36" % text, offline[k].size == 0 and codes[k] == CODE_PARSING_FUNCTION)

# Extra parameters that name no channel (not a number, negative, beyond 255) read 0 online
# and offline; fewer than four read ch1 online and 0 offline.
block = Block(fs)
for k in range(4):
    block.source(k, series[k])
block.channel(MATH, 0, (0, 0, 0, 0), (0, 1, -1, -1), extra=[float("nan"), -3, 256, 300.5],
              expression="E+F+G+H+C+D+1")
block.channel(MATH, 0, (0, 0, 0, 0), (1, -1, -1, -1), extra=[2, 3], expression="E*F*G*H+B")
block.channel(MATH, 0, (0, 0, 0, 0), (0, -1, -1, -1), extra=[255.9, 0, 3.7, 2], expression="H*F+G")
online, offline, codes = run(build, block)
ones = np.ones(n, dtype=f32)
check.true("extras naming no channel online", np.array_equal(online[0], ones))
check.true("extras naming no channel offline", np.array_equal(offline[0], ones))
compare("short extras online read ch1", online[1], (series[1].astype(float) ** 4).astype(f32))
check.true("short extras offline read 0", np.array_equal(offline[1], np.zeros(n, dtype=f32)))
expected = (series[2].astype(float) * series[0].astype(float) + series[3].astype(float)).astype(f32)
check.true("extras truncated online", np.array_equal(online[2], expected))
check.true("extras truncated offline", np.array_equal(offline[2], expected))

# A bound source shorter than ch1: the recomputed channel ends where it ends.
block = Block(fs)
block.source(0, series[0])
block.source(1, series[1][:450])
block.source(5, series[5][:300])
block.channel(MATH, 0, (0, 0, 0, 0), (0, 1, -1, -1), extra=[0, 0, 0, 0], expression="A+B")
block.channel(MATH, 0, (0, 0, 0, 0), (0, -1, -1, -1), extra=[5, 0, 0, 0], expression="A-E")
block.channel(MATH, 0, (0, 0, 0, 0), (0, 1, -1, -1), extra=[0, 0, 0, 0], expression="A")
_, offline, codes = run(build, block)
check.true("offline A+B over the shorter B", np.array_equal(
    offline[0], (series[0][:450].astype(float) + series[1][:450]).astype(f32)))
check.true("offline A-E over the shorter E", np.array_equal(
    offline[1], (series[0][:300].astype(float) - series[5][:300]).astype(f32)))
check.true("offline \"A\" copies ch1", np.array_equal(offline[2], series[0]))

# Multi-point calibration: online the equation in A alone (one using B, C, D or T does not
# compile there and shows A); offline B to D read ch2 to ch4 and T the time, E to H read 0.
equations = [("0.5*A^2 - 3*A + 2", "((0.5*pow(A,2))-(3*A))+2", True),
             ("log(A) + 4", "log(A)+4", True),
             ("A*2 + B - T", "(A*2)+(B-T)", False),
             ("A + E", "A+E", False)]
block = Block(fs)
for k in range(4):
    block.source(k, series[k])
for text, _, _ in equations:
    block.channel(MULTIPOINT, 2, (0, 0, 0, 0), (0, 1, -1, -1), extra=[1, 2, 3, 4, 5, 6], expression=text)
online, offline, codes = run(build, block)
zeros = [np.zeros(n)] * 6
for k, (text, python, in_a) in enumerate(equations):
    if in_a:
        compare("calibration online " + text, online[k], reference(python, [series[0]], n, fs, False, "A"))
    else:
        check.true("calibration online %s shows A" % text, np.array_equal(online[k], series[0]))
    offline_series = [series[0], series[1]] + zeros
    compare("calibration offline " + text, offline[k], reference(python, offline_series, n, fs, True))

check.finish()
