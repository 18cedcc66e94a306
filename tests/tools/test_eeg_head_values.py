"""The EEG window's four values per montage channel between the cursors against a numpy
transcription: one-second segments from cursor 1 (the right cursor snapped back onto a whole
second when the span is at least two seconds and less than a tenth over), less each segment's
mean, the Blackman window with denominator N, the transform scaled by 2 / N, the mean bin power of the segments free of
artifacts summed over each band's bins below N / 2; or the mean and the max-min amplitude in
windows given in milliseconds after cursor 1. A value that does not exist reads nan ("-")."""
import sys

import numpy as np

from zvoprobe import Checks, counted, run

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(136)
f32 = np.float32
nan = float("nan")

FIXED = [(8, 12), (12, 40), (4, 7), (1, 3)]


def edge(hz, n, speed):
    return int(f32(f32(hz) * f32(n) / f32(speed)))


def powers(case, active, ref, factor):
    speed, kind, starts, stops = case["speed"], case["type"], case["starts"], case["stops"]
    c1, c2 = case["c1"], case["c2"]
    n = int(f32(speed))
    r = f32(f32(c2 - c1) / f32(n))
    whole = int(r)
    if whole >= 2 and float(f32(r - f32(whole))) < 0.1:
        segments, c2 = whole, c1 + whole * n
    else:
        segments = whole + 1
    j = np.arange(n)
    window = 0.42 - 0.5 * np.cos(2 * np.pi * j / n) + 0.08 * np.cos(4 * np.pi * j / n)
    spectrum = np.zeros(n // 2)
    count = 0
    art = case.get("artifact")
    for s in range(segments):
        a, e = c1 + s * n, c1 + s * n + n
        if art and (art[0] in (0, -1) or (art[0] == 1 and ref is not None)) and art[1] <= e and art[2] >= a:
            continue
        idx = np.arange(a, e)
        inside = idx < len(active)
        x = np.zeros(n, dtype=f32)
        x[inside] = active[idx[inside]].astype(f32)
        if ref is not None:
            x[inside] = x[inside] - ref[idx[inside]].astype(f32)
        y = x.astype(np.float64) * factor
        spec = 2.0 / n * np.fft.fft((y - np.mean(y)) * window)
        spectrum += 0.5 * np.abs(spec[:n // 2]) ** 2
        count += 1
    if count == 0:
        return c2, segments, [nan] * 4
    spectrum /= count
    values = []
    for k in range(4):
        if kind == 0:
            lo, hi = edge(FIXED[k][0], n, speed), edge(FIXED[k][1], n, speed)
        else:
            lo, hi = edge(int(starts[k]), n, speed), edge(int(stops[k]), n, speed)
        hi = min(hi, n // 2)
        values.append(float(np.sum(spectrum[lo:hi])) if hi > lo else 0.0)
    return c2, segments, values


def amplitudes(case, active, ref, factor):
    speed, c1, points = case["speed"], case["c1"], len(active)
    values = []
    for k in range(4):
        lo = min(int(f32(f32(case["starts"][k]) * f32(speed) / f32(1000) + f32(c1))), points)
        hi = min(int(f32(f32(case["stops"][k]) * f32(speed) / f32(1000) + f32(c1))), points)
        v = active[lo:hi].astype(f32)
        if ref is not None:
            v = v - ref[lo:hi].astype(f32)
        v = v.astype(np.float64) * factor
        if hi <= lo:
            values.append(0.0 if case["type"] == 1 else nan)
        elif case["type"] == 1:
            values.append(float(np.sum(v) / (hi - lo)))
        else:
            values.append(float(np.max(v) - np.min(v)))
    return case["c2"], 0, values


def sines(speed, points, parts):
    t = np.arange(points) / speed
    return sum(a * np.sin(2 * np.pi * hz * t + 0.4) for hz, a in parts)


eeg = sines(200, 3000, [(10, 20), (20, 8), (5, 12), (2, 6)]) + rng.standard_normal(3000)
ref = rng.standard_normal(3000) * 2
base = dict(speed=200, type=0, starts=[100, 200, 300, 400], stops=[200, 300, 400, 500], units="uV",
            grounded=False, c1=500, active=eeg, ref=ref)
cases = []
# The snapping table at 200 points per second.
for span, c2, segments in [(1000, 1500, 5), (1010, 1500, 5), (1030, 1530, 6), (300, 800, 2),
                           (200, 700, 2), (400, 900, 2), (0, 500, 1)]:
    cases.append(("span %d" % span, dict(base, c2=500 + span), c2, segments))
cases += [
    ("artifact on the active electrode", dict(base, c2=1500, artifact=(0, 900, 950)), 1500, 5),
    ("artifact on the reference", dict(base, c2=1500, artifact=(1, 1300, 1300)), 1500, 5),
    ("artifact on the reference of a grounded channel", dict(base, c2=1500, grounded=True,
                                                             artifact=(1, 600, 700)), 1500, 5),
    # Fault: no segment free of artifacts gives "-", not 0 / 0.
    ("every segment an artifact", dict(base, c2=1500, artifact=(-1, 0, 2999)), 1500, 5),
    ("mV", dict(base, c2=1500, units="mV", active=eeg * 1e-3, ref=ref * 1e-3), 1500, 5),
    ("custom 8.7-12.9 and others", dict(base, type=3, starts=[8.7, 1, 4, 13], stops=[12.9, 4, 8, 30],
                                        c2=1500), 1500, 5),
    # Fault: bands past N / 2 are cut there.
    ("custom bands past half the speed", dict(base, type=3, starts=[50, 90, 150, 0], stops=[150, 300, 400, 100],
                                              c2=1500), 1500, 5),
    ("fixed bands at 50 points per second", dict(base, speed=50, c1=100, c2=300, active=eeg[:1000],
                                                 ref=ref[:1000]), 300, 4),
    ("segments past the data", dict(base, c1=2500, c2=3150), 3150, 4),
]
amp = dict(base, speed=1000, type=1, active=rng.standard_normal(3000) * 50, ref=rng.standard_normal(3000))
cases += [
    ("mean 100-199 ms at 1000", dict(amp, c1=700, c2=900), 900, 0),
    ("mean mV grounded", dict(amp, c1=700, c2=900, units="mV", grounded=True), 900, 0),
    ("max-min", dict(amp, type=2, c1=700, c2=900), 900, 0),
    ("max-min beyond the data", dict(amp, type=2, c1=2850, c2=2900), 2900, 0),
    ("max-min above 10000", dict(amp, type=2, c1=100, c2=200, active=amp["active"] + 30000), 200, 0),
    ("mean beyond the data", dict(amp, c1=2850, c2=2900), 2900, 0),
]

commands = []
for what, c, _, _ in cases:
    art = c.get("artifact", (-2, 0, 0))
    commands.append("eeghead %r %d %s %s %s %d %d %d %d %d %d %s %s" % (
        c["speed"], c["type"], " ".join(map(repr, c["starts"])), " ".join(map(repr, c["stops"])), c["units"],
        1 if c["grounded"] else 0, c["c1"], c["c2"], art[0], art[1], art[2], counted(c["active"]),
        counted(c["ref"])))
for (what, c, want_c2, want_segments), got in zip(cases, run(build, commands)):
    factor = 1000.0 if "mv" in c["units"].lower() else 1.0
    ref_values = None if c["grounded"] else c["ref"]
    compute = powers if c["type"] in (0, 3) else amplitudes
    c2, segments, expected = compute(c, c["active"], ref_values, factor)
    check.true("%s: right cursor %d, expected %d" % (what, got[0], want_c2), int(got[0]) == want_c2 == c2)
    check.true("%s: %d segments, expected %d" % (what, got[1], want_segments),
               int(got[1]) == want_segments == segments)
    expected = np.array(expected)
    check.true("%s: the same values are missing" % what, np.array_equal(np.isnan(got[2:]), np.isnan(expected)))
    shown = ~np.isnan(expected)
    if np.any(shown):
        scale = max(np.max(np.abs(expected[shown])), 1e-30)
        check.near(what, got[2:][shown], expected[shown], 1e-6 * scale)

check.finish()
