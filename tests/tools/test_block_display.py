"""A block's display extraction against a numpy transcription of its rules: the first
sample and count of the window, the rate ratio, the five-for-two and straight-line
points, empty and short stores, artifact regions across the window, and several blocks
in one window. The float32 arithmetic is the engine's, so every point must agree to the
bit."""
import math
import os
import struct
import subprocess
import sys

import numpy as np

f32 = np.float32
BEGIN, END = 900, 901


def trunc(value):
    return math.trunc(float(value))


def bits(value):
    return "%08X" % struct.unpack("<I", struct.pack("<f", float(value)))[0]


class Block:
    def __init__(self, speed, points, stores, marks=()):
        self.speed = speed
        self.points = points
        self.stores = {k: [f32(v) for v in values] for k, values in stores.items()}
        self.marks = list(marks)  # (sample index, type)


def five_for_two(s, a, n2):
    v0, v1 = s[a], s[a + 1]
    out = [v0, (f32(3) * v0 + v1) * f32(0.25), (v0 + v1) * f32(0.5), (f32(3) * v1 + v0) * f32(0.25), v1]
    for i in range(a + 3, a + n2, 2):
        x, y, z = float(s[i - 2]), float(s[i - 1]), float(s[i])
        out += [f32(0.6 * x + 0.4 * y), f32(0.2 * x + 0.8 * y), f32(0.2 * z + 0.8 * y), f32(0.6 * z + 0.4 * y),
                f32(z)]
    return out


def interpolated(s, a, n2, r):
    k = math.ceil(float(r))
    out = [s[a]] * k
    for m in range(a + 1, a + n2):
        previous = s[m - 1]
        step = s[m] - previous
        out += [previous + step * f32(j) / r for j in range(k)]
    return out


def display_marks(block, a, n2, r, o, marks):
    e = a + n2
    end_index = trunc(f32(n2) * r + f32(o))
    opened = inside = False
    pending = None
    for u, y in block.marks:
        if u <= a and y == BEGIN:
            pending = (0, y, u)
            opened = True
        if u > e and y == END and opened:
            if not marks:
                marks.append(pending)
            marks.append((end_index, y, u))
            opened = False
        if u < a or u >= e:
            continue
        if (y == END and not opened) or (y == BEGIN and inside):
            continue
        if opened and y == END and not marks:
            marks.append(pending)
        marks.append((trunc(f32(u - a) * r + f32(o)), y, u))
        if y == BEGIN:
            opened = inside = True
        elif y == END:
            opened = inside = False


def extract(blocks, rate, start, time, mapped, before):
    channels = [[f32(0)] * before for _ in mapped]
    marks = []
    points = 0
    for block in blocks:
        N, S = block.points, block.speed
        c, d = start, time
        # A start within a millionth of a sample of one starts on it.
        a = round(c * S) if abs(c * S - round(c * S)) < 1e-6 else math.trunc(c * S)
        n = N - a if d > N / S - c else math.trunc((c + d) * S - a)
        start = 0.0
        if n < 2:
            continue
        r = f32(rate / S)
        n2 = n if n % 2 == 0 else n - 1
        p = trunc(f32(n2) * r)
        o = len(channels[0])
        for values, index in zip(channels, mapped):
            s = block.stores.get(index)
            if not s:
                values += [f32(0)] * p
                continue
            held = a >= 0 and a + n <= len(s)
            if not r > 1:
                if held:
                    values += s[a:a + n]
                p = n2 = n
            elif held:
                values += five_for_two(s, a, n2) if r == f32(2.5) else interpolated(s, a, n2, r)
        points += p
        display_marks(block, a, n2, r, o, marks)
        time -= n2 / S
    return points, start, time, channels, marks


def command(blocks, rate, start, time, mapped, before):
    words = ["display", repr(rate), repr(start), repr(time), str(len(mapped))] + [str(m) for m in mapped]
    words += [str(before), str(len(blocks))]
    for b in blocks:
        words += [repr(b.speed), str(b.points), str(len(b.stores))]
        for index, values in b.stores.items():
            words += [str(index), str(len(values))] + [repr(float(v)) for v in values]
        words.append(str(len(b.marks)))
        for u, y in b.marks:
            words += [str(u), str(y)]
    return " ".join(words)


def parse(line):
    words = line.split()
    assert words[0] == "points" and words[2] == "start" and words[4] == "time", line[:80]
    points, start, time = int(words[1]), float(words[3]), float(words[5])
    channels = []
    i = 6
    while words[i] == "ch":
        count = int(words[i + 1])
        channels.append(words[i + 2:i + 2 + count])
        i += 2 + count
    assert words[i] == "marks"
    count = int(words[i + 1])
    values = [int(w) for w in words[i + 2:]]
    marks = [tuple(values[3 * k:3 * k + 3]) for k in range(count)]
    return points, start, time, channels, marks


def samples(rng, count):
    return rng.uniform(-100, 100, count).astype(f32)


def cases():
    rng = np.random.default_rng(7)
    data = samples(rng, 6000)
    slow = samples(rng, 3000)
    yield "ratio 1, odd count, empty channels around a data channel", \
        [Block(1000.0, 2000, {0: data[:2000]})], 1000.0, 0.5, 0.007, [5, 0, 6], 0
    yield "ratio 1 from 0.5 s for 3 s", [Block(1000.0, 2000, {0: data[:2000]})], 1000.0, 0.5, 3.0, [0], 0
    yield "ratio 2.5", [Block(400.0, 1000, {1: slow[:1000], 2: slow[1000:2000]})], 1000.0, 0.25, 1.0, [2, 1, 7], 3
    yield "ratio 2.5, odd count", [Block(400.0, 1000, {1: slow[:1000]})], 1000.0, 0.0, 0.0275, [1], 0
    yield "ratio 4", [Block(250.0, 800, {3: slow[:800]})], 1000.0, 0.0, 0.04, [3, 4], 0
    yield "ratio 4, whole block", [Block(250.0, 800, {3: slow[:800]})], 1000.0, 0.4, 10.0, [4, 3], 11
    yield "ratio 2.3", [Block(1000.0, 1200, {0: data[:1200]})], 2300.0, 0.1, 0.5, [0, 9], 0
    yield "ratio 2.3, odd count", [Block(1000.0, 1200, {0: data[:1200]})], 2300.0, 0.0, 0.011, [0], 0
    yield "short store", [Block(1000.0, 2000, {0: data[:1500], 1: data[:2000]})], 2000.0, 1.0, 0.8, [0, 1, 2], 0
    yield "window before the block", [Block(1000.0, 2000, {0: data[:2000]})], 1000.0, -0.1, 0.5, [0, 1], 0
    yield "window beyond the block", [Block(1000.0, 2000, {0: data[:2000]})], 1000.0, 1.9995, 0.5, [0], 0
    regions = [(100, BEGIN), (1200, 0), (1500, BEGIN), (1600, END), (1700, BEGIN), (1800, BEGIN), (5000, END),
               (5100, BEGIN), (5200, END), (2500, 0)]
    yield "artifact regions across the window", \
        [Block(1000.0, 6000, {0: data}, regions)], 1000.0, 1.0, 1.0, [0], 0
    yield "region around the window", \
        [Block(1000.0, 6000, {0: data}, [(100, BEGIN), (5000, END)])], 1000.0, 1.0, 1.0, [0], 0
    yield "region begun before and ending inside", \
        [Block(1000.0, 6000, {0: data}, [(500, BEGIN), (1400, END), (1450, 0)])], 1000.0, 1.0, 1.0, [0], 0
    yield "two blocks in one window", \
        [Block(1000.0, 2000, {0: data[:2000], 1: data[2000:4000]}, [(1900, 0), (1950, BEGIN)]),
         Block(400.0, 1000, {0: slow[:1000]}, [(10, END), (20, 0), (999, 0)])], \
        1000.0, 1.5, 2.0, [1, 0], 0


def main():
    probe = os.path.join(sys.argv[1], "tests", "tools", "block_probe", "block_probe")
    all_cases = list(cases())
    commands = [command(*case[1:]) for case in all_cases]
    out = subprocess.run([probe], input="\n".join(commands) + "\n", capture_output=True, text=True, check=True)
    lines = out.stdout.splitlines()
    assert len(lines) == len(all_cases), out.stdout[:200]
    failures = []
    for case, line in zip(all_cases, lines):
        name = case[0]
        points, start, time, channels, marks = extract(*case[1:])
        got = parse(line)
        expected_channels = [[bits(v) for v in values] for values in channels]
        for what, g, e in [("points", got[0], points), ("start", got[1], start), ("time", got[2], time),
                           ("marks", got[4], marks)]:
            if g != e:
                failures.append("%s: %s %r, expected %r" % (name, what, g, e))
        for k, (g, e) in enumerate(zip(got[3], expected_channels)):
            if g != e:
                first = next((i for i, (x, y) in enumerate(zip(g, e)) if x != y), min(len(g), len(e)))
                failures.append("%s: channel %d has %d points, expected %d, first difference at %d"
                                % (name, k, len(g), len(e), first))
    for f in failures:
        print("FAIL", f)
    if failures:
        sys.exit(1)
    print("display extraction: %d windows checked" % len(all_cases))


if __name__ == "__main__":
    main()
