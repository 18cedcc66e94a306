"""Outside check of the FIR filter set-up's preview: each file holds one design, its header
line (sampling speed, high and low cut-off, order, window), the filter's coefficients on the
second line and the preview values on the third. The preview of n values must be the
coefficients, zero-padded to 2n points, transformed with numpy.fft.rfft: value k is
(log10(|H_k|^2) + 10) / 10 - 0.1 (0.9 at 0 dB), and value 0 is 0. Values are compared
within float tolerance down to -100 dB; below that the transform is rounding noise, and
both sides need only lie below -100 dB. The check also asks that the transform holds the
taps (2n at least their number, 2n a power of two from 1024 up) and prints the largest
difference seen."""
import sys

import numpy as np

DB_FLOOR = 1e-10  # |H|^2 of -100 dB
TOLERANCE = 1e-6


def check(path):
    with open(path, encoding="utf-8") as f:
        header = f.readline().split()
        taps = np.array([float(v) for v in f.readline().split()])
        preview = np.array([float(v) for v in f.readline().split()])
    n = len(preview)
    size = 2 * n
    errors = []
    if size < 1024 or size & (size - 1) or size < len(taps):
        errors.append("%s: a transform of %d points for %d taps" % (path, size, len(taps)))
        return errors, 0.0
    power = np.abs(np.fft.rfft(taps, size)[:n]) ** 2
    with np.errstate(divide="ignore"):
        wanted = (np.log10(power) + 10) / 10 - 0.1
    wanted[0] = 0
    if preview[0] != 0:
        errors.append("%s: value 0 is %g" % (path, preview[0]))
    audible = power >= DB_FLOOR
    audible[0] = False
    diff = np.abs(preview[audible] - wanted[audible])
    worst = float(diff.max()) if diff.size else 0.0
    if worst > TOLERANCE:
        k = int(np.flatnonzero(audible)[int(diff.argmax())])
        errors.append("%s %s: value %d is %.7f, numpy gives %.7f" % (path, header, k, preview[k], wanted[k]))
    quiet = ~audible
    quiet[0] = False
    if np.any(preview[quiet] > -0.1 + TOLERANCE):
        errors.append("%s %s: a value above -100 dB where numpy finds less" % (path, header))
    return errors, worst


def main(paths):
    errors = []
    worst = 0.0
    for path in paths:
        found, largest = check(path)
        errors += found
        worst = max(worst, largest)
    print("%d designs, largest difference %.3g" % (len(paths), worst))
    for line in errors:
        print(line)
    return 1 if errors or not paths else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
