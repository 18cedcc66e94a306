#!/usr/bin/env python3
"""Writes a subject file (.zvosub) from its published layout, independently of the program:
seven header lines, three dated tests and the end line. The dialog test reads it and
compares every field with the values below.

Usage: subject_file_fixture.py OUTPUT
"""
import sys

TESTS = [
    ("2025-01-10", "09:30:00", 41, 180.0, 81.5, [188, 150, 120, 31.25, 42.5, 20.0, 45.75, 30.5, 18.25,
                                                  0.95, 1650.5, 9.75, 60.125, 25, 40]),
    ("2025-06-02", "14:05:30", 41, 180.0, 80.0, [190, 155, 122, 33.5, 44.0, 21.5, 47.25, 32.0, 19.0,
                                                  0.97, 1700.0, 10.25, 62.5, 27, 43]),
    ("2025-11-20", "08:00:15", 42, 180.0, 79.0, [191, 158, 125, 35.0, 46.5, 22.0, 49.0, 33.5, 20.5,
                                                  0.99, 1720.25, 11.0, 64.0, 29, 45]),
]


def number(v):
    return "%d" % v if isinstance(v, int) else "%.16f" % v


def main():
    lines = [
        "BEGIN_SUBJECT_METABOLIC_DATA:",
        "NAME: Dr. Ana: Müller",
        "AGE: 42",
        "SEX: 1",
        "WEIGHT: 0: %.16f" % 79.0,
        "HEIGHT: 0: %.16f" % 180.0,
        "MAXHR: 191",
    ]
    for date, time, age, height, weight, results in TESTS:
        lines.append("METABOLIC_SUBJECT_TIMED_DATA_BEGIN")
        lines.append("STARTTIME^%s^%s" % (date, time))
        lines.append("AGE_HT_WT^%d^%s^%s^" % (age, number(height), number(weight)))
        lines.append("CALCULATIONS^" + "".join(number(v) + "^" for v in results))
        lines.append("METABOLIC_SUBJECT_TIMED_DATA_END")
    lines.append("END_SUBJECT_METABOLIC_DATA:")
    with open(sys.argv[1], "wb") as out:
        out.write(("\n".join(lines) + "\n").encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
