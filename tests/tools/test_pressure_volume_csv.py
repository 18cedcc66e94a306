"""Outside check of the pressure-volume loop's export file with LibreOffice: the rows written
under a decimal-comma locale are read by LibreOffice's comma-separated import (UTF-8, English
numbers) as one column per output, the header cells holding the short labels and every value
cell the number the row gave, as "%g" rounds it."""
import os
import shutil
import subprocess
import sys
import tempfile

import zipcheck
from sheetcheck import convert_to_sheet, sheet_rows


def check_sheet(rows, labels, values, failures):
    if len(rows) != 1 + len(values):
        failures.append("%d rows, expected the header and %d rows" % (len(rows), len(values)))
        return
    # Each field after the first starts with the blank of the ", " before it; the separator
    # after the last field leaves a cell holding that blank alone.
    header = [("string", label if k == 0 else " " + label) for k, label in enumerate(labels)]
    if rows[0] != header + [("string", " ")]:
        failures.append("header %r, expected %r" % (rows[0], header))
    for r, (cells, row) in enumerate(zip(rows[1:], values), start=1):
        if len(cells) != len(row) + 1 or cells[-1] != ("string", " "):
            failures.append("row %d: cells %r" % (r, cells))
            continue
        for c, ((kind, got), given) in enumerate(zip(cells, row)):
            want = float("%g" % given)
            if kind != "float" or got != want:
                failures.append("row %d column %d: %s %r, expected the number %r" % (r, c + 1, kind, got, want))


def main():
    probe = zipcheck.probe(sys.argv[1], "pvcsv_probe")
    soffice = shutil.which("soffice")
    if soffice is None:
        zipcheck.finish(["soffice is not installed (tools/install-deps.sh installs it)"])
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        out = subprocess.run([probe, "write", folder], capture_output=True, text=True, check=True).stdout
        lines = out.rstrip("\n").split("\n")
        labels = lines[0].split("\t")
        values = [[float(v) for v in line.split()] for line in lines[1:]]
        csv = os.path.join(folder, "pv.csv")
        sheet, output = convert_to_sheet(soffice, csv, folder)
        if sheet is None:
            failures.append("LibreOffice did not convert the file: %s" % output)
        else:
            check_sheet(sheet_rows(sheet), labels, values, failures)
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
