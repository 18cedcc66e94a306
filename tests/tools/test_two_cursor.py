"""The two-cursor measurements against numpy: every spirometry value over noisy
spirograms at several rates and cursor placements (the missing one- and three-second
volumes and the empty flow span included), the region values of the pressure cycle
(maximum, steepest slopes, mean and their indices) and the amplitudes and slopes of peaks."""
import math
import sys

import numpy as np

from zvoprobe import Checks, counted, run

build = sys.argv[1]
check = Checks()
f32 = np.float32
rng = np.random.default_rng(70)


def calc(kind, rate, start, end, x, setup=()):
    return "calc %d %r %d %d %s %s" % (kind, float(rate), start, end, counted(setup), counted(x))


def parse(line):
    ok = line[0] == 1
    values = line[1::2]
    dashes = line[2::2] == 1
    return ok, values, dashes


def slopes_from_start(x, rate):
    """The smoothed slope at every point, the points before 0 equal to point 0, in float32."""
    p = np.concatenate([np.full(5, x[0], dtype=f32), x]).astype(f32)
    n = len(x)
    recent = (p[3:3 + n] + p[4:4 + n]) + p[5:5 + n]
    older = (p[0:n] + p[1:1 + n]) + p[2:2 + n]
    return (recent - older) * (f32(rate) / f32(9))


def spirometry(x, rate, start, end):
    """None when the calculation fails, else 11 values with None for a dash."""
    n = len(x)
    d = slopes_from_start(x, rate)
    region = x[start:end]
    imax = start + int(np.argmax(region)) if end > start else start
    maximum = float(x[imax])
    minimum = float(region.min()) if end > start else float(x[start])
    most = max(0.0, float(d[start:end].max())) if end > start else 0.0
    least = min(0.0, float(d[start:end].min())) if end > start else 0.0
    if imax <= start:
        return None
    before = d[start:imax]
    k = start + int(np.argmin(before)) if before.min() < 0 else 0
    if k == 0:
        return None
    trough = k + int(np.argmin(x[k:imax]))
    peak = k
    if trough > start and x[start:trough].max() > x[k]:
        peak = start + int(np.argmax(x[start:trough]))
    tv = float(x[peak]) - float(x[trough])
    irv = maximum - float(x[peak])
    erv = float(x[trough]) - minimum
    one = imax + int(math.trunc(rate))
    three = imax + int(float(f32(3) * f32(rate)))
    fev1 = maximum - float(x[one]) if one < n else None
    fev3 = maximum - float(x[three]) if three < n else None
    tfr = float(np.mean(d[start:peak].astype(float))) if peak > start else None
    return [tv, irv, erv, fev1, fev3, maximum - minimum, least, most, tfr, tv + irv, tv + erv]


def spirogram(rate, seconds):
    """Tidal breaths of 0.5 l every 4 s, a maximal inspiration to 4 l and a forced
    expiration with a 0.4 s time constant, with a little noise."""
    t = np.arange(int(rate * seconds)) / rate
    v = 2.5 + 0.25 * np.sin(2 * np.pi * t / 4)
    rise = seconds * 0.6
    up = (t >= rise) & (t < rise + 2)
    v[up] = 2.5 + 1.5 * (t[up] - rise) / 2
    down = t >= rise + 2
    v[down] = 0.6 + 3.4 * np.exp(-(t[down] - rise - 2) / 0.4)
    return (v + rng.normal(0, 0.002, len(t))).astype(f32)


commands = []
expected = []
for rate in (10.0, 25.0, 100.0):
    x = spirogram(rate, 24)
    n = len(x)
    placements = [(int(2 * rate), n - 1), (int(5 * rate), n - int(rate)), (int(rate), int(0.6 * 24 * rate + 2 * rate) + 2)]
    for start, end in placements:
        commands.append(calc(0, rate, start, end, x))
        expected.append((x, rate, start, end))
    # The maximum less than one second before the end of the points held.
    cut = x[: int((0.6 * 24 + 2) * rate) + int(rate / 2)]
    commands.append(calc(0, rate, int(2 * rate), len(cut), cut))
    expected.append((cut, rate, int(2 * rate), len(cut)))

results = run(build, commands, "twocursorprobe")
for (x, rate, start, end), line in zip(expected, results):
    ok, values, dashes = parse(line)
    want = spirometry(x, rate, start, end)
    what = "spirometry rate %g cursors %d %d" % (rate, start, end)
    check.true(what + ": success", ok == (want is not None))
    if want is None or not ok:
        continue
    for j, w in enumerate(want):
        if w is None:
            check.true("%s column %d: a dash" % (what, j), dashes[j])
        else:
            check.true("%s column %d: a number" % (what, j), not dashes[j])
            check.near("%s column %d" % (what, j), values[j], w, 1e-5 * max(1.0, abs(w)) * rate)


def pressure_region(x, rate, start, end):
    """Maximum, its index, steepest slopes and their indices and the mean of the region,
    in double precision, the points before start equal to it."""
    r = x[start:end].astype(float)
    p = np.concatenate([np.full(5, r[0]), r])
    m = len(r)
    d = ((p[3:3 + m] + p[4:4 + m] + p[5:5 + m]) - (p[0:m] + p[1:1 + m] + p[2:2 + m])) * float(f32(rate)) / 9.0
    return {2: r.max(), 3: (start + int(np.argmax(r))) / rate, 8: d.max(), 9: (start + int(np.argmax(d))) / rate,
            10: d.min(), 11: (start + int(np.argmin(d))) / rate, 12: r.mean()}


commands = []
cases = []
for rate in (250.0, 500.0):
    t = np.arange(int(rate * 4)) / rate + 0.37
    phase = np.mod(t, 1.0)
    v = np.where(phase < 0.15, 80 + 40 * np.sin(np.pi / 2 * phase / 0.15), 80 + 40 * np.exp(-(phase - 0.15) / 0.4))
    x = (v + rng.normal(0, 0.05, len(t))).astype(f32)
    foot = int((1 - 0.37) * rate)
    start, end = foot + int(rate) - 3, foot + 2 * int(rate) - 3
    commands.append(calc(2, rate, start, end, x))
    cases.append((x, rate, start, end))
for (x, rate, start, end), line in zip(cases, run(build, commands, "twocursorprobe")):
    ok, values, dashes = parse(line)
    what = "pressure rate %g" % rate
    check.true(what + ": success", ok)
    for j, w in pressure_region(x, rate, start, end).items():
        check.near("%s column %d" % (what, j), values[j], w, 1e-6 * max(1.0, abs(w)))


def peak_values(w, rate, negative, baseline_seconds):
    count = int(math.trunc(baseline_seconds * rate))
    base = float(np.mean(w[:min(count, len(w))].astype(float))) if count >= 1 else float(w[0])
    p = np.concatenate([np.full(5, w[0]), w]).astype(float)
    m = len(w)
    d = ((p[3:3 + m] + p[4:4 + m] + p[5:5 + m]) - (p[0:m] + p[1:1 + m] + p[2:2 + m])) * rate / 9.0
    return {0: float(w.max()) - base, 1: float(w.min()) - base, 2: float(w.max()) - float(w.min()), 12: d.max(),
            13: d.min()}


commands = []
cases = []
for negative in (0, 1):
    rate = 200.0
    t = np.arange(600) / rate
    sign = -1 if negative else 1
    x = (1 + sign * 2 * np.exp(-((t - 1.5) / 0.2) ** 2) + rng.normal(0, 0.01, len(t))).astype(f32)
    setup = [0, 0, 0, 0, negative, 0.25, 75, 50, 25]
    commands.append(calc(3, rate, 20, 560, x, setup))
    cases.append((x[20:560], rate, negative, 0.25))
for (w, rate, negative, seconds), line in zip(cases, run(build, commands, "twocursorprobe")):
    ok, values, dashes = parse(line)
    what = "peak negative %d" % negative
    check.true(what + ": success", ok)
    for j, want in peak_values(w, rate, negative, seconds).items():
        check.near("%s column %d" % (what, j), values[j], want, 1e-6 * max(1.0, abs(want)))

check.finish()
