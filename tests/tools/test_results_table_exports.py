"""Outside check of the results exports of the analysis dialogs: python3's csv module reads
the comma-separated text (skipinitialspace) and the tab-separated text back into the title,
the information line, the header "Sel" with the shown parameters, every grid row the table
shows and the results and footer lines, from UTF-8 without a byte-order mark and with line
feeds only; html.parser finds one table with a th per shown parameter, a td per shown
parameter per grid row and the heading only where it was asked for, and escaped labels and
cells come back as they were typed."""
import csv
import html.parser
import io
import os
import subprocess
import sys
import tempfile

import zipcheck


def read_bytes(folder, name):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


def grid_of(folder):
    lines = read_bytes(folder, "grid.txt").decode("utf-8").split("\n")
    return lines[0].split("\x1f"), [line.split("\x1f") for line in lines[1:]]


def trimmed(row):
    """A grid row as the text form writes it: no empty fields after the last cell."""
    row = list(row)
    while row and row[-1] == "":
        row.pop()
    return row


def check_text(name, data, delimiter, labels, rows, failures):
    if data.startswith(b"\xef\xbb\xbf"):
        failures.append("%s: begins with a byte-order mark" % name)
    if b"\r" in data:
        failures.append("%s: holds a carriage return" % name)
    if data.endswith(b"\n"):
        failures.append("%s: ends with a line feed the footer does not have" % name)
    text = data.decode("utf-8")
    read = list(csv.reader(io.StringIO(text, newline=""), delimiter=delimiter, skipinitialspace=True))
    expected = [["Probe Calculations : rat 12"], ["Channel: ECG"], ["Sel"] + labels[1:]]
    expected += [trimmed(row) for row in rows]
    expected += [[], ["HR 62.5", "bpm"], ["end"]]
    if read != expected:
        failures.append("%s: read back\n%r\nexpected\n%r" % (name, read, expected))


class TableParser(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tables = 0
        self.headings = []
        self.th = []
        self.rows = []
        self.cell = None
        self.in_heading = False

    def handle_starttag(self, tag, attrs):
        if tag == "table":
            self.tables += 1
        elif tag == "h3":
            self.in_heading = True
            self.headings.append("")
        elif tag == "tr":
            self.rows.append([])
        elif tag in ("th", "td"):
            self.cell = (tag, [])

    def handle_endtag(self, tag):
        if tag == "h3":
            self.in_heading = False
        elif tag in ("th", "td") and self.cell is not None:
            text = "".join(self.cell[1])
            if tag == "th":
                self.th.append(text)
            else:
                self.rows[-1].append(text)
            self.cell = None

    def handle_data(self, data):
        if self.in_heading:
            self.headings[-1] += data
        elif self.cell is not None:
            self.cell[1].append(data)


def check_html(name, data, heading, labels, rows, failures):
    parser = TableParser()
    parser.feed(data.decode("utf-8"))
    parser.close()
    if parser.tables != 1:
        failures.append("%s: %d tables" % (name, parser.tables))
    if parser.headings != (["Results Table"] if heading else []):
        failures.append("%s: headings %r" % (name, parser.headings))
    if parser.th != labels:
        failures.append("%s: header cells %r" % (name, parser.th))
    body = [row for row in parser.rows if row]
    if body != rows:
        failures.append("%s: rows\n%r\nexpected\n%r" % (name, body, rows))


def main():
    build = sys.argv[1]
    probe = zipcheck.probe(build, "results_table_probe")
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([probe, "write", folder], check=True)
        labels, rows = grid_of(folder)
        marks = [row[-1] for row in rows]
        if '<b>&"x"' not in marks or "Reiz 2 µA; Ω" not in marks or "units" in marks:
            failures.append("grid.txt: the text column holds %r" % marks)
        check_text("results.csv", read_bytes(folder, "results.csv"), ",", labels, rows, failures)
        check_text("results.txt", read_bytes(folder, "results.txt"), "\t", labels, rows, failures)
        check_html("results.html", read_bytes(folder, "results.html"), False, labels, rows, failures)
        check_html("heading.html", read_bytes(folder, "heading.html"), True, labels, rows, failures)
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
