"""FIR designs and filtering against scipy.signal and numpy."""
import math
import sys

import numpy as np
from scipy import signal

from zvoprobe import Checks, counted, numbers, run

build = sys.argv[1]
check = Checks()
f32 = np.float32
WINDOWS = {0: "hamming", 1: "boxcar", 2: "bartlett", 3: "hann", 4: "blackman", 5: "blackmanharris"}


def nyquist_fraction(f, fs):
    """The filter's cut-off: (f + f) / fs in single precision."""
    return float((f32(f) + f32(f)) / f32(fs))


# Low-pass kernels against firwin with the same symmetric window.
commands, expected = [], []
for type_, window in WINDOWS.items():
    for order, fs, fh in [(11, 1000, 50), (51, 1000, 123.4), (201, 44100, 3000), (75, 250, 30)]:
        commands += ["fir %r 0 %r %d %d" % (fs, fh, order, type_), "coef"]
        expected.append((type_, order, signal.firwin(order, nyquist_fraction(fh, fs), window=window)))
answers = run(build, commands)
for i, (type_, order, taps) in enumerate(expected):
    check.near("firwin %s %d" % (WINDOWS[type_], order), answers[2 * i + 1], taps, 1e-9)

# The lower kernel of a band design is the low-pass at the lower cut-off.
answers = run(build, ["fir 1000 20 80 101 0", "lowcoef", "coef"])
check.near("lower kernel", answers[1], signal.firwin(101, nyquist_fraction(20, 1000), window="hamming"), 1e-9)
check.near("upper kernel", answers[2], signal.firwin(101, nyquist_fraction(80, 1000), window="hamming"), 1e-9)

# Savitzky-Golay taps: savgol_coeffs in dot order, divided by d! (not scaled).
commands, expected = [], []
for window, poly, deriv in [(5, 2, 0), (7, 2, 0), (7, 3, 1), (9, 4, 2), (11, 3, 3), (25, 4, 0),
                            (25, 2, 1), (31, 6, 0), (15, 5, 3), (21, 4, 2)]:
    commands += ["firdef 1000 %d 0 %d %d 8" % (poly, window, deriv + 1), "coef"]
    expected.append(((window, poly, deriv),
                     signal.savgol_coeffs(window, poly, deriv=deriv, use="dot") / math.factorial(deriv)))
answers = run(build, commands)
for i, (what, taps) in enumerate(expected):
    check.near("savgol %s" % (what,), answers[2 * i + 1], taps, 1e-5)


def record_reference(x, h1, h2, mode):
    """Record filtering: zero history before, reflection after, aligned by half the order."""
    n, taps = len(x), len(h1)
    c = taps // 2
    y = np.concatenate([np.zeros(taps - 1), x, x[::-1][:c]])
    s1 = np.convolve(y, h1)[c + taps - 1:c + taps - 1 + n]
    s2 = np.convolve(y, h2)[c + taps - 1:c + taps - 1 + n]
    return {0: s1, 1: x - s2, 2: s1 - s2, 3: x - (s2 - s1)}[mode]


rng = np.random.default_rng(8)
x = rng.standard_normal(1500).astype(f32).astype(float)
designs = [("0 60", 0), ("30 500", 1), ("30 90", 2), ("90 30", 3)]
for band, mode in designs:
    setup = "fir 1000 %s 61 0" % band
    answers = run(build, [setup, "coef", "lowcoef", "record " + counted(x), setup, "array " + counted(x)])
    check.true("band mode of %s" % band, answers[0][1] == mode)
    ref = record_reference(x, answers[1], answers[2], mode)
    check.near("record mode %d" % mode, answers[3], ref.astype(f32), 1e-6)
    check.near("array mode %d" % mode, answers[5], ref.astype(f32), 1e-6)

    # Sample by sample: the first c samples pass, then the delayed band output.
    answers = run(build, [setup, "coef", "lowcoef", "stream " + counted(x[:300])])
    h1, h2 = answers[1], answers[2]
    taps = len(h1)
    y = np.concatenate([np.zeros(taps - 1), x[:300]])
    s1 = np.convolve(y, h1)[taps - 1:taps - 1 + 300]
    s2 = np.convolve(y, h2)[taps - 1:taps - 1 + 300]
    ref = {0: s1, 1: x[:300] - s2, 2: s1 - s2, 3: x[:300] - (s2 - s1)}[mode]
    ref[:taps // 2] = x[:taps // 2]
    check.near("stream mode %d" % mode, answers[3], ref, 1e-12)

# The sample-by-sample high-pass: zeros until the ring is full.
answers = run(build, ["fir 1000 30 500 61 0", "lowcoef", "hpstream " + counted(x[:300])])
y = np.concatenate([np.zeros(60), x[:300]])
ref = x[:300] - np.convolve(y, answers[1])[60:360]
ref[:61] = 0.0
check.near("high-pass stream", answers[2], ref, 1e-12)

# The notch over an array: two notch sections from the first sample, then a second pass.
answers = run(build, ["notch 0.05 0.15", "iircoef", "notch 0.1 0", "iircoef",
                      "notcharray 1000 50 1 " + counted(x[:2000])])


def sections_from_first_sample(coefficients, signal_in):
    """Both sections start with every history value at the first input sample."""
    out = np.asarray(signal_in, dtype=float)
    start = out[0]
    for s in (coefficients[:5], coefficients[5:]):
        b, a = s[:3], [1.0, -s[3], -s[4]]
        zi = signal.lfiltic(b, a, y=[start, start], x=[start, start])
        out, _ = signal.lfilter(b, a, out, zi=zi)
    return out


first = sections_from_first_sample(answers[1], x[:2000]).astype(f32).astype(float)
second = sections_from_first_sample(answers[3], first).astype(f32)
check.near("notch array", answers[4], second, 1e-5)

# The preview transform against numpy.fft, and its refused sizes.
commands, expected = [], []
for n in [2, 4, 8, 64, 1024, 4096]:
    z = rng.standard_normal(n) + 1j * rng.standard_normal(n)
    commands.append("czfft %d %s %s" % (n, numbers(z.real), numbers(z.imag)))
    expected.append(np.fft.fft(z))
commands.append("czfft 12 %s %s" % (numbers(np.ones(12)), numbers(np.zeros(12))))
answers = run(build, commands)
for got, ref in zip(answers, expected):
    check.true("czfft code", got[0] == 0)
    check.near("czfft %d" % len(ref), got[1::2] + 1j * got[2::2], ref, 1e-11 * np.max(np.abs(ref)))
check.true("czfft 12 refused", answers[-1][0] == -1 and np.all(answers[-1][1::2] == 1.0))

# The response preview: log power of the preview kernel, 0 dB at 0.9, first value 0.
answers = run(build, ["fir 1000 0 100 201 0", "respcoef", "imp -1"])
kernel, preview = answers[1], answers[2]
check.true("preview size", preview[0] == 512 and preview[1] == 512)
power = np.abs(np.fft.fft(kernel, 1024)[:512]) ** 2
ref = ((np.log10(power) + 10.0) / 10.0 - 0.1).astype(f32)
ref[0] = 0.0
check.near("preview", preview[2:], ref, 2e-5)
check.finish()
