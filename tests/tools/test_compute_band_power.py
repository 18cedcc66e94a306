"""The band-power channels (Power and the EEG band powers), the EEG index and the heart-rate
variability bands online and offline against numpy.fft: each window weighted by scipy's
periodic Blackman window, the spectrum scaled by 2 / N and its squared bins summed over the
band, on sines and sums of sines of known amplitude and frequency and on a beat train whose
rate is modulated at known frequencies."""
import math
import sys

import numpy as np
from scipy.signal import get_window

from computeprobe import Block, run
from zvoprobe import Checks

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(5931)
EPS32 = float(np.finfo(np.float32).eps)

POWER, CARDIAC, EEG = 10, 11, 12
EEG_POWER_BANDS = {7: (8, 12), 8: (12, 40), 9: (4, 7), 10: (1, 3), 11: (12, 15), 12: (15, 18), 13: (18, 40),
                   15: (30, 100)}
INDEX_BINS = ((8, 11), (12, 39), (4, 6), (1, 2))  # alpha, beta, theta, delta
RESOLUTION_WINDOW = {0: 0.1, 1: 1.0, 2: 10.0, 3: 100.0}  # seconds, by param4


def trunc(value):
    return 0 if math.isnan(value) else int(value)


def spectrum(x, start, n):
    """The scaled spectrum of the window of n samples from start."""
    return np.fft.fft(x[start:start + n].astype(np.float64) * get_window("blackman", n)) * (2.0 / n)


def band_power(scaled, lower, upper):
    lower, upper = max(lower, 0), min(upper, scaled.size - 1)
    if lower > upper:
        return 0.0, 0.0
    terms = np.abs(scaled[lower:upper + 1]) ** 2
    return float(terms.sum()), float(np.abs(scaled) @ np.abs(scaled))


def online_spectra(x, n):
    """The window starts of the online spectra, with the frame of each: the first at frame
    n + hop - 1 from sample 0, then one every hop."""
    hop = max(n // 5, 1)
    starts, frames = [], []
    frame = n + hop - 1
    while frame < x.size:
        starts.append(len(starts) * hop)
        frames.append(frame)
        frame += hop
    return starts, frames


def held(frames, values, total):
    """Each value from its frame on, 0 before the first."""
    out = np.zeros(total)
    for frame, value in zip(frames, values):
        out[frame:] = value
    return out


def online_power_reference(x, fs, upper_hz, lower_hz):
    """The online band power with param3 = 1: the window of the single-precision rate."""
    rate = np.float32(fs)
    n = trunc(float(rate))
    lo, hi = trunc(lower_hz), trunc(upper_hz)
    lo, hi = min(lo, hi), max(lo, hi)
    lower = trunc(float(np.float32(np.float32(lo * n) / rate)))
    upper = trunc(float(np.float32(np.float32(hi * n) / rate)))
    lower, upper = min(max(lower, 0), n - 1), min(max(upper, 0), n - 1)
    starts, frames = online_spectra(x, n)
    values, tolerances = [], []
    for start in starts:
        value, energy = band_power(spectrum(x, start, n), lower, upper)
        values.append(value)
        tolerances.append((upper - lower + 4) * EPS32 * value + 1e-12 * energy)
    return held(frames, values, x.size), held(frames, tolerances, x.size)


def offline_power_reference(x, fs, upper_hz, lower_hz, window, edge=0):
    """The offline band power over windows of trunc(window) samples every window / 5, each
    value over its hop, the last over the tail, and the edges flattened."""
    n = trunc(window)
    hop = n // 5
    rate = float(np.float32(fs))
    upper, lower = trunc(upper_hz * n / rate), trunc(lower_hz * n / rate)
    count = x.size
    frames = (count - n) // hop if count >= n else 0
    out = np.zeros(count)
    tol = np.zeros(count)
    last = last_tol = 0.0
    for f in range(frames):
        value, energy = band_power(spectrum(x, f * hop, n), lower, upper)
        last, last_tol = value, (upper - lower + 4) * EPS32 * value + 1e-12 * energy
        out[f * hop:f * hop + hop] = last
        tol[f * hop:f * hop + hop] = last_tol
    out[frames * hop:] = last
    tol[frames * hop:] = last_tol
    e = n // 2 + edge
    out[:e], out[count - e:] = out[e], out[count - 1 - e]
    tol[:e], tol[count - e:] = tol[e], tol[count - 1 - e]
    return out, tol


def index_reference(x, fs, numerator, denominator):
    """The EEG index: half the squared bins of each band, numerator bands over denominator
    bands by the masks' four lowest bits; each value held from its spectrum's frame."""
    n = trunc(float(np.float32(fs)))
    starts, frames = online_spectra(x, n)
    values, tolerances = [], []
    for start in starts:
        scaled = spectrum(x, start, n)
        bands = [0.5 * band_power(scaled, lo, min(hi, n - 1))[0] for lo, hi in INDEX_BINS]
        num = sum(b for k, b in enumerate(bands) if numerator & 15 & (1 << k))
        den = sum(b for k, b in enumerate(bands) if denominator & 15 & (1 << k))
        value = num / den if den != 0 else 0.0
        values.append(value)
        tolerances.append(40 * EPS32 * abs(value) + (1e-9 if den == 0 else 0.0))
    return held(frames, values, x.size), held(frames, tolerances, x.size)


def within(what, got, expected, tolerance):
    if got.shape != expected.shape:
        check.true("%s: %d values, expected %d" % (what, got.size, expected.size), False)
        return
    error = np.abs(got.astype(np.float64) - expected)
    worst = int(np.argmax(error - tolerance)) if error.size else 0
    check.true("%s: error %.3g above %.3g at %d" % (what, error[worst] if error.size else 0,
                                                     tolerance[worst] if error.size else 0, worst),
               np.all(error <= tolerance))


def sines(n, fs, components, noise=0.0):
    t = np.arange(n) / fs
    x = sum(a * np.sin(2 * np.pi * f * t + p) for a, f, p in components)
    return (x + noise * rng.standard_normal(n)).astype(np.float32)


# ---- EEG band powers online and offline: sums of sines on and between the bins, bins shared
# by neighbouring bands (12 Hz in Alpha and Beta, 15 Hz in Beta Low and Beta Mid), a mean
# that only the offline Delta Power (from bin 0) takes in.
for fs, seconds in ((1000.0, 4.0), (250.0, 6.0), (100.0, 8.0), (256.0, 5.0)):
    n = int(fs * seconds)
    x = sines(n, fs, ((1.0, 10.0, 0.3), (0.5, 12.0, 1.1), (2.0, 2.5, 0.0), (0.8, 15.0, 2.0), (0.3, 35.0, 0.4),
                      (1.5, 6.3, 0.9)), noise=0.2) + np.float32(0.7)
    block = Block(fs).source(0, x)
    subtypes = [s for s in EEG_POWER_BANDS if s != 15 or fs >= 200]
    for subtype in subtypes:
        block.channel(EEG, subtype, (0, 0, 0, 0), (0,))
    online, offline, codes = run(build, block)
    for k, subtype in enumerate(subtypes):
        lower, upper = EEG_POWER_BANDS[subtype]
        expected, tolerance = online_power_reference(x, fs, upper, lower)
        within("EEG %d online at %g" % (subtype, fs), online[k], expected, tolerance)
        offline_lower = float(np.float32(0.1)) if subtype == 10 else lower
        expected, tolerance = offline_power_reference(x, fs, upper, offline_lower, fs)
        check.true("EEG %d offline at %g: code %d" % (subtype, fs, codes[k]), codes[k] == 0)
        within("EEG %d offline at %g" % (subtype, fs), offline[k], expected, tolerance)

# The offline Delta Power takes in the window's mean (bin 0), the online one does not.
fs = 500.0
x = (5.0 + sines(3000, fs, ((1.0, 2.0, 0.0),))).astype(np.float32)
block = Block(fs).source(0, x)
block.channel(EEG, 10, (0, 0, 0, 0), (0,))
online, offline, _ = run(build, block)
# Bin 0 of the mean 5 is 2 x 5 x 0.42: the offline value is larger by about 4.2^2 (the 2 Hz
# sine's window lines reach bin 0 from both sides with 0.04 each, moving it by up to
# 2 x 4.2 x 0.08).
# The online window that starts at sample s gives its value at frame s + N + H - 1.
starts = np.arange(1000, 2000, 100)
gap = offline[0][starts].astype(np.float64) - online[0][starts + 599]
check.true("Delta Power offline takes in bin 0: %.4g to %.4g" % (gap.min(), gap.max()),
           np.all(np.abs(gap - 4.2 ** 2) < 2 * 4.2 * 0.08 + 0.01))

# ---- The Power function: its band and each resolution; the window of "10 Hz" below 80 per
# second (7 samples or fewer) computes nothing and the samples stay 0.
fs = 400.0
x = sines(int(fs * 30), fs, ((1.0, 20.0, 0.2), (3.0, 50.5, 0.0), (0.5, 123.0, 1.0)), noise=0.1)
cases = [(p4, upper, lower) for p4 in (0, 1, 2) for upper, lower in ((60.0, 10.0), (200.0, 0.0), (55.5, 49.7))]
block = Block(fs).source(0, x)
for p4, upper, lower in cases:
    block.channel(POWER, 0, (upper, lower, 51, p4), (0,))
block.channel(POWER, 0, (60.0, 10.0, 51, 7), (0,))  # no such resolution: param3 stays 51
online, offline, codes = run(build, block)
for k, (p4, upper, lower) in enumerate(cases):
    expected, tolerance = offline_power_reference(x, fs, upper, lower, fs * RESOLUTION_WINDOW[p4])
    within("Power %g to %g Hz, resolution %d" % (lower, upper, p4), offline[k], expected, tolerance)
    check.true("Power online is 0", not online[k].any())
expected, tolerance = offline_power_reference(x, fs, 60.0, 10.0, 51)
within("Power with param3 as stored", offline[-1], expected, tolerance)
block = Block(70.0).source(0, sines(700, 70.0, ((1.0, 5.0, 0.0),)))
block.channel(POWER, 0, (30, 0, 51, 0), (0,))
online, offline, codes = run(build, block)
check.true("Power at 70 per second with a window of 7: zeros", offline[0].size == 700 and not offline[0].any())

# ---- Closed form: a sine of amplitude 1 at 10 Hz at 1000 per second. Its Blackman lines are
# 0.42 at bin 10, 0.25 at 9 and 11, 0.04 at 8 and 12: Alpha Power 0.42^2 + 2 (0.25^2 +
# 0.04^2), Beta Power 0.04^2 (bin 12 only), the Relaxation index 0.5 (0.42^2 + 2 0.25^2 +
# 0.04^2) over 0.5 0.04^2, online and offline.
fs = 1000.0
x = sines(5000, fs, ((1.0, 10.0, 0.0),))
block = Block(fs).source(0, x)
block.channel(EEG, 7, (0, 0, 0, 0), (0,))
block.channel(EEG, 8, (0, 0, 0, 0), (0,))
block.channel(EEG, 16, (1, 2, 1, 0), (0,))
online, offline, _ = run(build, block)
alpha, beta = 0.42 ** 2 + 2 * (0.25 ** 2 + 0.04 ** 2), 0.04 ** 2
relaxation = (0.42 ** 2 + 2 * 0.25 ** 2 + 0.04 ** 2) / 0.04 ** 2
for what, series, value in (("Alpha", online[0], alpha), ("Beta", online[1], beta), ("index", online[2], relaxation),
                            ("offline Alpha", offline[0], alpha), ("offline Beta", offline[1], beta),
                            ("offline index", offline[2], relaxation)):
    settled = series[1200:3800].astype(np.float64)
    check.near("10 Hz sine: %s" % what, settled, np.full(settled.size, value), 1e-5 * value)
check.true("online values 0 for the first N + H - 1 frames",
           not online[0][:1199].any() and not online[2][:1199].any() and online[0][1199] > 0)

# ---- The EEG index: every combination of the numerator and denominator masks (bits above
# the fourth ignored, an empty denominator giving 0), online and offline (the online index
# run over the stored samples, lag included, with its edges flattened).
fs = 128.0
x = sines(int(fs * 6), fs, ((2.0, 10.0, 0.1), (1.0, 20.0, 0.5), (1.5, 5.0, 0.2), (3.0, 1.5, 0.0)), noise=0.3)
e = int(fs) // 2


def index_block(masks):
    """One block of index channels (at most 128 computed channels a block)."""
    block = Block(fs).source(0, x)
    for num, den in masks:
        block.channel(EEG, 16, (num, den, 0, 0), (0,))
    online, offline, codes = run(build, block)
    for k, (num, den) in enumerate(masks):
        expected, tolerance = index_reference(x, fs, num, den)
        within("index %d over %d online" % (num, den), online[k], expected, tolerance)
        flat, ftol = expected.copy(), tolerance.copy()
        flat[:e], flat[-e:] = expected[e], expected[-1 - e]
        ftol[:e], ftol[-e:] = tolerance[e], tolerance[-1 - e]
        within("index %d over %d offline" % (num, den), offline[k], flat, ftol)
        if den & 15 == 0:
            check.true("index %d over an empty denominator is 0" % num, not online[k].any() and not offline[k].any())


index_block([(num, den) for num in range(8) for den in range(16)])
index_block([(num, den) for num in range(8, 16) for den in range(16)])
index_block([(16 + 5, 32 + 2), (-1, 3)])

# ---- Online bins beyond the spectrum: the Gamma Power at 150 and 60 per second sums its bins
# from 30 to the last one; at 30 per second the index's Beta band ends at the last bin, 29.
for fs in (150.0, 60.0):
    x = sines(int(fs * 4), fs, ((1.0, 25.0, 0.0), (0.5, 40.0, 0.3)), noise=0.1)
    block = Block(fs).source(0, x)
    block.channel(EEG, 15, (0, 0, 0, 0), (0,))
    online, offline, codes = run(build, block)
    expected, tolerance = online_power_reference(x, fs, 100, 30)
    within("Gamma Power online at %g" % fs, online[0], expected, tolerance)
    check.true("Gamma Power offline at %g: code 35, empty" % fs, codes[0] == 35 and offline[0].size == 0)
fs = 30.0
x = sines(300, fs, ((1.0, 10.0, 0.0), (1.0, 13.0, 0.0)))
block = Block(fs).source(0, x)
block.channel(EEG, 16, (1, 2, 0, 0), (0,))
online, _, _ = run(build, block)
expected, tolerance = index_reference(x, fs, 1, 2)
within("index at 30 per second, Beta to bin 29", online[0], expected, tolerance)

# ---- Heart-rate variability: a beat train whose interval is modulated at 0.03, 0.1 and
# 0.25 Hz. The RR series is known from the beats' peak samples: each interval in ms from
# one beat to the next fills the samples up to the second, 0 after the last beat. The bands
# are bins 3 to 15, 15 to 40 and 3 to 40 of 100 s windows (0.01 Hz a bin): the low band
# starts at bin 3 because the single-precision 0.04 lies just below 0.04.
fs = 50.0
seconds = 420.0
n = int(fs * seconds)
peaks, t = [], 1.0
while t < seconds - 1:
    peaks.append(int(round(t * fs)))
    t += 0.9 + 0.04 * math.sin(2 * math.pi * 0.03 * t) + 0.03 * math.sin(2 * math.pi * 0.1 * t) + \
        0.02 * math.sin(2 * math.pi * 0.25 * t)
ecg = np.zeros(n, dtype=np.float32)
for p in peaks:
    ecg[p - 1], ecg[p], ecg[p + 1] = 0.6, 1.0, 0.55  # one highest sample per beat
rr = np.zeros(n)
position = 0
for previous, peak in zip(peaks, peaks[1:]):
    rr[position:peak] = float(np.float32(np.float32(peak - previous) * np.float32(1000.0) / np.float32(fs)))
    position = peak
block = Block(fs).source(0, ecg)
for subtype in (5, 6, 7, 9):
    block.channel(CARDIAC, subtype, (0.8, 0.3, 0, 0), (0,))
online, offline, codes = run(build, block)
window = int(fs * 100)
bands = {5: (0.04, 0.15), 6: (0.15, 0.4), 7: (0.04, 0.4), 9: (0.0, 0.4)}
for k, subtype in enumerate((5, 6, 7, 9)):
    lower, upper = (float(np.float32(f)) for f in bands[subtype])
    expected, tolerance = offline_power_reference(rr.astype(np.float32), fs, upper, lower, window)
    within("HRV %d" % subtype, offline[k], expected, tolerance)
    check.true("HRV %d online is 0" % subtype, not online[k].any())
# The bin rule matters: the low band from bin 4 misses the 0.03 Hz line's spread.
from_bin4, _ = offline_power_reference(rr.astype(np.float32), fs, float(np.float32(0.15)), 0.04 + 1e-9, window)
check.true("HRV low band starts at bin 3, not 4",
           np.min(np.abs(offline[0][window:-window] - from_bin4[window:-window])) > 1e-3 * np.max(from_bin4))

check.finish()
