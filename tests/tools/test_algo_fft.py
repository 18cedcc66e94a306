"""The mixed-radix FFT against FFTW and numpy.fft; band powers against a numpy loop."""
import sys

import numpy as np

from zvoprobe import Checks, counted, numbers, run

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(21)
f32 = np.float32

# Random input against FFTW for accepted lengths up to 2^20.
lengths = [2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 16, 17, 19, 23, 25, 27, 48, 49, 121, 210, 360, 529, 1000, 1024,
           2048, 4096, 6000, 11025, 44100, 48000, 65536, 100000, 1 << 17, 362880, 1000000, 1 << 20]
answers = run(build, ["fftw %d %d" % (n, i) for i, n in enumerate(lengths)])
if answers[0][0] == -1:
    sys.exit("the probe was built without FFTW")
for n, (code, max_err, max_mag, rms_err, rms_mag) in zip(lengths, answers):
    check.true("length %d refused with %d" % (n, code), code == 0)
    check.true("length %d: max error %.3g of %.3g" % (n, max_err, max_mag), max_err <= 1e-11 * max_mag)
    check.true("length %d: rms error %.3g of %.3g" % (n, rms_err, rms_mag), rms_err <= 1e-12 * rms_mag)

# A prepared length against FFTW: every accepted length up to 4096 (a refused one stays
# refused) and the long windows, on separate arrays, on one interleaved array and on real
# input (against FFTW's real-to-complex transform).
def accepted(n):
    """The transform's length rule: prime factors up to 23, and a square-free part of two
    or more factors (after the factors of 16, the odd squares and one 4 are taken out)
    whose product is at most 210."""
    k, p, largest = n, 2, 1
    while p * p <= k:
        while k % p == 0:
            k //= p
            largest = max(largest, p)
        p += 1
    if max(largest, k) > 23:
        return False
    k = n
    while k % 16 == 0:
        k //= 16
    j = 3
    while j * j <= k:
        while k % (j * j) == 0:
            k //= j * j
        j += 2
    if k <= 4:
        return True
    if k % 4 == 0:
        k //= 4
    return sum(1 for q in (2, 3, 5, 7, 11, 13, 17, 19, 23) if k % q == 0) < 2 or k <= 210


prepared = [(n, isn) for n in range(2, 4097) if accepted(n) for isn in (-1 - n % 2, 0)]
prepared += [(n, isn) for n in (1000, 1024, 4096, 65536, 100000) for isn in (-1, -2, 0)]
answers = run(build, ["fftwprepared %d %d %d" % (n, n, isn) for n, isn in prepared])
for (n, isn), (code, max_err, max_mag, rms_err, rms_mag) in zip(prepared, answers):
    check.true("prepared %d refused with %d" % (n, code), code == 0)
    check.true("prepared %d (%d): max error %.3g of %.3g" % (n, isn, max_err, max_mag), max_err <= 1e-12 * max_mag)
    check.true("prepared %d (%d): rms error %.3g of %.3g" % (n, isn, rms_err, rms_mag), rms_err <= 1e-13 * rms_mag)

# The scaled transform and the backward direction against numpy.fft.
commands, expected = [], []
for n in [12, 30, 100, 1000]:
    z = rng.standard_normal(n) + 1j * rng.standard_normal(n)
    commands.append("fft %d %s %s" % (n, numbers(z.real), numbers(z.imag)))
    expected.append(2.0 / n * np.fft.fft(z))
    commands.append("sing %d 1 %s %s" % (n, numbers(z.real), numbers(z.imag)))
    expected.append(n * np.fft.ifft(z))
for got, ref in zip(run(build, commands), expected):
    check.near("transform of %d" % len(ref), got[1::2] + 1j * got[2::2], ref, 1e-13 * np.max(np.abs(ref)))

# The real-data step: 2n real values stored alternately, transformed, then completed,
# give twice their transform for bins 0 .. n; the inverse preparation and the
# backward transform give 4n times the values.
for n in [5, 8, 30, 500]:
    x = rng.standard_normal(2 * n)
    half = run(build, ["sing %d -1 %s %s" % (n, numbers(x[0::2]), numbers(x[1::2]))])[0]
    a, b = np.append(half[1::2], 0.0), np.append(half[2::2], 0.0)
    done = run(build, ["realtr %d -1 %s %s" % (n, numbers(a), numbers(b))])[0]
    ref = 2.0 * np.fft.rfft(x)
    check.near("realtr forward %d" % n, done[:n + 1] + 1j * done[n + 1:], ref, 1e-13 * np.max(np.abs(ref)))
    back = run(build, ["realtr %d 1 %s %s" % (n, numbers(done[:n + 1]), numbers(done[n + 1:]))])[0]
    prepared_a, prepared_b = back[:n], back[n + 1:2 * n + 1]
    values = run(build, ["sing %d 1 %s %s" % (n, numbers(prepared_a), numbers(prepared_b))])[0]
    check.near("realtr backward %d" % n, values[1::2], 4 * n * x[0::2], 1e-12 * 4 * n)
    check.near("realtr backward odd %d" % n, values[2::2], 4 * n * x[1::2], 1e-12 * 4 * n)


def frames(x, count, n, value):
    """The sliding-window series: periodic Blackman, hop n // 5, the last frame for the tail."""
    hop = n // 5
    count_frames = (count - n) // hop if count >= n else 0
    i = np.arange(n)
    window = 0.42 - 0.5 * np.cos(2 * np.pi * i / n) + 0.08 * np.cos(4 * np.pi * i / n)
    out = np.zeros(count)
    last = 0.0
    for f in range(count_frames):
        spectrum = 2.0 / n * np.fft.fft(x[f * hop:f * hop + n] * window)
        last = float(f32(value(np.abs(spectrum) ** 2)))
        out[f * hop:f * hop + hop] = last
    out[count_frames * hop:] = last
    return out


def band(power, n, rate, lo_hz, hi_hz):
    lo, hi = int(lo_hz * n / float(f32(rate))), int(hi_hz * n / float(f32(rate)))
    lo, hi = max(lo, 0), min(hi, n - 1)
    return float(np.sum(power[lo:hi + 1])) if lo <= hi else 0.0


t = np.arange(3000)
x = (np.sin(2 * np.pi * 10.3 * t / 250.0) + 0.5 * np.sin(2 * np.pi * 22 * t / 250.0) +
     0.2 * rng.standard_normal(3000)).astype(f32).astype(float)
for rate, hi, lo, n in [(250, 12, 8, 256), (250, 30, 15, 250), (250.3, 40, 0.5, 1000), (250, 200, 100, 128)]:
    got = run(build, ["power %r %r %r %d %d %s" % (rate, hi, lo, n, len(x), counted(x))])[0]
    ref = frames(x, len(x), n, lambda p: band(p, n, rate, lo, hi))
    check.near("band power %r-%r over %d" % (lo, hi, n), got, ref, 1e-5, relative=True)

bands = [8, 12, 20, 24, 1, 6, 14, 18]  # numerator bands 8-12 and 20-24 Hz, denominator 1-6 and 14-18 Hz
for n in [250, 512]:
    got = run(build, ["powerratio 250 2 2 %d %s %d %s" % (n, counted(bands), len(x), counted(x))])[0]
    ref = frames(x, len(x), n, lambda p: (band(p, n, 250, 8, 12) + band(p, n, 250, 20, 24)) /
                 (band(p, n, 250, 1, 6) + band(p, n, 250, 14, 18)))
    check.near("power ratio over %d" % n, got, ref, 1e-5, relative=True)
check.finish()
