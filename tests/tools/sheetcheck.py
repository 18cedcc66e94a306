"""Shared steps of the outside checks that read a comma-separated file with LibreOffice: the
import into a flat sheet in a profile of its own, and the rows of that sheet as (value type,
number or text) cells."""
import os
import subprocess
import xml.etree.ElementTree as ET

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
    """The text of a paragraph, with its runs of blanks (text:s), tabs and line breaks spelled out."""
    parts = [p.text or ""]
    for child in p:
        if child.tag == q("text", "s"):
            parts.append(" " * int(child.get(q("text", "c"), "1")))
        elif child.tag == q("text", "tab"):
            parts.append("\t")
        elif child.tag == q("text", "line-break"):
            parts.append("\n")
        else:
            parts.append(paragraph_text(child))
        parts.append(child.tail or "")
    return "".join(parts)


def sheet_rows(path):
    """Each row of the first sheet as a list of (value type, float value or text); the
    paragraphs of a text cell are joined by line feeds."""
    table = ET.parse(path).getroot().find(".//table:table", NS)
    rows = []
    for row in table.iter(q("table", "table-row")):
        cells = []
        for cell in row.findall("table:table-cell", NS):
            kind = cell.get(q("office", "value-type"))
            if kind == "float":
                content = float(cell.get(q("office", "value")))
            else:
                content = "\n".join(paragraph_text(p) for p in cell.findall("text:p", NS))
            cells += [(kind, content)] * int(cell.get(q("table", "number-columns-repeated"), "1"))
        while cells and cells[-1][0] is None:
            cells.pop()
        rows += [cells] * int(row.get(q("table", "number-rows-repeated"), "1"))
    while rows and not rows[-1]:
        rows.pop()
    return rows


def convert_to_sheet(soffice, csv, folder, env=None):
    """LibreOffice's comma-separated import of csv, saved as a flat sheet in folder: its path,
    or None with LibreOffice's output when it wrote none."""
    # A profile of its own, so that the check runs beside an open LibreOffice or another check.
    profile = "file://" + os.path.join(folder, "profile")
    result = subprocess.run([soffice, "-env:UserInstallation=" + profile, "--headless", "--norestore",
                             "--infilter=" + CSV_IMPORT, "--convert-to", "fods", "--outdir", folder, csv],
                            capture_output=True, text=True, timeout=300, env=env)
    sheet = os.path.join(folder, os.path.splitext(os.path.basename(csv))[0] + ".fods")
    return (sheet, "") if os.path.exists(sheet) else (None, result.stdout + result.stderr)
