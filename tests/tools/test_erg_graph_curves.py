"""The electroretinogram graphs' curves and labels against a numpy transcription: on synthetic
sweeps grouped and measured by the probe, the ERG and waterfall curves (sample index and value
mapped onto the unit square, a span of 0 counting as 1, each stacked curve lifted by its rank
times the offset), the vertical ranges grown from (0, 0) by the checked sweeps or stacked groups,
and the labels: "A" below the trough and "B" above the peak at the share of the vertical range
(clamped to 0 .. 1, the index held inside the curve), and in the OP graph "P<k>" above and "N<k>"
below the band-passed average's points with an index above 0; x counted from the truncated x min."""
import math
import sys

import numpy as np

from ergsweeps import synthetic_sweep
from zvoprobe import Checks, counted, numbers, run

build = sys.argv[1]
check = Checks()
RATE = 1000.0
SETTINGS = [10, 40, 60, 100, 0.5, 400, 20, 0, 10, 75, 300, 20, 20, 0]


def span(top, bottom):
    return 1.0 if top - bottom == 0 else top - bottom


def curve(values, limit, subtract, add, frame):
    xmax, xmin, ymax, ymin = frame
    n = max(0, min(limit, len(values)))
    j = np.arange(n, dtype=float)
    y = np.asarray(values[:n], dtype=np.float32).astype(float) - subtract + add
    return np.column_stack([(j - xmin) / span(xmax, xmin), (y - ymin) / span(ymax, ymin)]).ravel()


def grow(values, add=0.0):
    top, bottom = 0.0, 0.0
    for v in values:
        top, bottom = max(top, float(v) + add), min(bottom, float(v) + add)
    return top, bottom


def labels(row, average, op, frame):
    xmax, xmin, ymax, ymin = frame
    x0 = math.trunc(xmin)
    share = lambda v: min(max((v - ymin) / span(ymax, ymin), 0.0), 1.0)
    held = lambda i: average[min(max(int(math.trunc(i)), 0), len(average) - 1)]
    out = []
    if not math.isnan(row[3]):
        out.append((row[52] - x0, 0, -share(held(row[52]))))
    if not math.isnan(row[51]):
        out.append((row[53] - x0, 1, share(held(row[53]))))
    if op is not None:
        for i in range(11):
            p = int(math.trunc(row[60 + i]))
            if p <= 0 or p >= len(op):
                continue
            v = share(op[p])
            out.append((p - x0, 100 + i + 1, -v if i % 2 else v))
    return np.array(out, dtype=float).ravel()


rng = np.random.default_rng(11)
specs = [(30.0 if i % 4 == 0 else 1.0, 0.4 * i, 40 + i, 110 + 2 * i, 8.0) for i in range(12)]
sweeps = [synthetic_sweep(rng, RATE, 300 if i % 5 else 260, s[1], s[2], s[3], s[4], 150.0)
          for i, s in enumerate(specs)]
commands = ["settings " + counted(SETTINGS), "rate %r" % RATE]
commands += ["sweep %r 0 0 1 %s" % (s[0], counted(x)) for s, x in zip(specs, sweeps)]
commands += ["run", "baselines"] + ["average %d" % g for g in range(3)] + ["op %d" % g for g in range(3)]
commands += ["row %d" % g for g in range(3)]
answers = run(build, commands, "ergprobe")
first = len(specs) + 2
groups = int(answers[first][0])
check.true("three groups, probe %d" % groups, groups == 3)
base = answers[first + 1]
averages = answers[first + 2:first + 5]
ops = answers[first + 5:first + 8]
rows = answers[first + 8:first + 11]
longest = max(len(x) for x in sweeps)

# The ERG graph of group 1 (sweeps 0 to 3): the range of its checked sweeps, every curve.
frame_x = (float(longest), 0.0)
top, bottom = 0.0, 0.0
for i in range(4):
    t, b = grow(sweeps[i][:longest].astype(float) - base[i])
    top, bottom = max(top, t), min(bottom, b)
check.true("the ERG range holds 0", bottom <= 0.0 <= top)
frame = frame_x + (top, bottom)
tests, expected = [], []
for i in range(4):
    tests.append("curve %d %r 0 %s %s" % (longest, float(base[i]), numbers(frame), counted(sweeps[i])))
    expected.append(("sweep %d" % i, curve(sweeps[i], longest, float(base[i]), 0.0, frame)))
tests.append("curve %d 0 0 %s %s" % (longest, numbers(frame), counted(averages[0])))
expected.append(("average", curve(averages[0], longest, 0.0, 0.0, frame)))

# The ERG waterfall of the three groups, 20 apart, and a flat curve in a flat range.
top, bottom = 0.0, 0.0
for r in range(3):
    t, b = grow(averages[r], 20.0 * r)
    top, bottom = max(top, t), min(bottom, b)
waterfall = frame_x + (top, bottom)
for r in range(3):
    tests.append("curve %d 0 %r %s %s" % (longest, 20.0 * r, numbers(waterfall), counted(averages[r])))
    expected.append(("waterfall %d" % r, curve(averages[r], longest, 0.0, 20.0 * r, waterfall)))
tests.append("curve 5 0 0 0 0 0 0 %s" % counted([2.0] * 5))
expected.append(("flat", curve([2.0] * 5, 5, 0.0, 0.0, (0, 0, 0, 0))))
# A narrowed X range: the curve keeps its samples, mapped beyond the unit square.
narrow = (150.0, 20.7, frame[2], frame[3])
tests.append("curve %d 0 0 %s %s" % (longest, numbers(narrow), counted(averages[1])))
expected.append(("narrow", curve(averages[1], longest, 0.0, 0.0, narrow)))

# The labels of each group in the ERG graph and the OP graph.
for g in range(3):
    for op in (0, 1):
        tests.append("labels %d %d %s" % (g, op, numbers(narrow if g == 1 else frame)))
        expected.append(("labels %d %d" % (g, op),
                         labels(rows[g], averages[g], ops[g] if op else None, narrow if g == 1 else frame)))

answers = run(build, commands + tests, "ergprobe")[len(commands):]
for (what, want), got in zip(expected, answers):
    check.near(what, got, want, 1e-6)
check.true("OP labels drawn", len(answers[-1]) > 3 * 2)
check.finish()
