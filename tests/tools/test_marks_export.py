"""Outside check of the marks export files and the printed marks table, written under a
decimal-comma locale: python3's csv module reads the comma file (fields after ", ", RFC 4180
quotes) and the tab file as one row per mark with the mark's own text and numbers with a
point; LibreOffice's comma-separated import, run in the C and the German locale, gives one
row per mark with the text whole and the two numbers as numbers; html.parser reads the
printed table back to the title and the cell texts, with no markup of the marks' own."""
import csv
import html.parser
import json
import os
import shutil
import subprocess
import sys
import tempfile

import zipcheck
from sheetcheck import convert_to_sheet, sheet_rows


HEADER = ["MarkValue", "File Time", "Real Time", "Channel", "Ch Value"]
def expected_fields(mark):
    seconds = mark["seconds"] + mark["ms"] / 1000.0
    return [mark["text"], "%.6f" % seconds, "10:00:%02d.%03d" % (mark["seconds"], mark["ms"]), mark["label"],
            "%.6f" % mark["value"]]


def check_bytes(path, failures):
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\xef\xbb\xbf"):
        failures.append("%s starts with a byte-order mark" % path)
    if b"\r" in data:
        failures.append("%s holds a carriage return" % path)
    if not data.endswith(b"\n"):
        failures.append("%s does not end with a line feed" % path)


def check_comma_file(path, marks, failures):
    check_bytes(path, failures)
    with open(path, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f, skipinitialspace=True))
    want = [HEADER + [""]] + [expected_fields(m) + [""] for m in marks]
    if rows != want:
        failures.append("comma file read as %r, expected %r" % (rows, want))


def check_tab_file(path, marks, failures):
    check_bytes(path, failures)
    with open(path, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
    want = [HEADER + [""]]
    for m in marks:
        fields = expected_fields(m)
        fields[0] = fields[0].replace("\t", " ").replace("\n", " ")
        want.append(fields + [""])
    if rows != want:
        failures.append("tab file read as %r, expected %r" % (rows, want))


def check_sheet(soffice, csv_path, marks, folder, language, failures):
    out = os.path.join(folder, "sheet-" + language)
    os.makedirs(out)
    env = dict(os.environ)
    env["LC_ALL"] = language
    sheet, output = convert_to_sheet(soffice, csv_path, out, env)
    if sheet is None:
        failures.append("LibreOffice (%s) did not convert the file: %s" % (language, output))
        return
    rows = sheet_rows(sheet)
    if len(rows) != 1 + len(marks):
        failures.append("LibreOffice (%s): %d rows, expected %d" % (language, len(rows), 1 + len(marks)))
        return
    for r, (cells, mark) in enumerate(zip(rows[1:], marks), start=1):
        if len(cells) < 5:
            failures.append("LibreOffice (%s) row %d: cells %r" % (language, r, cells))
            continue
        if cells[0] != ("string", mark["text"]):
            failures.append("LibreOffice (%s) row %d: text %r, expected %r" % (language, r, cells[0], mark["text"]))
        want = expected_fields(mark)
        for c in (1, 4):
            if cells[c] != ("float", float(want[c])):
                failures.append("LibreOffice (%s) row %d column %d: %r, expected the number %s"
                                % (language, r, c + 1, cells[c], want[c]))


class TableReader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.tags = set()
        self.title = ""
        self.headings = []
        self.rows = []
        self.where = None

    def handle_starttag(self, tag, attrs):
        self.tags.add(tag)
        if tag == "tr":
            self.rows.append([])
        elif tag in ("h2", "th", "td"):
            self.where = tag
            if tag == "th":
                self.headings.append("")
            elif tag == "td":
                self.rows[-1].append("")

    def handle_endtag(self, tag):
        if tag in ("h2", "th", "td"):
            self.where = None

    def handle_data(self, data):
        if self.where == "h2":
            self.title += data
        elif self.where == "th":
            self.headings[-1] += data
        elif self.where == "td":
            self.rows[-1][-1] += data


def check_html(path, probe, failures):
    reader = TableReader()
    with open(path, encoding="utf-8") as f:
        reader.feed(f.read())
    reader.close()
    if reader.tags - {"html", "body", "h2", "table", "tr", "th", "td"}:
        failures.append("printed table holds the tags %r" % sorted(reader.tags))
    if reader.title != probe["title"]:
        failures.append("title %r, expected %r" % (reader.title, probe["title"]))
    if reader.headings != HEADER:
        failures.append("headings %r" % reader.headings)
    cells = [row for row in reader.rows if row]
    want = [m["cells"] for m in probe["marks"]]
    if cells != want:
        failures.append("printed cells %r, expected %r" % (cells, want))


def main():
    probe_program = zipcheck.probe(sys.argv[1], "marksexport_probe")
    soffice = shutil.which("soffice")
    if soffice is None:
        zipcheck.finish(["soffice is not installed (tools/install-deps.sh installs it)"])
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        out = subprocess.run([probe_program, "write", folder], capture_output=True, text=True, check=True).stdout
        probe = json.loads(out)
        marks = probe["marks"]
        check_comma_file(os.path.join(folder, "marks.csv"), marks, failures)
        check_tab_file(os.path.join(folder, "marks.txt"), marks, failures)
        check_html(os.path.join(folder, "marks.html"), probe, failures)
        for language in ("C.UTF-8", "de_DE.UTF-8"):
            check_sheet(soffice, os.path.join(folder, "marks.csv"), marks, folder, language, failures)
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
