"""The analysis-window row of a display channel against numpy: sums, extremes, spread,
zero crossings, smoothed slopes and areas over the region between the cursors."""
import sys

import numpy as np

from zvoprobe import Checks, counted, run

build = sys.argv[1]
check = Checks()
f32 = np.float32

NAMES = ["Value1", "Value2", "V2-V1", "T2-T1", "Max", "Min", "Mean", "Max-Min", "RMS", "StdDev",
         "Zero Crossings", "Max-Baseline", "Min-Baseline", "Tmax-T1", "Tmin-T1", "Baseline",
         "dV1/dt", "dV2/dt", "Max dV/dt", "Min dV/dt", "Mean dV/dt",
         "Area", "Abs. Area", "Int", "Abs Int", "Area-Cursors", "Abs. Area-Cursors",
         "Systolic", "Mean(V2)", "Diastolic"]


def expected_row(x, speed, baseline, c1, c2):
    x = np.asarray(x, dtype=f32)
    n_held = len(x)
    at = lambda i: float(x[i]) if 0 <= i < n_held else 0.0
    # The baseline window, summed in single precision as the channel does.
    nb = int(np.trunc(f32(baseline) * f32(speed)))
    first = max(c1 - nb, 0)
    if first < c1:
        b = float(np.cumsum(x[first:c1], dtype=f32)[-1] / f32(c1 - first))
    else:
        b = float(x[c1])
    last = min(c2, n_held - 1)
    v = x[c1:last + 1].astype(float)
    n = len(v)
    vmax = max(b, v.max()) if n else b
    vmin = min(b, v.min()) if n else b
    imax = int(np.argmax(v)) if n and v.max() > b else 0
    imin = int(np.argmin(v)) if n and v.min() < b else 0
    s = v.sum()
    sa = np.abs(v).sum()
    crossings, positive = 0, True
    for value in v:
        if value > 0:
            crossings += 0 if positive else 1
            positive = True
        else:
            positive = False
    seeded = np.concatenate([np.full(5, v[0]), v])
    sums = seeded[2:] + seeded[1:-1] + seeded[:-2]
    slopes = (sums[3:] - sums[:-3]) * speed / 9.0
    v1, v2 = at(c1), at(c2)
    return [v1, v2, v2 - v1, (c2 - c1) / speed, vmax, vmin, s / n, vmax - vmin,
            np.sqrt(np.mean(v * v)), np.std(v, ddof=1), crossings, vmax - b, vmin - b, imax / speed, imin / speed, b,
            (at(c1 + 1) - v1) * speed, (v2 - at(c2 - 1)) * speed, slopes.max(), slopes.min(), slopes.mean(),
            (s - n * b) / speed, (sa - n * abs(b)) / speed, (s - (v2 + b) / 2) / speed,
            (sa - (abs(v2) + abs(b)) / 2) / speed, (s - n * (v2 + b) / 2) / speed,
            (sa - n * (abs(v2) + abs(b)) / 2) / speed, v1, v2, (3 * v2 - v1) * 0.5]


rng = np.random.default_rng(30)
noise = rng.normal(0.0, 1.0, 20000)
cases = [
    ("noise with a baseline window", noise, 1000.0, 0.05, 4000, 15999),
    ("noise without a baseline", noise, 1000.0, 0.0, 100, 5099),
    ("a sine at 2000 per second", np.sin(np.arange(20000) / 40.0), 2000.0, 0.01, 3000, 19000),
    ("a high level with little noise", 1000.0 + 0.001 * noise, 500.0, 0.1, 2000, 17999),
    ("cursor 2 past the values", noise[:3000], 100.0, 0.2, 1000, 5000),
]
commands = ["awin %r %r %d %d %s" % (speed, baseline, c1, c2, counted(np.asarray(x, dtype=f32)))
            for _, x, speed, baseline, c1, c2 in cases]
answers = run(build, commands)
for (name, x, speed, baseline, c1, c2), got in zip(cases, answers):
    expect = expected_row(x, speed, baseline, c1, c2)
    check.true("%s: %d values" % (name, len(got)), len(got) == len(NAMES))
    if len(got) != len(NAMES):
        continue
    for what, g, e in zip(NAMES, got, expect):
        # The sums run in double (the squares in extended precision) while numpy sums in
        # pairs: they differ in the last bits of sums of up to 20000 values.
        scale = max(abs(e), np.max(np.abs(x)) * speed / 1000.0, 1.0)
        check.near("%s, %s" % (name, what), [g], [e], 1e-9 * scale)
check.finish()
