"""Crop and down-sample of small blocks, read back from their folders: the point count and
speed of "blk_setting.txt", the mark lines of "marks.txt", the size and values of every
"CH%03d.dat" or the rows of "data.txt" must agree with what the block holds in memory,
and with what the operation should have kept (the text path's rows as means of groups)."""
import datetime
import os
import struct
import subprocess
import sys
import tempfile

from test_buffer_file import HEADER, decode

GS = "\x1d"
START = datetime.datetime(2024, 3, 1, 10, 0, 0)


def as_float(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def float_of(bits):
    return struct.unpack("<f", struct.pack("<I", int(bits, 16)))[0]


def raw(channel, i):
    return channel * 1000 + i / 2


class State:
    def __init__(self, line):
        words = line.split()
        assert words[0] == "result", line[:100]
        self.result = int(words[1])
        self.folder = words[3]
        self.speed = float(words[5])
        self.points = int(words[7])
        self.start = datetime.datetime.strptime(words[9], "%Y-%m-%dT%H:%M:%S.%f")
        count = int(words[11])
        self.marks = [int(w) for w in words[12:12 + count]]
        self.channels = []
        i = 12 + count
        while i < len(words):
            assert words[i] == "ch"
            n = int(words[i + 1])
            self.channels.append([float_of(b) for b in words[i + 2:i + 2 + n]])
            i += 2 + n


def settings_of(folder):
    values = {}
    with open(os.path.join(folder, "blk_setting.txt"), encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if words and words[0] in ("NUM_CH_POINTS", "SPEED"):
                values[words[0]] = float(words[1])
            elif words and words[0] == "STARTTIME":
                values["STARTTIME"] = datetime.datetime.strptime(" ".join(words[1:3]), "%Y-%m-%d %H:%M:%S") + \
                    datetime.timedelta(milliseconds=int(words[3]))
    return values


def mark_indices(folder):
    with open(os.path.join(folder, "marks.txt"), encoding="utf-8") as f:
        lines = f.read().split("\n")
    assert lines[0].startswith("MarkValue,"), lines[0]
    return [int(line.split(GS)[2]) for line in lines[1:] if line]


def buffer_values(folder, channel):
    with open(os.path.join(folder, "CH%03d.dat" % channel), "rb") as f:
        data = f.read()
    assert (len(data) - HEADER) % 10 == 0, len(data)
    return [as_float(decode(data[k:k + 10])) for k in range(HEADER, len(data), 10)]


def text_rows(folder):
    with open(os.path.join(folder, "data.txt"), encoding="utf-8") as f:
        lines = f.read().split("\n")
    end = next(i for i, line in enumerate(lines) if "END_HEADER" in line)
    header = {line.split()[0]: line.split()[1] for line in lines[:end] if len(line.split()) > 1}
    rows = [[float(w) for w in line.split()] for line in lines[end + 1:] if line.strip()]
    return header, rows


class Checks:
    def __init__(self):
        self.failures = []

    def equal(self, what, got, expected):
        if got != expected:
            self.failures.append("%s: %r, expected %r" % (what, got if len(repr(got)) < 200 else repr(got)[:200],
                                                          expected if len(repr(expected)) < 200
                                                          else repr(expected)[:200]))

    def near(self, what, got, expected, tolerance):
        if len(got) != len(expected) or any(abs(g - e) > tolerance for g, e in zip(got, expected)):
            self.failures.append("%s differs" % what)


def check_disk(check, name, state, kind, channels):
    """The folder the block now names holds what the block holds."""
    settings = settings_of(state.folder)
    check.equal(name + ": NUM_CH_POINTS", settings.get("NUM_CH_POINTS"), state.points)
    check.equal(name + ": SPEED", settings.get("SPEED"), state.speed)
    check.equal(name + ": STARTTIME", settings.get("STARTTIME"), state.start)
    check.equal(name + ": marks file", mark_indices(state.folder), sorted(state.marks))
    check.equal(name + ": channels in memory", len(state.channels), channels)
    if kind == "buffer":
        for c in range(channels):
            check.equal(name + ": CH%03d.dat" % c, buffer_values(state.folder, c), state.channels[c])
    else:
        header, rows = text_rows(state.folder)
        check.equal(name + ": data.txt header count", int(header["NUM_CH_POINTS"]), state.points)
        check.equal(name + ": data.txt rows", len(rows), state.points)
        for c in range(channels):
            check.equal(name + ": data.txt column %d" % c, [as_float(r[c]) for r in rows], state.channels[c])
    return settings


def crop_cases():
    # name, speed, points, marks, type, t1, t2, kept first, kept end
    yield "span", 100.0, 1000, [50, 150, 900], 4, 1.0, 2.0, 100, 300
    yield "span past the end", 100.0, 1000, [950, 999], 4, 9.0, 5.0, 900, 1000
    yield "delete before", 1000.0, 4000, [2499, 2500, 3999], 2, 2.5, 0.0, 2500, 4000
    yield "delete after", 1000.0, 4000, [0, 3999, 4000], 3, 0.0, 3.999, 0, 3999


def downsample_cases():
    # name, speed, points, marks, new speed, factor, new speed in the block
    yield "by 10", 1000.0, 1005, [25, 999], 100.0, 10, 100.0
    yield "by 4", 400.0, 403, [3, 4, 402], 100.0, 4, 100.0
    yield "speed that does not divide", 5000.0, 101, [7], 2000.0, 2, 2500.0


def main():
    probe = os.path.join(sys.argv[1], "tests", "tools", "block_probe", "block_probe")
    check = Checks()
    runs = 0
    with tempfile.TemporaryDirectory() as top:
        for kind in ("buffer", "text"):
            for name, speed, points, marks, crop_type, t1, t2, first, end in crop_cases():
                folder = os.path.join(top, "%s_crop_%d" % (kind, runs))
                os.mkdir(folder)
                commands = ["folder %s %s %r %d 2 %d %s" % (kind, folder, speed, points, len(marks),
                                                           " ".join(map(str, marks))),
                            "crop %d %r %r _c" % (crop_type, t1, t2)]
                out = subprocess.run([probe], input="\n".join(commands) + "\n", capture_output=True, text=True,
                                     check=True).stdout.splitlines()
                state = State(out[1])
                name = "%s crop %s" % (kind, name)
                check.equal(name + ": result", state.result, 0)
                check.equal(name + ": folder", state.folder, folder + "_c")
                check.equal(name + ": points", state.points, end - first)
                check.equal(name + ": start", state.start,
                            START + datetime.timedelta(milliseconds=int(first / speed * 1000)))
                check.equal(name + ": marks", state.marks, [m - first for m in marks if m >= first])
                for c in range(2):
                    check.equal(name + ": channel %d" % c, state.channels[c],
                                [as_float(raw(c, i)) for i in range(first, end)])
                check_disk(check, name, state, kind, 2)
                runs += 1
            for name, speed, points, marks, new_speed, f, block_speed in downsample_cases():
                folder = os.path.join(top, "%s_down_%d" % (kind, runs))
                os.mkdir(folder)
                commands = ["folder %s %s %r %d 3 %d %s" % (kind, folder, speed, points, len(marks),
                                                           " ".join(map(str, marks))),
                            "downsample %r" % new_speed]
                out = subprocess.run([probe], input="\n".join(commands) + "\n", capture_output=True, text=True,
                                     check=True).stdout.splitlines()
                state = State(out[1])
                name = "%s down-sample %s" % (kind, name)
                groups = points // f
                check.equal(name + ": result", state.result, 0)
                check.equal(name + ": folder", state.folder, folder)
                check.equal(name + ": speed", state.speed, block_speed)
                check.equal(name + ": points", state.points, groups)
                check.equal(name + ": marks", sorted(state.marks), sorted(m // f for m in marks))
                for c in range(3):
                    means = [sum(raw(c, g * f + k) for k in range(f)) / f for g in range(groups)]
                    check.near(name + ": channel %d" % c, state.channels[c], [as_float(m) for m in means], 0)
                check_disk(check, name, state, kind, 3)
                if kind == "text":
                    _, rows = text_rows(folder)
                    for c in range(3):
                        means = [sum(raw(c, g * f + k) for k in range(f)) / f for g in range(groups)]
                        check.near(name + ": row means %d" % c, [r[c] for r in rows], means, 1e-12)
                check.equal(name + ": temp_data.txt left", os.path.exists(os.path.join(folder, "temp_data.txt")),
                            False)
                runs += 1
    for f in check.failures:
        print("FAIL", f)
    if check.failures:
        sys.exit(1)
    print("crop and down-sample: %d blocks read back" % runs)


if __name__ == "__main__":
    main()
