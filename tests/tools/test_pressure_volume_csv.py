"""Outside check of the pressure-volume loop's export file with LibreOffice: the rows written
under a decimal-comma locale are read by LibreOffice's comma-separated import (UTF-8, English
numbers) as one column per output, the header cells holding the short labels and every value
cell the number the row gave, as "%g" rounds it."""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

import zipcheck

NS = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
}
# Comma between fields, the double quote around texts, UTF-8, from line 1, standard cells,
# English (United States) numbers.
CSV_IMPORT = "CSV:44,34,76,1,,1033"


def q(prefix, name):
    return "{%s}%s" % (NS[prefix], name)


def paragraph_text(p):
    """The text of a paragraph, with its runs of blanks (text:s) spelled out."""
    parts = [p.text or ""]
    for child in p:
        if child.tag == q("text", "s"):
            parts.append(" " * int(child.get(q("text", "c"), "1")))
        else:
            parts.append(paragraph_text(child))
        parts.append(child.tail or "")
    return "".join(parts)


def sheet_rows(path):
    """Each row of the first sheet as a list of (value type, float value or text)."""
    table = ET.parse(path).getroot().find(".//table:table", NS)
    rows = []
    for row in table.iter(q("table", "table-row")):
        cells = []
        for cell in row.findall("table:table-cell", NS):
            kind = cell.get(q("office", "value-type"))
            if kind == "float":
                content = float(cell.get(q("office", "value")))
            else:
                content = "".join(paragraph_text(p) for p in cell.findall("text:p", NS))
            cells += [(kind, content)] * int(cell.get(q("table", "number-columns-repeated"), "1"))
        while cells and cells[-1][0] is None:
            cells.pop()
        rows += [cells] * int(row.get(q("table", "number-rows-repeated"), "1"))
    while rows and not rows[-1]:
        rows.pop()
    return rows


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


def convert_to_sheet(soffice, csv, folder):
    """LibreOffice's comma-separated import of csv, saved as a flat sheet in folder: its path,
    or None with LibreOffice's output when it wrote none."""
    # A profile of its own, so that the check runs beside an open LibreOffice or another check.
    profile = "file://" + os.path.join(folder, "profile")
    result = subprocess.run([soffice, "-env:UserInstallation=" + profile, "--headless", "--norestore",
                             "--infilter=" + CSV_IMPORT, "--convert-to", "fods", "--outdir", folder, csv],
                            capture_output=True, text=True, timeout=300)
    sheet = os.path.join(folder, os.path.splitext(os.path.basename(csv))[0] + ".fods")
    return (sheet, "") if os.path.exists(sheet) else (None, result.stdout + result.stderr)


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
