"""Outside reading of a value bar's comma-separated export file with python3's csv module and
with LibreOffice's comma-separated import (UTF-8, English numbers). Arguments: the file, the
number of columns, then the expected rows, "H" for a header row and a number for a value row
whose first field is that row number. Every line must end in ", " (so csv finds one empty
field after the columns), value fields must be numbers in the C locale (or "-" for an output
the row does not hold) and header fields must not be; LibreOffice must find the same rows,
each value field a number cell holding what csv read ("nan" and "inf", which
no cell holds, stay texts)."""
import csv
import math
import shutil
import sys
import tempfile

from sheetcheck import convert_to_sheet, sheet_rows


def check(path, columns, expected):
    failures = []
    with open(path, newline="", encoding="utf-8") as handle:
        rows = list(csv.reader(handle, skipinitialspace=True))
    if len(rows) != len(expected):
        failures.append("%d rows, %d expected" % (len(rows), len(expected)))
    for k, (row, wanted) in enumerate(zip(rows, expected)):
        if len(row) != columns + 1 or row[-1] != "":
            failures.append("row %d has fields %r, %d columns and a trailing separator expected" % (k, row, columns))
            continue
        fields = row[:-1]
        if wanted == "H":
            if any(is_number(f) for f in fields if f):
                failures.append("row %d is not a header: %r" % (k, fields))
            continue
        if not all(is_number(f) or f == "-" for f in fields):
            failures.append("row %d holds a field that is not a C-locale number: %r" % (k, fields))
        elif float(fields[0]) != float(wanted):
            failures.append("row %d is number %s, %s expected" % (k, fields[0], wanted))
    return failures


def check_sheet(path, columns, expected):
    """The file as LibreOffice imports it: every field after the first keeps the blank of the
    ", " before it, and the separator after the last field leaves a cell of that blank."""
    soffice = shutil.which("soffice")
    if soffice is None:
        return ["soffice is not installed (tools/install-deps.sh installs it)"]
    with open(path, newline="", encoding="utf-8") as handle:
        fields = [row[:-1] for row in csv.reader(handle, skipinitialspace=True)]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        sheet, output = convert_to_sheet(soffice, path, folder)
        if sheet is None:
            return ["LibreOffice did not convert the file: %s" % output]
        rows = sheet_rows(sheet)
    if len(rows) != len(expected):
        return ["LibreOffice found %d rows, %d expected" % (len(rows), len(expected))]
    for k, (cells, wanted, read) in enumerate(zip(rows, expected, fields)):
        if len(cells) != columns + 1 or cells[-1] != ("string", " "):
            failures.append("LibreOffice row %d has cells %r" % (k, cells))
            continue
        for c, ((kind, got), text) in enumerate(zip(cells, read)):
            if wanted == "H":
                ok = kind != "float"
            elif text == "-" or not math.isfinite(float(text)):
                # A spreadsheet has no cell for "nan" or "inf": they stay texts.
                ok = (kind, got) == ("string", (" " if c else "") + text)
            else:
                ok = kind == "float" and got == float(text)
            if not ok:
                failures.append("LibreOffice row %d column %d: %s %r for the field %r" % (k, c + 1, kind, got, text))
    return failures


def is_number(text):
    try:
        float(text)
    except ValueError:
        return False
    return "," not in text


def main():
    columns, expected = int(sys.argv[2]), sys.argv[3:]
    failures = check(sys.argv[1], columns, expected)
    if not failures:
        failures = check_sheet(sys.argv[1], columns, expected)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
