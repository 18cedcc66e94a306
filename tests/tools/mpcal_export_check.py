"""Checks a multi-point calibration export as another program reads it.

text PATH ROWS: UTF-8 text of the label line, ROWS tab-separated rows, an empty line and three
result lines, every line ended by a line feed. png PATH / jpg PATH: a real image file of the
kind (its signature) that is not tiny. Prints OK or the failures; exits 1 on a failure."""
import sys

import file_check


def check_text(path, rows):
    data = open(path, "rb").read()
    text = data.decode("utf-8")
    failures = []
    if not text.endswith("\n"):
        failures.append("last line not ended by a line feed")
    lines = text.split("\n")[:-1]
    if len(lines) != 1 + rows + 1 + 3:
        failures.append("%d lines" % len(lines))
        return failures
    if lines[0] != "Current Value\tCalibrated Value":
        failures.append("label line %r" % lines[0])
    for row in lines[1:1 + rows]:
        if row.count("\t") != 1:
            failures.append("row %r" % row)
    if lines[1 + rows] != "":
        failures.append("no empty line after the rows")
    if "\r" in text:
        failures.append("carriage return")
    return failures


def check_image(path, kind):
    data = open(path, "rb").read()
    signature = b"\x89PNG\r\n\x1a\n" if kind == "png" else b"\xff\xd8\xff"
    failures = []
    if not data.startswith(signature):
        failures.append("not a %s file" % kind)
    if len(data) < 500:
        failures.append("only %d bytes" % len(data))
    return failures


def main():
    kind, path = sys.argv[1], sys.argv[2]
    failures = check_text(path, int(sys.argv[3])) if kind == "text" else check_image(path, kind)
    return file_check.verdict(failures)


if __name__ == "__main__":
    sys.exit(main())
