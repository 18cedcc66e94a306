"""Checks the buffer folder of a recorded block with the standard library alone: each
"CH%03d.dat" file is read with struct (its 32-word header) and its 80-bit values decoded
here, and "marks.txt" is split at 0x1D. Values, counts and marks must be what the probe
(tests/tools/onlineblock_probe) fed."""
import math
import os
import struct
import subprocess
import sys
import tempfile

FRAMES = 5000
GS = "\x1d"
HEADER = "MarkValue,\tBlockNumber,\tDatapointIndex,\tChannel,\tPosition,\tWidth,\n"
MARKS = [
    # text, block, index, channel, position, width, type, colour, extra value, extra text
    ("Stim", 0, 500, 0, 0.5, 4, 4, 0, 0, ""),
    ("Stim", 0, 501, 128, 0.5, 4, 4, 0, 0, ""),
    ("Note", 0, 1000, 2, 0.5, 4, 4, 0, 0, ""),
    ("Grüße", 0, 2000, 65, 0.5, 5, 2001, 0, 0, ""),
    ("forged 0 7 line", 0, 3000, -1, -1.0, 15, 5, 0, 0, ""),
]


def as_float(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def decode(data):
    """One 80-bit value: sign and 15-bit exponent (bias 16383), then a 64-bit significand
    with its integer bit, most significant byte first."""
    field, significand = struct.unpack(">HQ", data)
    sign = -1.0 if field & 0x8000 else 1.0
    exponent = field & 0x7FFF
    if exponent == 0x7FFF:
        return sign * math.inf
    if significand == 0:
        return sign * 0.0
    return sign * math.ldexp(float(significand), exponent - 16383 - 63)


def check_channel(folder, index, failures):
    path = os.path.join(folder, "CH%03d.dat" % index)
    with open(path, "rb") as f:
        data = f.read()
    header = struct.unpack("<32I", data[:128])
    if header != (1,) + (0,) * 31:
        failures.append("%s: header %r" % (path, header[:4]))
    if (len(data) - 128) % 10:
        failures.append("%s: %d bytes after the header" % (path, len(data) - 128))
    values = [decode(data[i:i + 10]) for i in range(128, len(data) - 9, 10)]
    expected = [as_float(index * 1000 + t / 4.0 - 100) for t in range(FRAMES)]
    if len(values) != FRAMES:
        failures.append("%s: %d values, %d fed" % (path, len(values), FRAMES))
    wrong = [t for t, (v, e) in enumerate(zip(values, expected)) if v != e]
    if wrong:
        t = wrong[0]
        failures.append("%s: value %d is %r, %r fed" % (path, t, values[t], expected[t]))


def check_marks(folder, failures):
    with open(os.path.join(folder, "marks.txt"), "rb") as f:
        text = f.read().decode("utf-8")
    lines = text.split("\n")
    if lines[-1] != "":
        failures.append("marks.txt does not end with a line feed")
    lines = [line + "\n" for line in lines[:-1]]
    if not lines or lines[0] != HEADER:
        failures.append("marks header %r" % (lines[:1],))
        return
    marks = lines[1:]
    if len(marks) != len(MARKS):
        failures.append("%d marks, expected %d: %r" % (len(marks), len(MARKS), marks))
        return
    for line, expected in zip(marks, MARKS):
        fields = line[:-1].split(GS)
        if len(fields) != 11 or fields[10] != "":
            failures.append("mark line %r" % line)
            continue
        got = (fields[0], int(fields[1]), int(fields[2]), int(fields[3]), float(fields[4]), int(fields[5]),
               int(fields[6]), int(fields[7]), int(fields[8]), fields[9])
        if got != expected:
            failures.append("mark %r, expected %r" % (got, expected))
        whole, frac = fields[4].lstrip("-").split(".")
        if not (whole.isdigit() and len(frac) == 16 and frac.isdigit()):
            failures.append("position %r" % fields[4])


def main():
    build = sys.argv[1]
    probe = os.path.join(build, "tests", "tools", "onlineblock_probe", "onlineblock_probe")
    failures = []
    with tempfile.TemporaryDirectory() as parent:
        folder = os.path.join(parent, "blk0")
        subprocess.run([probe, folder], check=True)
        names = sorted(os.listdir(folder))
        if names != ["CH000.dat", "CH001.dat", "CH002.dat", "blk_setting.txt", "marks.txt"]:
            failures.append("folder holds %r" % names)
        for index in range(3):
            check_channel(folder, index, failures)
        check_marks(folder, failures)
    for failure in failures:
        print("FAIL", failure)
    if failures:
        sys.exit(1)
    print("buffer folder: 3 channels of %d values and %d marks checked" % (FRAMES, len(MARKS)))


if __name__ == "__main__":
    main()
