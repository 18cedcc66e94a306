"""The blood-pressure module's pass over the beats between the cursors
(tests/tools/bpselection_probe) on arterial pulses of known systolic, diastolic and mean
pressure and known rate, made here: each beat rises from the diastolic pressure to the
systolic one as a raised cosine and runs off exponentially back to the diastolic pressure
at the next beat's foot. Three heart rates, clean and with noise; every beat's systolic, diastolic
and mean pressure within 1 % or 1 unit of the truth, its heart rate within 2 % (its two feet
are found to a few ms under noise) and the beats' mean rate within 1 %."""
import sys

import numpy as np

from zvoprobe import Checks, counted, run

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(169)
RATE = 1000.0
DISPLAY_MAX, DISPLAY_MIN = 200.0, 0.0
# Row columns: heart rate, then pressure 1's Max, Min and Mean Pressure.
HEART_RATE, P_MAX, P_MIN, P_MEAN = 2, 8, 9, 12


def pulse_shape(phase, period_s):
    """One beat from its foot (phase 0) to the next foot (phase 1): 0 at both, 1 at the top.
    The upstroke is a raised cosine of 80 ms; the run-off decays towards a level below the
    foot, as an arterial pressure does, and is still falling when the next beat begins."""
    rise = 0.08 / period_s
    decay = 0.6 / period_s
    up = 0.5 * (1 - np.cos(np.pi * phase / rise))
    tail = np.exp(-(1 - rise) / decay)
    down = (np.exp(-(phase - rise) / decay) - tail) / (1 - tail)
    return np.where(phase < rise, up, down)


def mean_shape(period_s):
    """The shape's mean over a beat, integrated finely."""
    phase = (np.arange(200000) + 0.5) / 200000
    return float(np.mean(pulse_shape(phase, period_s)))


def settings_record(sensitivity):
    s = [0.0] * 41
    s[0:6] = (5, 90, 40, 40, 20, 0)  # pressure 1 arterial
    s[34] = sensitivity
    return s


figures = []
for bpm, systolic, diastolic in ((60, 120.0, 80.0), (90, 135.0, 85.0), (150, 110.0, 70.0)):
    period = 60.0 / bpm
    beats = 12
    n = int(beats * period * RATE)
    t = np.arange(n) / RATE
    clean = diastolic + (systolic - diastolic) * pulse_shape((t % period) / period, period)
    mean = diastolic + (systolic - diastolic) * mean_shape(period)
    for noise in (0.0, 0.2):
        what = "%d bpm, noise %g mmHg" % (bpm, noise)
        x = (clean + noise * rng.standard_normal(n)).astype(np.float32)
        scaled = ((x - DISPLAY_MIN) / (DISPLAY_MAX - DISPLAY_MIN)).astype(np.float32)
        command = "pass %r 0 1 0 %d %s %s %r %r %s 0 0 0 0" % (RATE, n, counted(settings_record(3.0)), counted(scaled),
                                                              DISPLAY_MAX, DISPLAY_MIN, counted(x))
        got = run(build, [command], "bpselection_probe")[0]
        bounds = int(got[3])
        count = int(got[4 + bounds])
        rows = got[5 + bounds:].reshape(count, 148) if count else np.zeros((0, 148))
        check.true("%s: %d beats, expected at least %d" % (what, count, beats - 3), count >= beats - 3)
        worst = {}
        for name, column, truth in (("heart rate", HEART_RATE, bpm), ("systolic", P_MAX, systolic),
                                    ("diastolic", P_MIN, diastolic), ("mean", P_MEAN, mean)):
            values = rows[:, column] if count else np.full(1, np.inf)
            worst[name] = np.max(np.abs(values - truth))
            # A beat's rate comes from its two feet, each a few ms off under noise (the lowest
            # noisy sample of the foot): each beat within 2 %, their mean within 1 %.
            each = 0.02 if name == "heart rate" else 0.01
            check.true("%s: %s off by %.3g (truth %.4g, got %.4g..%.4g)" % (
                what, name, worst[name], truth, values.min(), values.max()),
                worst[name] <= max(1.0, each * abs(truth)))
            check.true("%s: mean %s %.4g, truth %.4g" % (what, name, values.mean(), truth),
                       abs(values.mean() - truth) <= max(1.0, 0.01 * abs(truth)))
        rate_mean = rows[:, HEART_RATE].mean() if count else np.inf
        figures.append("%s: %d beats; mean HR %.3f; largest errors HR %.3f bpm, systolic %.3f, diastolic %.3f, "
                       "mean %.3f mmHg" % (what, count, rate_mean, worst["heart rate"], worst["systolic"],
                                           worst["diastolic"], worst["mean"]))

for line in figures:
    print(line)
check.finish()
