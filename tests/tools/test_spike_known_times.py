"""The spike search of the cycle-detection engine (tests/tools/segmentprobe) on spikes placed
here at known samples and heights on noise, at 20,000 samples per second: every spike found
once and nothing else (Se and +P at least 99 %, a detection within 0.5 ms of a spike finds
it), each found at its own peak sample, so that the periods between spikes and the rate are
exact, and each height within the noise of the truth."""
import sys

import numpy as np

from zvoprobe import Checks, counted, run

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(1969)
RATE = 20000.0
NOISE = 0.05


def train(n, count, regular):
    """Spikes of 0.1 ms half-width centred on whole samples, 6 to 40 ms apart (or every
    10 ms), heights 1.5 to 3; returns the samples, the spike samples and heights."""
    gaps = np.full(count, 200) if regular else rng.integers(120, 800, count)
    at = 400 + np.cumsum(gaps)
    at = at[at < n - 400]
    heights = rng.uniform(1.5, 3.0, len(at))
    t = np.arange(n)
    x = NOISE * rng.standard_normal(n)
    for a, h in zip(at, heights):
        near = slice(a - 40, a + 41)
        x[near] += h * np.exp(-((t[near] - a) / (0.1e-3 * RATE)) ** 2)
    return x.astype(np.float32), at, heights


def score(found, truth, window):
    taken = np.zeros(len(truth), bool)
    true_positives = 0
    matched = []
    for d in found:
        near = np.where((np.abs(truth - d) <= window) & ~taken)[0]
        if near.size:
            b = near[np.argmin(np.abs(truth[near] - d))]
            taken[b] = True
            true_positives += 1
            matched.append(b)
        else:
            matched.append(-1)
    return true_positives, np.array(matched)


# Thresholds: upper 1.0, lower 0.3, a window of 1.5 ms.
settings = [0, 0, 0, 1.0, 0.3, 1.5e-3]
figures = []
for regular in (False, True):
    what = "regular" if regular else "irregular"
    x, at, heights = train(400000, 1500, regular)
    got = run(build, ["spikes %r 0 -1 0 %s %s" % (RATE, counted(settings), counted(x))], "segmentprobe")[0]
    npeaks = int(got[0])
    peaks = got[1:1 + npeaks].astype(int)
    nrecords = int(got[1 + npeaks])
    records = got[2 + npeaks:2 + npeaks + 4 * nrecords].reshape(-1, 4)[:-2]
    tp, matched = score(peaks, at, 0.5e-3 * RATE)
    se, pp = tp / len(at), tp / max(len(peaks), 1)
    check.true("%s: Se %.4f below 0.99" % (what, se), se >= 0.99)
    check.true("%s: +P %.4f below 0.99" % (what, pp), pp >= 0.99)
    on_peak = np.all(peaks[matched >= 0] == at[matched[matched >= 0]])
    check.true("%s: a spike found off its peak sample" % what, on_peak)
    # Periods between neighbouring spikes, found and true, in ms; the mean rate in spikes/s.
    both = (matched[1:] >= 0) & (matched[:-1] == matched[1:] - 1)
    found_periods = np.diff(peaks)[both] * 1000.0 / RATE
    true_periods = np.diff(at)[matched[1:][both] - 1] * 1000.0 / RATE
    check.near("%s: periods" % what, found_periods, true_periods, 0)
    rate_found = (len(peaks) - 1) * RATE / (peaks[-1] - peaks[0])
    rate_true = (len(at) - 1) * RATE / (at[-1] - at[0])
    check.near("%s: rate" % what, rate_found, rate_true, 0)
    # Each classified spike's height is its peak sample: the truth plus that sample's noise.
    classified = records[:, 3].astype(int)
    index = np.searchsorted(at, classified)
    inside = (index < len(at)) & (at[np.minimum(index, len(at) - 1)] == classified)
    height_error = np.abs(records[inside, 0] - heights[index[inside]])
    check.true("%s: %d of %d spikes classified" % (what, inside.sum(), len(records)), inside.sum() >= 0.99 * len(at) - 1)
    check.true("%s: height off by %.3g" % (what, height_error.max()), height_error.max() <= 5 * NOISE)
    if regular:
        check.true("regular: periods of %s ms, not all 10" % np.unique(found_periods), np.all(found_periods == 10.0))
    figures.append("%s: spikes %d found %d  Se %.4f +P %.4f  periods %d exact  rate %.3f/s (truth %.3f)  largest "
                   "height error %.3f" % (what, len(at), len(peaks), se, pp, len(found_periods), rate_found, rate_true,
                                          height_error.max()))

for line in figures:
    print(line)
check.finish()
