"""Reads the FFT window's spectrum files with what the world uses and prints what it found,
one line per file: python's csv for separated text, scipy's loadmat for the MAT-file.

    fft_export_check.py csv <path> <delimiter>   -> "rows <n> header <a>|<b> last <f>|<v>"
    fft_export_check.py mat <path> <channel>     -> "n <n> channel <rows>x<cols> fft <rows>x<cols> peak <index past 3>"
"""
import csv
import sys

import numpy as np


def check_csv(path, delimiter):
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f, delimiter=delimiter, skipinitialspace=True))
    header, data = rows[0], rows[1:]
    for row in data:
        assert len(row) == 2, row
        float(row[0]), float(row[1])
    last = data[-1] if data else ["-", "-"]
    print("rows %d header %s|%s last %s|%s" % (len(data), header[0], header[1], last[0], last[1]))


def check_mat(path, channel):
    from scipy.io import loadmat

    mat = loadmat(path)
    n = mat["n"]
    selection = mat[channel]
    fft = mat["FFT"]
    assert selection.dtype == np.float32, selection.dtype
    assert fft.dtype == np.float64, fft.dtype
    # The largest value past the window's spread of the mean level.
    peak = int(np.argmax(fft[4:, 0])) + 4 if fft.shape[0] > 4 else -1
    print("n %g channel %dx%d fft %dx%d peak %d" % (n.item(), selection.shape[0], selection.shape[1],
                                                    fft.shape[0], fft.shape[1], peak))


def main():
    kind, path = sys.argv[1], sys.argv[2]
    if kind == "csv":
        check_csv(path, "\t" if sys.argv[3] == "tab" else sys.argv[3])
    else:
        check_mat(path, sys.argv[3])


if __name__ == "__main__":
    main()
