"""The anaerobic threshold of the metabolic analysis (tests/tools/metabolic_threshold_probe)
against a numpy transcription of its rules: each row's heart-rate zone (the last zone whose
band [low, high) holds the heart rate, the bands whole-number percentages of the basis); the
segments from the zone-2 and zone-4 rows when both span more than two rows, otherwise
widened by the rows strictly inside 20-40 % and 76-96 % of the VO2 range, a segment still
spanning two rows or fewer falling back to rows 0 to n/4 or 3n/4 to n - 1; a least-squares
line of relative VCO2 on relative VO2 over each segment (no fit below four points) and the
VO2 where they cross (none for parallel lines); the first exercise row at that VO2.
The rows: the block's own metabolic rows of the ramp test of test_metabolic_rows_numpy, and
piecewise-linear rows with a known breakpoint, with and without zones, too few rows, and
parallel lines."""
import subprocess
import sys
import tempfile

import numpy as np

from test_metabolic_rows_numpy import ramp_test, run_probe, zones_of
from zvoprobe import Checks, probe_path

def segments(vo2, zone, n, max_vo2, min_vo2):
    f32 = np.float32
    rows1 = [i for i in range(n) if zone[i] == 1]
    rows2 = [i for i in range(n) if zone[i] == 3]
    first1, last1 = (min(rows1), max(rows1)) if rows1 else (n, -1)
    first2, last2 = (min(rows2), max(rows2)) if rows2 else (n, -1)
    if last1 - first1 > 2 and last2 - first2 > 2:
        r = [min([f32(max_vo2)] + [f32(vo2[i]) for i in rows1]), max([f32(0)] + [f32(vo2[i]) for i in rows1]),
             min([f32(max_vo2)] + [f32(vo2[i]) for i in rows2]), max([f32(0)] + [f32(vo2[i]) for i in rows2])]
        return first1, last1, first2, last2, r
    w = f32(max_vo2 - min_vo2) / f32(5)
    r = [f32(min_vo2 + w), f32(min_vo2 + 2.0 * float(w)), f32(min_vo2 + 3.8 * float(w)), f32(min_vo2 + 4.8 * float(w))]
    for i in range(n):
        if float(r[0]) < vo2[i] < float(r[1]):
            first1, last1 = min(first1, i), max(last1, i)
        if float(r[2]) < vo2[i] < float(r[3]):
            first2, last2 = min(first2, i), max(last2, i)
    if not last1 - first1 > 2:
        first1, last1 = 0, n // 4
    if not last2 - first2 > 2:
        first2, last2 = 3 * n // 4, n - 1
    return first1, last1, first2, last2, r


def least_squares(x, y):
    """The slope and intercept of the straight line, from the centred sums."""
    mx, my = x.mean(), y.mean()
    slope = np.sum((x - mx) * (y - my)) / np.sum((x - mx) ** 2)
    return slope, my - slope * mx


def fit(vo2, vco2, n, seg):
    first1, last1, first2, last2 = seg[:4]
    i = np.arange(n)
    m1 = (i >= first1) & (i <= last1)
    m2 = (i >= first2) & (i <= last2)
    if m1.sum() < 4 or m2.sum() < 4:
        return 0, 0, 0, 0, 0, 0
    s1, c1 = least_squares(vo2[:n][m1], vco2[:n][m1])
    s2, c2 = least_squares(vo2[:n][m2], vco2[:n][m2])
    with np.errstate(divide="ignore", invalid="ignore"):
        at = (c2 - c1) / (s1 - s2)
    return 1, s1, c1, s2, c2, (at if np.isfinite(at) else 0.0)


def threshold_row(vo2, n, at):
    if not at > 0:
        return -1
    for i in range(n):
        if vo2[i] >= at:
            return i
    return -1


def probe(build, vo2, vco2, hr, n, max_vo2, min_vo2, basis):
    text = "%d %d %r %r %d\n" % (len(vo2), n, float(max_vo2), float(min_vo2), basis)
    text += "".join("%r %r %r\n" % (float(a), float(b), float(c)) for a, b, c in zip(vo2, vco2, hr))
    out = subprocess.run([probe_path(build, "metabolic_threshold_probe")], input=text, capture_output=True,
                         text=True, check=True)
    got = {}
    for line in out.stdout.splitlines():
        tag, *values = line.split()
        got[tag] = [float(v) for v in values]
    return got


def check(checks, name, build, vo2, vco2, hr, n, max_vo2, min_vo2, basis, want_fitted=None, want_at=None):
    vo2, vco2, hr = (np.asarray(a, dtype=float) for a in (vo2, vco2, hr))
    got = probe(build, vo2, vco2, hr, n, max_vo2, min_vo2, basis)
    zone = zones_of(hr, basis)
    checks.true("%s: zones" % name, np.array_equal(got["zones"], zone))
    seg = segments(vo2, zone, n, max_vo2, min_vo2)
    checks.true("%s: segments %r, expected %r" % (name, got["segments"][:4], seg[:4]),
                got["segments"][:4] == [float(v) for v in seg[:4]])
    checks.near("%s: segment bounds" % name, np.array(got["segments"][4:]), np.array(seg[4], dtype=float), 1e-6,
                relative=True)
    lines = fit(vo2, vco2, n, seg)
    checks.true("%s: fitted %r, expected %r" % (name, got["lines"][0], lines[0]), got["lines"][0] == lines[0])
    scale = max(1.0, float(np.max(np.abs(lines[1:]))))
    checks.near("%s: lines" % name, np.array(got["lines"][1:]), np.array(lines[1:], dtype=float), 1e-7 * scale)
    checks.true("%s: threshold row %r, expected %r" % (name, got["row"], threshold_row(vo2, n, lines[5])),
                got["row"][0] == threshold_row(vo2, n, got["lines"][5]))
    if want_fitted is not None:
        checks.true("%s: fitted as expected" % name, lines[0] == want_fitted)
    if want_at is not None:
        checks.near("%s: the known breakpoint" % name, np.array([got["lines"][5]]), np.array([want_at]), 1e-6)


def main():
    build = sys.argv[1]
    checks = Checks()
    # Piecewise-linear rows: 0.8 x + 1 up to x = 20, 1.3 x - 9 past it; heart rate linear.
    x = np.linspace(0, 50, 101)
    y = np.where(x < 20, 0.8 * x + 1, 1.3 * x - 9)
    hr = 80 + 2.4 * x
    # Windows 10-20 and 38-48 fall on either side of the breakpoint: the lines cross at 20.
    check(checks, "windows", build, x, y, np.zeros_like(x), 101, 50, 0, 200, 1, 20.0)
    # The zones decide (basis 200: zone 2 is 120-140 bpm, zone 4 160-180 bpm).
    check(checks, "zones", build, x, y, hr, 101, 50, 0, 200, 1)
    # Only the exercise rows count.
    check(checks, "exercise rows", build, x, y, hr, 60, 50, 0, 200)
    # Nothing inside the windows: the quarters.
    k = np.arange(40)
    step = np.where(k < 20, 0.4 * k, 49 + 0.05 * (k - 20))
    check(checks, "quarters", build, step, np.where(k < 20, 0.9 * step, 1.4 * step - 20), np.zeros(40), 40, 50, 0,
          200, 1)
    # Parallel lines, and too few rows for either fit.
    whole = np.arange(51.0)
    par = np.where(whole < 25, 2 * whole, 2 * whole + 3)
    check(checks, "parallel", build, whole, par, np.zeros_like(whole), 51, 50, 0, 200, 1, 0.0)
    check(checks, "three rows", build, x[:12], y[:12], np.zeros(12), 12, 50, 0, 200, 0, 0.0)
    # Noisy rows around the breakpoint.
    rng = np.random.default_rng(7)
    check(checks, "noise", build, x, y + rng.normal(0, 0.3, x.size), hr + rng.normal(0, 3, x.size), 101, 50, 0, 190)

    # The block's own rows of the ramp test.
    with tempfile.TemporaryDirectory() as folder:
        _, rows, ranges = run_probe(build, ramp_test(1), 1, folder)
        if len(rows) < 20 or ranges is None:
            checks.true("ramp test rows", False)
        else:
            check(checks, "ramp test", build, rows[:, 4], rows[:, 5], rows[:, 16], int(ranges[15]), ranges[0],
                  ranges[1], 170)
    checks.finish()


if __name__ == "__main__":
    main()
