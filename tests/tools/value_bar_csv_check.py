"""Outside reading of a value bar's comma-separated export file with python3's csv module.
Arguments: the file, the number of columns, then the expected rows, "H" for a header row
and a number for a value row whose first field is that row number. Every line must end in
", " (so csv finds one empty field after the columns), value fields must be numbers in the
C locale (or "-" for an output the row does not hold) and header fields must not be."""
import csv
import sys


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


def is_number(text):
    try:
        float(text)
    except ValueError:
        return False
    return "," not in text


def main():
    failures = check(sys.argv[1], int(sys.argv[2]), sys.argv[3:])
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
