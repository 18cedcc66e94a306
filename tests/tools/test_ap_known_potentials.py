"""The action-potential analysis's pass over the potentials between the cursors
(tests/tools/onecycle_probe) on potentials of known period, amplitude and repolarisation made
here: from a flat resting level each rises linearly in 2 ms to its peak and falls linearly
back to rest in D ms, so that it is s % recovered s * D / 100 ms after its peak, and the
recovery times the module reports (from the upstroke's foot to 30, 60 and 90 % recovered) are
known to the sample. Three periods and repolarisations, clean and with a little noise: the
period from peak to peak within one sample, the peak and the amplitude within the noise, and
every recovery time within one sample of the truth. A cycle's own duration and rate run from
the lowest point of one resting stretch to the next, and its recovery times from the foot,
where the slope last rose before the upstroke: exact on the clean trace, but under noise the
lowest point lies anywhere on the flat rest and the foot a few samples early or late, so there
the recovery is held from the peak, which the noise does not move."""
import math
import sys

import numpy as np

from zvoprobe import Checks, counted, run

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(4417)
RATE = 1000.0
REST, PEAK = -80.0, 30.0
RISE_SAMPLES = 2
DISPLAY = (50.0, -100.0)
LEVELS = (30, 60, 90)
SETTINGS = [0, 2] + list(LEVELS) + [0]
# Row columns: cycle duration (s), rate (/min), peak, end-diastolic (foot) value; the recovery
# times (ms) at the three levels; the upstroke's foot and the peak as sample indices.
DURATION, RATE_COLUMN, TOP, FOOT = 2, 3, 4, 6
RECOVERY = (11, 12, 13)
UP_INDEX, PEAK_INDEX = 21, 19
START = 100


def potentials(n, period, repolarisation):
    x = np.full(n, REST)
    for t0 in range(START, n, period):
        for k in range(RISE_SAMPLES + repolarisation + 1):
            if t0 + k >= n:
                break
            if k <= RISE_SAMPLES:
                x[t0 + k] = REST + (PEAK - REST) * k / RISE_SAMPLES
            else:
                x[t0 + k] = PEAK - (PEAK - REST) * (k - RISE_SAMPLES) / repolarisation
    return x


figures = []
for period, repolarisation in ((400, 150), (800, 300), (1500, 500)):
    for noise in (0.0, 0.05):
        what = "period %d ms, repolarisation %d ms, noise %g mV" % (period, repolarisation, noise)
        n = START + 8 * period
        x = (potentials(n, period, repolarisation) + noise * rng.standard_normal(n)).astype(np.float32)
        top, bottom = DISPLAY
        scaled = ((x.astype(float) - bottom) / (top - bottom)).astype(np.float32)
        got = run(build, ["ap %r 0 %d %s %s %r %r %s" % (RATE, n, counted(SETTINGS), counted(scaled), top, bottom,
                                                         counted(x))], "onecycle_probe")[0]
        at = 2
        at += 1 + int(got[at])  # slope
        at += 1 + int(got[at])  # chart
        at += 3  # thresholds, window
        at += 1 + int(got[at])  # boundaries
        count = int(got[at])
        rows = got[at + 1:].reshape(count, 26) if count else np.zeros((0, 26))
        check.true("%s: %d potentials, expected at least 6" % (what, count), count >= 6)
        if not count:
            continue
        sample_ms = 1000.0 / RATE
        clean = noise == 0
        peaks = rows[:, PEAK_INDEX]
        period_error = np.max(np.abs(np.diff(peaks) * sample_ms - period))
        check.true("%s: peak-to-peak period off by %.3g ms" % (what, period_error), period_error <= sample_ms)
        if clean:
            duration_error = np.max(np.abs(rows[:, DURATION] * 1000.0 - period))
            rate_error = np.max(np.abs(rows[:, RATE_COLUMN] - 60000.0 / period))
            check.true("%s: cycle duration off by %.3g ms" % (what, duration_error), duration_error <= sample_ms)
            check.true("%s: rate off by %.3g /min" % (what, rate_error),
                       rate_error <= 60000.0 / (period - 1) - 60000.0 / period)
        peak_error = np.max(np.abs(rows[:, TOP] - PEAK))
        amplitude_error = np.max(np.abs(rows[:, TOP] - rows[:, FOOT] - (PEAK - REST)))
        check.true("%s: peak off by %.3g mV" % (what, peak_error), peak_error <= 4 * noise + 1e-4)
        check.true("%s: amplitude off by %.3g mV" % (what, amplitude_error), amplitude_error <= 8 * noise + 1e-4)
        # From the foot on the clean trace, from the peak under noise.
        offset = RISE_SAMPLES * sample_ms if clean else 0.0
        since = 0.0 if clean else 1.0
        worst = 0.0
        for level, column in zip(LEVELS, RECOVERY):
            # Recovered to s % at the first sample at or past s * D / 100 after the peak.
            expected = offset + math.ceil(level * repolarisation / 100.0 - 1e-9) * sample_ms
            measured = rows[:, column] - since * (rows[:, PEAK_INDEX] - rows[:, UP_INDEX]) * sample_ms
            error = np.max(np.abs(measured - expected))
            worst = max(worst, error)
            check.true("%s: recovery to %d %% %s ms, expected %.0f" % (what, level, measured[:3], expected),
                       error <= sample_ms)
        figures.append("%s: %d potentials; largest errors: period %.3f ms, peak %.3f mV, amplitude %.3f mV, recovery "
                       "times %.3f ms (%s)" % (what, count, period_error, peak_error, amplitude_error, worst,
                                               "from the foot" if clean else "from the peak"))

for line in figures:
    print(line)
check.finish()
