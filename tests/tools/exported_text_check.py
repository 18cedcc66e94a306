#!/usr/bin/env python3
"""Reads an exported text file with the csv module: a title row, then rows of numbers.

Arguments: path, separator ("tab" or the character), expected title row joined by "|",
expected number of data rows. Exit 0 when every check holds."""
import csv
import sys


def main():
    path, separator, titles, rows = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    delimiter = "\t" if separator == "tab" else separator
    with open(path, newline="", encoding="utf-8") as f:
        table = list(csv.reader(f, delimiter=delimiter, skipinitialspace=True))
    if not table or table[0] != titles.split("|"):
        print("title row", table[0] if table else None, file=sys.stderr)
        return 1
    data = [row for row in table[1:] if row != table[0]]
    if len(data) != rows:
        print("rows", len(data), file=sys.stderr)
        return 1
    width = len(table[0])
    previous = -1.0
    for row in data:
        values = [float(v) for v in row[:width]]
        if values[0] < 0 or (values[0] <= previous and values[0] != 0):
            print("time", row, file=sys.stderr)
            return 1
        previous = values[0]
    return 0


if __name__ == "__main__":
    sys.exit(main())
