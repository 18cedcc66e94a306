"""Outside check of the lymphatic-contraction and respiratory analyses' settings records in the
data file: the GUI test program closes each dialog after setting its controls and saves the
document; python3's zipfile opens the archive, and "Views.txt" holds the record of type 12
with one channel (1) and exactly four numbers (the data range 0, sensitivity 4, baseline
2.5 s, smoothing 30 points), and the record of type 9 with two channels (volume 1, pressure
"None" = 1000) and exactly three numbers (end of breath 4 %, resistance level 70 %,
sensitivity 9)."""
import sys

import zipcheck

CASES = [
    ("LCDialogTest.SavedFileForTheOutsideCheck", "ZVO_LC_SAVED_FILE", 12, [0.0, 4.0, 2.5, 30.0],
     ["OFFLINE_CALCULATION_CH_VCTR, 1, "]),
    ("RESPDialogTest.SavedFileForTheOutsideCheck", "ZVO_RESP_SAVED_FILE", 9, [4.0, 70.0, 9.0],
     ["OFFLINE_CALCULATION_CH_VCTR, 1, 1000, "]),
]


def main():
    failures = []
    for test, variable, kind, numbers, channels in CASES:
        views = zipcheck.saved_views(sys.argv[1], test, variable, failures)
        if views is None:
            continue
        record = zipcheck.analysis_record(views, kind)
        if record is None:
            failures.append("Views.txt holds no record of type %d" % kind)
            continue
        values = zipcheck.record_numbers(record)
        if values != numbers:
            failures.append("type %d numbers %r, expected %r" % (kind, values, numbers))
        lines = zipcheck.record_channel_lines(record)
        if lines != channels:
            failures.append("type %d channel lines %r, expected %r" % (kind, lines, channels))
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
