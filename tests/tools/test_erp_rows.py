"""The event-related potential averaging against numpy: a synthetic trace with stimulus marks
and evoked responses of known latency and amplitude in noise, at two sampling rates, cut into
segments around the marks; some segments left out. The probe's averages, baselines ("Zero",
"Prestimulus Mean", "Mean") and rows (maximum and minimum in the response window with their
latencies, their difference, the values at six cursors) are compared with a numpy transcription
of the averaging. A response window without a sample leaves values 1 to 5 missing (nan); no
included segment gives a zero average and a row of zeros."""
import math
import sys

import numpy as np

from zvoprobe import Checks, counted, numbers, run

build = sys.argv[1]
check = Checks()
f32 = np.float32


def trace(rate, stimuli, amplitude, latency_ms, seconds=20.0, seed=3):
    rng = np.random.default_rng(seed)
    n = int(seconds * rate)
    t = np.arange(n)
    x = 0.05 * rng.standard_normal(n) + 0.3
    for at in stimuli:
        centre = at + latency_ms * rate / 1000.0
        x += amplitude * np.exp(-((t - centre) / (0.015 * rate)) ** 2)
    return x.astype(f32)


def cut(x, at, pre, post, rate):
    a = int(math.trunc(at - pre * rate / 1000.0))
    b = int(math.trunc(post * rate / 1000.0 + at))
    return x[a:b]


def trunc(v):
    return int(math.trunc(v))


def transcription(segments, included, settings, rate):
    h = rate / 1000.0
    pre = settings[4]
    stim = pre * h
    row = [0.0] * 19
    length = len(segments[0])
    if not included:
        return np.zeros(length, dtype=f32), row, []
    mode = settings[2]
    first, end = 0, 0
    if mode == 1:
        end = trunc(pre * h)
    elif mode == 2:
        first, end = trunc((settings[6] + pre) * h), trunc((pre + settings[7]) * h)
    total = np.zeros(length, dtype=f32)
    bases = []
    for k in included:
        s = np.asarray(segments[k], dtype=np.float64)
        b = s[max(first, 0):min(end, len(s))].sum() / (end - first) if end > first else 0.0
        bases.append(b)
        n = min(len(s), length)
        total[:n] = (total[:n] + (s[:n] - b).astype(f32)).astype(f32)
    average = (total / f32(len(included))).astype(f32)
    a = max(trunc((settings[8] + pre) * h), 0)
    e = min(trunc((pre + settings[9]) * h), length)
    if e > a:
        w = average[a:e].astype(np.float64)
        imax, imin = a + int(np.argmax(w)), a + int(np.argmin(w))
        row[1], row[2] = w.max(), (imax - stim) / h
        row[3], row[4] = w.min(), (imin - stim) / h
        row[5] = row[1] - row[3]
    else:
        row[1:6] = [math.nan] * 5
    for k in range(6):
        p = settings[13 + k]
        if 0 < p < length:
            row[6 + 2 * k] = float(average[trunc(p)])
            row[7 + 2 * k] = (p - stim) / h
    return average, row, bases


def settings_for(baseline, response, cursors, pre=100, post=500, window=(0, 0)):
    s = [0.0] * 20
    s[2], s[4], s[5] = baseline, pre, post
    s[6], s[7] = window
    s[8], s[9] = response
    s[13:19] = cursors
    return s


def probe(segments, included, settings, rate):
    commands = ["segment %d %s" % (1 if k in included else 0, counted(seg)) for k, seg in enumerate(segments)]
    commands += ["average %r %s" % (rate, counted(settings)), "mean", "baselines"]
    out = run(build, commands, "erpprobe")
    return out[-2], out[-3], out[-1]


stimuli = [1000 + 1500 * k for k in range(10)]
for rate in (1000.0, 2000.0):
    h = rate / 1000.0
    x = trace(rate, [int(s * h) for s in stimuli], 8.0, 180.0)
    segments = [cut(x, s * h, 100, 500, rate) for s in stimuli]
    cursors = [trunc(c * h) for c in (50, 150, 280, 300, 450, 590)]
    cases = [
        ("zero", settings_for(0, (0, 400), cursors), list(range(10))),
        ("prestimulus", settings_for(1, (0, 400), cursors), [0, 2, 3, 5, 9]),
        ("mean", settings_for(2, (100, 300), cursors, window=(-80, -20)), list(range(1, 10))),
        ("mean past the segment", settings_for(2, (-200, 1000), cursors, window=(300, 900)), list(range(10))),
        ("empty response window", settings_for(0, (700, 800), cursors), list(range(10))),
        ("backwards response window", settings_for(0, (300, 100), cursors), list(range(10))),
        ("none included", settings_for(0, (0, 400), cursors), []),
    ]
    for name, settings, included in cases:
        what = "%s at %g/s" % (name, rate)
        average, row, bases = transcription(segments, included, settings, rate)
        got_average, got_row, got_bases = probe(segments, included, settings, rate)
        check.near(what + ": average", got_average, average, 1e-4)
        check.true(what + ": missing values agree", list(np.isnan(got_row)) == list(np.isnan(row)))
        check.near(what + ": row", np.nan_to_num(got_row), np.nan_to_num(np.array(row)), 1e-4)
        check.near(what + ": baselines", got_bases[included] if included else [], bases, 1e-9)
    # The response's known latency and amplitude come back from the "Zero" average.
    average, row, _ = transcription(segments, list(range(10)), cases[0][1], rate)
    _, got_row, _ = probe(segments, list(range(10)), cases[0][1], rate)
    check.near("latency at %g/s" % rate, got_row[2], 180.0, 2.0)
    check.near("amplitude at %g/s" % rate, got_row[1], 8.3, 0.1)

check.finish()
