#!/usr/bin/env python3
"""Reads the journal table's files as the world's readers do and compares them with the
table a test expects.

  journal_table_check.py csv FILE EXPECTED.json
      FILE read by the csv module: UTF-8 without a byte-order mark, line feeds outside
      quoted cells only; EXPECTED is a list of rows, each a list of cell texts.
  journal_table_check.py html FILE EXPECTED.json
      FILE an HTML fragment read by html.parser: every tag opened is closed in order;
      EXPECTED is {"headers": [...], "rows": [[...], ...]}.
Exit 0 when the file matches, 1 with the difference on stderr otherwise."""

import csv
import html.parser
import io
import json
import sys


def check_csv(path, expected):
    raw = open(path, "rb").read()
    if raw.startswith(b"\xef\xbb\xbf"):
        return "the file starts with a byte-order mark"
    text = raw.decode("utf-8")
    rows = list(csv.reader(io.StringIO(text, newline=""), strict=True))
    if rows != expected:
        return "rows %r, expected %r" % (rows, expected)
    return None


class Fragment(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open = []
        self.errors = []
        self.headers = []
        self.rows = []
        self.cell = None

    def handle_starttag(self, tag, attrs):
        self.open.append(tag)
        if tag == "tr" and "table" in self.open:
            self.row = []
        if tag in ("td", "th"):
            self.cell = ""

    def handle_endtag(self, tag):
        if not self.open or self.open[-1] != tag:
            self.errors.append("</%s> closes %r" % (tag, self.open[-1:] or "nothing"))
            return
        self.open.pop()
        if tag == "th":
            self.headers.append(self.cell)
            self.cell = None
        elif tag == "td":
            self.row.append(self.cell)
            self.cell = None
        elif tag == "tr" and self.row is not None and self.open and self.open[-1] == "table":
            if self.row:
                self.rows.append(self.row)
            self.row = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data
        elif data.strip() and "h3" not in self.open:
            self.errors.append("text %r outside the cells" % data)

    row = None


def check_html(path, expected):
    parser = Fragment()
    parser.feed(open(path, "rb").read().decode("utf-8"))
    parser.close()
    if parser.errors:
        return "; ".join(parser.errors)
    if parser.open:
        return "tags left open: %r" % parser.open
    if parser.headers != expected["headers"]:
        return "headers %r, expected %r" % (parser.headers, expected["headers"])
    if parser.rows != expected["rows"]:
        return "rows %r, expected %r" % (parser.rows, expected["rows"])
    return None


def main():
    kind, path, expected_path = sys.argv[1:4]
    expected = json.load(open(expected_path, encoding="utf-8"))
    error = check_csv(path, expected) if kind == "csv" else check_html(path, expected)
    if error:
        print(error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
