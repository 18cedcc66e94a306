"""Checks a marks file written by the engine: every mark line splits at 0x1D into ten
fields followed by the line end, the numbers parse, and forged texts stay inside their
field."""
import os
import subprocess
import sys
import tempfile

GS = "\x1d"
HEADER = "MarkValue,\tBlockNumber,\tDatapointIndex,\tChannel,\tPosition,\tWidth,\n"
EXPECTED = [
    # text, block, index, channel, position, width, type, colour, extra value, extra text
    ("Start", 0, 0, -1, -1.0, 5, 0, 0, 0, ""),
    ("Stim", 0, 1500, 2, 0.5, 4, 0, 0, 0, ""),
    ("forged 0 7 -1", 0, 2000, -1, -1.0, 13, 4, 0, 0, "x y z"),
    ("two lines  here", 0, 2500, 3, 0.5, 15, 5, 0, 0, ""),
    ("", 0, 3000, -1, -1.0, 0, 0, 0, 0, ""),
    ("Grüße, µV", 0, 6000000000, 1, 0.5, 9, 2001, 3, -7, ""),
]


def main():
    build = sys.argv[1]
    probe = os.path.join(build, "tests", "tools", "marks_probe", "marks_probe")
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "marks.txt")
        subprocess.run([probe, path], check=True)
        with open(path, "rb") as f:
            data = f.read().decode("utf-8")
    lines = data.split("\n")
    assert lines[-1] == "", "the file must end with a line feed"
    lines = [line + "\n" for line in lines[:-1]]
    assert lines[0] == HEADER, repr(lines[0])
    marks = lines[1:]
    assert len(marks) == len(EXPECTED), (len(marks), marks)
    for line, expected in zip(marks, EXPECTED):
        assert "\r" not in line, repr(line)
        fields = line[:-1].split(GS)
        assert len(fields) == 11 and fields[10] == "", repr(line)
        fields = fields[:10]
        got = (fields[0], int(fields[1]), int(fields[2]), int(fields[3]), float(fields[4]),
               int(fields[5]), int(fields[6]), int(fields[7]), int(fields[8]), fields[9])
        assert got == expected, (got, expected)
        whole, frac = fields[4].lstrip("-").split(".")
        assert whole.isdigit() and len(frac) == 16 and frac.isdigit(), fields[4]
    print("marks file: %d lines checked" % len(marks))


if __name__ == "__main__":
    main()
