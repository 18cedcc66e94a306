"""Outside check of the FFT window's row with numpy: power at the cursors, maximum and
minimum with their bins, mean power, centroid and median bins, the width of the peak at
half its power, and the power between the cursors, on a small spectrum; an end cursor
beyond the spectrum is its last bin."""
import subprocess
import sys
import tempfile

import numpy as np

import zipcheck

SPEED = 1000.0


def expected_row(p, first, end):
    n = len(p)
    end = min(end, n - 1)
    hz = lambda b: SPEED * b / (2.0 * n)
    span = p[first:end]
    i_max = first + int(np.argmax(span))
    i_min = first + int(np.argmin(span))
    total = float(span.sum())
    mean = total / (end - first)
    centroid = float((np.arange(first, end) * span).sum()) / total
    running = np.cumsum(span)
    median = first + int(np.nonzero(running >= total / 2)[0][0])
    half = p[i_max] / 2
    right = i_max
    while right < n - 1 and p[right] > half:
        right += 1
    left = i_max
    while left > 0 and p[left] > half:
        left -= 1
    return [p[first], p[end], hz(first), hz(end), p[end] - p[first], hz(end - first), p[i_max], p[i_min], mean,
            p[i_max] - p[i_min], hz(i_max), hz(i_min), hz(centroid), hz(median), right - left, total]


def main():
    probe = zipcheck.probe(sys.argv[1], "fftrow_probe")
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        out = subprocess.run([probe, "write", folder], capture_output=True, text=True, check=True).stdout
    lines = out.rstrip("\n").split("\n")
    p = np.array([float(v) for v in lines[0].split()])
    for line in lines[1:]:
        fields = line.split()
        first, end = int(fields[0]), int(fields[1])
        got = [float(v) for v in fields[2:]]
        want = expected_row(p, first, end)
        if len(got) != len(want):
            failures.append("%d %d: %d values" % (first, end, len(got)))
            continue
        for k, (g, w) in enumerate(zip(got, want)):
            # The row prints 12 significant digits.
            if abs(g - w) > 1e-9 * max(1.0, abs(w)):
                failures.append("%d %d: function %d is %r, numpy %r" % (first, end, k, g, w))
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
