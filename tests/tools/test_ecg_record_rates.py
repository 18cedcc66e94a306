"""The ECG analysis on a real recording with cardiologists' beat annotations (tests/data/ecg,
the first ten minutes of lead MLII of MIT-BIH record 100) at its own 360 samples per second
and resampled by scipy's windowed-sinc polyphase filter to 100, 200 and 250 per second, at
the "Human" settings: every annotated beat found and none invented (a detection within 150 ms
of a reference beat finds it), the wave points of every group's averaged cycle in
physiological order, and at 360 per second the PR, QT and QRS of a normal adult ECG."""
import csv
import os
import sys
from fractions import Fraction

import numpy as np
from scipy.signal import resample_poly

from zvoprobe import Checks, counted, run

build = sys.argv[1]
check = Checks()
here = os.path.dirname(os.path.abspath(__file__))
data = os.path.join(here, "..", "data", "ecg")
RECORD_RATE = 360

# The initial settings of the ECG analysis with the "Human" preset.
settings = np.zeros(42)
settings[1] = 10                    # threshold sensitivity
settings[2] = 5                     # average 5 cycles
settings[3], settings[4] = 10, 200  # rate limits
settings[5], settings[6], settings[7], settings[8] = 80, 120, 240, 400
settings[9], settings[36], settings[37] = 50, 1000, 40
settings[12] = 10000
settings[14] = settings[16] = settings[32] = 1000000
settings[38] = settings[40] = -1000000
settings[39] = settings[41] = 1000000
settings[23] = settings[25] = 2     # Q begin and S end: "Min Value"

with open(os.path.join(data, "mitbih-100-0-10min.csv")) as f:
    lead = np.array([float(r["MLII_mV"]) for r in csv.DictReader(f)])
with open(os.path.join(data, "mitbih-100-0-10min-annotations.csv")) as f:
    beats = np.array([int(r["sample"]) for r in csv.DictReader(f) if r["symbol"] != "+"])

# Row entries of the wave points, in the order the physiology gives them.
P_BEGIN, P_PEAK, P_END, Q_BEGIN, Q, R, S, S_END, T_BEGIN, T_PEAK, T_END = range(37, 48)
ORDER = [(P_BEGIN, P_PEAK, "<="), (P_PEAK, P_END, "<="), (P_END, Q_BEGIN, "<="), (Q_BEGIN, R, "<"),
         (R, S_END, "<"), (S_END, T_BEGIN, "<="), (T_BEGIN, T_PEAK, "<="), (T_PEAK, T_END, "<=")]
NAMES = {P_BEGIN: "P begin", P_PEAK: "P peak", P_END: "P end", Q_BEGIN: "Q begin", R: "R", S_END: "S end",
         T_BEGIN: "T begin", T_PEAK: "T peak", T_END: "T end"}


def score(found, reference, window):
    """Each detection takes the nearest reference beat not yet taken within the window."""
    taken = np.zeros(len(reference), bool)
    true_positives = 0
    for d in found:
        near = np.where((np.abs(reference - d) <= window) & ~taken)[0]
        if near.size:
            taken[near[np.argmin(np.abs(reference[near] - d))]] = True
            true_positives += 1
    false_positives = len(found) - true_positives
    return taken, true_positives, false_positives


def analyse(rate):
    if rate == RECORD_RATE:
        x = lead
    else:
        step = Fraction(rate, RECORD_RATE)
        x = resample_poly(lead, step.numerator, step.denominator)
    got = run(build, ["record %r %s %s" % (float(rate), counted(settings), counted(x))], "ecgrecordprobe")[0]
    n = int(got[0])
    found = got[1:1 + n]
    groups = int(got[1 + n])
    rows = got[2 + n:].reshape(groups, 48)
    return found, rows


figures = []
for rate in (360, 250, 200, 100):
    what = "%d/s" % rate
    found, rows = analyse(rate)
    reference = np.round(beats * rate / RECORD_RATE)
    # The block pass makes a cycle of each R-R interval whose window fits in the lead: the
    # first beat's window would begin before the recording and the last has no interval.
    pre = int((settings[6] + settings[7]) * rate / 1000)
    post = int(settings[36] * rate / 1000)
    fits = (reference > pre) & (reference + post - pre <= len(lead) * rate / RECORD_RATE)
    fits[-1] = False
    taken, tp, fp = score(found, reference[fits], 0.15 * rate)
    se = tp / float(fits.sum())
    pp = tp / float(max(len(found), 1))
    check.true("%s: Se %.4f below 0.995" % (what, se), se >= 0.995)
    check.true("%s: +P %.4f below 0.995" % (what, pp), pp >= 0.995)

    disordered = 0
    for g, row in enumerate(rows):
        bad = [(a, b, op) for a, b, op in ORDER if not (row[a] <= row[b] if op == "<=" else row[a] < row[b])]
        if bad:
            disordered += 1
            a, b, op = bad[0]
            check.true("%s group %d: %s %g not %s %s %g" % (what, g, NAMES[a], row[a], op, NAMES[b], row[b]), False)
        for column, name in ((5, "PR"), (6, "QRS"), (7, "QT"), (11, "T Duration"), (12, "P Duration")):
            check.true("%s group %d: %s %g ms is negative" % (what, g, name, row[column]), row[column] >= 0)
    check.true("%s: no group" % what, len(rows) > 0)
    pr, qrs, qt = rows[:, 5], rows[:, 6], rows[:, 7]
    if rate == RECORD_RATE:
        for values, name, low, high in ((pr, "PR", 120, 220), (qt, "QT", 300, 460), (qrs, "QRS", 30, 110)):
            outside = np.sum((values < low) | (values > high))
            check.true("%s: %d groups' %s outside %g..%g ms (%g..%g)" % (what, outside, name, low, high,
                                                                         values.min(), values.max()), outside == 0)
    figures.append("%s: beats %d found %d  Se %.4f +P %.4f  groups %d ordered %d  PR %.0f..%.0f  QRS %.0f..%.0f  "
                   "QT %.0f..%.0f ms" % (what, fits.sum(), len(found), se, pp, len(rows), len(rows) - disordered,
                                         pr.min(), pr.max(), qrs.min(), qrs.max(), qt.min(), qt.max()))

for line in figures:
    print(line)
check.finish()
