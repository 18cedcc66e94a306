#!/usr/bin/env python3
"""Reads the ECG dialog's average export as the world reads it, and writes what it found.

Arguments: reader ("csv" for python3's csv module, "libreoffice" for LibreOffice's
comma-separated import converted to a flat OpenDocument sheet), the exported file, the
output file, and optionally the title (the ECG's "Average ECG Cycle Data" without it; the
electroretinogram's "Average ERG Group Data" or "Average OP Group Data"), and "1" when the
file ends in one empty line (the electroretinogram's export). The output file gets, when the layout holds, a first line "groups samples" and
then one line per data row with its numbers (the time first) separated by blanks; otherwise
the reason on stderr and exit status 1.

The layout: a title row "Average ECG Cycle Data", a header "Time (ms)", "Group1" ... with
an empty field after the last (every field ends in a comma), then rows of numbers with the
same empty last field."""
import csv
import os
import shutil
import sys
import tempfile

# LibreOffice's comma-separated import options and the reading of the flat sheet it writes.
from test_pressure_volume_csv import convert_to_sheet, sheet_rows


def csv_rows(path):
    """Rows of strings; the empty field after the last comma is kept."""
    with open(path, newline="", encoding="utf-8") as f:
        return [row for row in csv.reader(f)]


def libreoffice_rows(path):
    soffice = shutil.which("soffice")
    if soffice is None:
        raise SystemExit("soffice is not installed (tools/install-deps.sh installs it)")
    with tempfile.TemporaryDirectory() as folder:
        # A copy with a plain name beside the sheet LibreOffice writes.
        source = os.path.join(folder, "avg.csv")
        shutil.copyfile(path, source)
        sheet, output = convert_to_sheet(soffice, source, folder)
        if sheet is None:
            raise SystemExit("LibreOffice did not convert the file: " + output)
        # Numbers as floats, texts as strings; the empty cells after the last are left out.
        return [[content for _, content in row] for row in sheet_rows(sheet)]


def main():
    reader, path, output = sys.argv[1], sys.argv[2], sys.argv[3]
    title = sys.argv[4] if len(sys.argv) > 4 else "Average ECG Cycle Data"
    rows = csv_rows(path) if reader == "csv" else libreoffice_rows(path)
    if len(sys.argv) > 5 and sys.argv[5] == "1":
        # csv gives the empty last line as an empty row; the sheet has no row for it.
        if reader == "csv" and (not rows or rows[-1] != []):
            raise SystemExit("no empty last line")
        if rows and rows[-1] == []:
            rows.pop()
    # LibreOffice leaves the empty last field out; csv keeps it.
    trailing = [""] if reader == "csv" else []
    if len(rows) < 2 or rows[0] != [title]:
        raise SystemExit("title row %r" % (rows[0] if rows else None))
    header = rows[1]
    groups = len(header) - 1 - len(trailing)
    expected = ["Time (ms)"] + ["Group%d" % k for k in range(1, groups + 1)] + trailing
    if groups < 1 or header != expected:
        raise SystemExit("header %r" % header)
    lines = ["%d %d" % (groups, len(rows) - 2)]
    for r, row in enumerate(rows[2:], start=3):
        if len(row) != groups + 1 + len(trailing) or row[groups + 1:] != trailing:
            raise SystemExit("row %d: %r" % (r, row))
        values = [float(v) for v in row[:groups + 1]]
        lines.append(" ".join(repr(v) for v in values))
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
