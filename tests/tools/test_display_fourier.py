"""A display channel's Fourier magnitudes of the selection between the cursors against numpy: periodic
Blackman window, segments laid end to end with the last one padded with zeros, the
transform scaled by 2 / n, magnitude or half the squared magnitude, the mean over the
segments and the optional peak normalisation."""
import sys

import numpy as np

from zvoprobe import Checks, counted, run

build = sys.argv[1]
check = Checks()
f32 = np.float32


def expected(x, resolution, speed, points, c1, c2, power, normalize):
    n = int(np.trunc(f32(resolution) * f32(speed)))
    h = n // 2
    if c1 < 0 or c1 > points - 1:
        c1 = 0
    if c2 < 0 or c2 > points - 1:
        c2 = points - 1
    if n < 2 or c1 >= c2 or points < n:
        return False, c1, c2, np.zeros(h)
    x = np.asarray(x, dtype=f32).astype(float)
    k = np.arange(n)
    w = 0.42 - 0.5 * np.cos(2 * np.pi * k / n) + 0.08 * np.cos(4 * np.pi * k / n)
    length = c2 - c1
    segments = -(-length // n)
    total = np.zeros(h)
    for i in range(segments):
        seg = np.zeros(n)
        first = c1 + i * n
        last = min(first + n, c2, len(x))
        if last > first:
            seg[:last - first] = x[first:last]
        transform = np.fft.fft(seg * w) * 2.0 / n
        m2 = np.abs(transform[:h]) ** 2
        total += m2 * 0.5 if power else np.sqrt(m2)
    total /= segments
    if normalize and total.max() > 0:
        total /= total.max()
    return True, c1, c2, total


rng = np.random.default_rng(7)
t = np.arange(5000) / 1000.0
signal = (3.0 * np.sin(2 * np.pi * 50 * t) + 0.5 * np.cos(2 * np.pi * 120.5 * t)
          + 0.2 * rng.standard_normal(t.size) + 1.5)
cases = [
    # name, values, resolution, speed, display points, c1, c2, power, normalize
    ("500 bins at 1 s and 1000 per second", signal, 1.0, 1000.0, 5000, 0, 4999, False, False),
    ("three segments, the last half padded", signal, 1.0, 1000.0, 5000, 100, 2600, False, False),
    ("power", signal, 1.0, 1000.0, 5000, 100, 2600, True, False),
    ("normalized power", signal, 1.0, 1000.0, 5000, 100, 2600, True, True),
    ("a short selection, one padded segment", signal, 1.0, 1000.0, 5000, 1000, 1600, False, False),
    ("cursors outside the display", signal[:3000], 0.5, 1000.0, 3000, -5, 99999, False, True),
    ("a segment of 6 points", signal[:100], 0.06, 100.0, 100, 3, 90, False, False),
    ("an odd segment length", signal[:3000], 0.405, 1000.0, 3000, 17, 2900, True, False),
    ("fewer display points than a segment", signal[:800], 1.0, 1000.0, 800, 0, 799, False, False),
    ("the display shorter than its points", signal[:1500], 1.0, 1000.0, 2000, 0, 1999, False, False),
]
commands = ["dsplfft %r %r %d %d %d %d %d %s" % (res, speed, points, c1, c2, power, normalize,
                                                 counted(np.asarray(x, dtype=f32)))
            for _, x, res, speed, points, c1, c2, power, normalize in cases]
answers = run(build, commands)
for (name, x, res, speed, points, c1, c2, power, normalize), got in zip(cases, answers):
    ok, e1, e2, bins = expected(x, res, speed, points, c1, c2, power, normalize)
    check.true("%s: result %g, expected %s" % (name, got[0], ok), bool(got[0]) == ok)
    check.true("%s: cursors %g %g, expected %d %d" % (name, got[1], got[2], e1, e2),
               (got[1], got[2]) == (e1, e2))
    if ok:
        # Both sides sum a few thousand windowed products; the transform's own rounding
        # grows with log n.
        check.near(name, got[3:], bins, 1e-12 * max(1.0, np.max(np.abs(bins))) * 1000)
    else:
        check.true("%s: %d bins" % (name, len(got) - 3), len(got) - 3 == len(bins))
check.finish()
