"""The eye-tracking channels (gaze speed, area-of-interest hits, pupil values) and the
record's time offset against a numpy float32 transcription of their alignment and filling,
so that the rounding of every position is reproduced."""
import math
import re
import subprocess
import sys

import numpy as np

from computeprobe import Block, probe_path, run
from zvoprobe import Checks

build = sys.argv[1]
check = Checks()
rng = np.random.default_rng(2350)
F = np.float32

EYE_TRACKING = 23
VELOCITY, AOI, PUPIL = 0, 1, 2
BLOCK_START = 1765961234567  # milliseconds since 1970


def int32(value):
    """A double truncated toward zero to 32 bits, saturated; not a number 0."""
    if math.isnan(value):
        return 0
    return int(max(min(value, 2 ** 31 - 1), -2 ** 31))


def alignment(first_time, user_offset, record_minus_block_ms):
    """The tracker time at the block's first sample: the millisecond difference divided in
    double, the offset added in double, the sum rounded to float, subtracted in float."""
    seconds = np.float64(record_minus_block_ms) / 1000.0
    total = F(np.float64(F(user_offset)) + seconds)
    return F(F(first_time) - total)


class Record:
    """A record: samples (t, fx, fy, bx, by, left, right, user), screen, start."""

    def __init__(self, start_ms, screen=(0, 0, 1920, 1080)):
        self.start_ms = start_ms
        self.screen = screen
        self.samples = []

    def add(self, t, fx=0.0, fy=0.0, bx=0.0, by=0.0, left=0.0, right=0.0, user=""):
        self.samples.append((F(t), F(fx), F(fy), F(bx), F(by), F(left), F(right), user))

    def lines(self):
        out = ["gazestart %s" % ("unset" if self.start_ms is None else "%d" % self.start_ms),
               "gazescreen %r %r %r %r" % tuple(float(v) for v in self.screen)]
        for s in self.samples:
            out.append("gazesample %s %s" % (" ".join(repr(float(v)) for v in s[:7]), s[7]))
        return out


def fill(record, count, rate, offset, value):
    """Each position takes the value of the first sample from 1 on that lands after it."""
    out = np.zeros(count, dtype=np.float32)
    filled = 0
    for j in range(1, len(record.samples)):
        position = int32(float(F(record.samples[j][0] - offset)) * rate)
        needed = filled < position and filled < count
        v = value(j, needed)
        if needed:
            end = min(position, count)
            out[filled:end] = v
            filled = end
    return out


def leading_integer(text):
    m = re.match(r"[ \t]*([+-]?\d+)", text)
    if not m:
        return 0
    return max(min(int(m.group(1)), 2 ** 31 - 1), -2 ** 31)


def expected(record, block_start, user_offset, areas, count, rate, subtype, p1, p2, text):
    """The channel the routines write over the dispatcher's zeros."""
    zeros = np.zeros(count, dtype=np.float32)
    if record.start_ms is None or block_start is None or not record.samples or count <= 0:
        return zeros
    offset = alignment(record.samples[0][0], user_offset, record.start_ms - block_start)
    s = record.samples
    if subtype == VELOCITY:
        def speed(j, needed):
            if not needed:
                return F(0)
            dx, dy = F(s[j][3] - s[j - 1][3]), F(s[j][4] - s[j - 1][4])
            return F(np.sqrt(F(dx * dx + dy * dy)) / F(s[j][0] - s[j - 1][0]))
        return fill(record, count, rate, offset, speed)
    if subtype == PUPIL:
        choice = int32(p1)
        return fill(record, count, rate, offset,
                    lambda j, needed: [s[j][5], s[j][6], F(F(s[j][5] + s[j][6]) * F(0.5))][choice]
                    if 0 <= choice <= 2 else F(0))
    if subtype != AOI:
        return zeros
    k = int32(p1)
    if not 0 <= k <= 3 or areas[k][0] == 0:
        return zeros
    kind, a, b, c, d = areas[k][0], F(areas[k][1]), F(areas[k][2]), F(areas[k][3]), F(areas[k][4])
    mode = int32(p2)
    left, top, width, height = (F(v) for v in record.screen)
    image = [-1, -1]

    def hit(j, needed):
        user = s[j][7]
        if not (mode == 0 or (mode == 1 and text in user)):
            return F(0)
        if "IMAGE:" in user:
            fields = user.split(":")
            x = leading_integer(fields[1]) if len(fields) > 1 else 0
            y = leading_integer(fields[2]) if len(fields) > 2 else 0
            image[0] = int32(float(F(F(x) - left)))
            image[1] = int32(float(F(F(y) - top)))
        if image[0] < 0 and image[1] < 0:
            return F(0)
        rx = F(F(s[j][1] * width) - F(image[0]))
        ry = F(F(s[j][2] * height) - F(image[1]))
        if kind == 2:
            inside = a <= rx <= c and b <= ry <= d
        elif kind == 1:
            dx, dy = F(rx - a), F(ry - b)
            inside = F(dx * dx + dy * dy) <= F(c * c)
        else:
            inside = False
        return F(1) if inside else F(0)
    return fill(record, count, rate, offset, hit)


def compare(what, got, want, velocity=False):
    if got.shape != want.shape:
        check.true("%s: %d values, expected %d" % (what, got.size, want.size), False)
        return
    if velocity:
        # Correctly rounded float square roots and quotients: a rounding of the value.
        check.near(what, got, want, 2 * float(np.finfo(np.float32).eps) * max(float(np.max(np.abs(want))), 1e-30))
    else:
        bad = np.flatnonzero(got != want)
        check.true("%s: %d positions differ, first %s" % (what, bad.size, bad[:1]), bad.size == 0)


def run_case(what, record, count, rate, channels, block_start=BLOCK_START, user_offset=0.0, areas=None):
    """channels: (subtype, p1, p2, filter text) each; computed offline through the probe."""
    areas = areas or [(0, 0, 0, 1, 1)] * 4
    block = Block(rate=rate).source(0, np.zeros(count, dtype=np.float32))
    block.lines.append("blockstart %s" % ("unset" if block_start is None else "%d" % block_start))
    block.lines.append("gazeuser %r" % float(user_offset))
    for k, area in enumerate(areas):
        block.lines.append("gazeaoi %d %d %r %r %r %r" % ((k, area[0]) + tuple(float(v) for v in area[1:])))
    block.lines += record.lines()
    for subtype, p1, p2, text in channels:
        block.channel(EYE_TRACKING, subtype, (p1, p2, 0, 0), sources=(-1, -1, -1, -1), expression=text)
    online, offline, codes = run(build, block)
    check.true(what + ": codes", codes == [0] * len(channels))
    for k, (subtype, p1, p2, text) in enumerate(channels):
        name = "%s, subtype %d (%r, %r, %r)" % (what, subtype, p1, p2, text)
        # While recording the channel has the base evaluator only.
        check.true(name + ": 0 while recording", not np.any(online[k]))
        compare(name, offline[k], expected(record, block_start, user_offset, areas, count, rate, subtype, p1, p2, text),
                velocity=subtype == VELOCITY)
    return offline


EVERY_SUBTYPE = [(VELOCITY, 0, 0, ""), (PUPIL, 0, 0, ""), (PUPIL, 1, 0, ""), (PUPIL, 2, 0, ""), (PUPIL, 3, 0, "")]


def gaze_record(start_ms, duration, rate=150.0, first=1234.5678, equal_every=37):
    """Samples at about rate per second with jitter, every equal_every-th at the time of the
    one before; best point of gaze wandering, pupils valid most of the time."""
    record = Record(start_ms)
    t = F(first)
    bx, by = 0.5, 0.5
    for j in range(int(duration * rate)):
        if j and j % equal_every != 0:
            t = F(t + F(1 / rate + rng.uniform(-0.001, 0.001)))
        bx = min(max(bx + rng.normal(0, 0.02), 0), 1)
        by = min(max(by + rng.normal(0, 0.02), 0), 1)
        left = rng.uniform(3, 5) if rng.uniform() > 0.1 else 0.0
        right = rng.uniform(3, 5) if rng.uniform() > 0.1 else 0.0
        record.add(t, bx, by, bx, by, left, right)
    return record


# ---- Records before, inside and after the block; the user time offset.

for what, delay_ms, user_offset in [("record starting inside the block", 1234, 0.0),
                                    ("record starting before the block", -2500, 0.0),
                                    ("record starting a few ms after", 3, 0.125),
                                    ("record ending past the block", 100, -0.3)]:
    record = gaze_record(BLOCK_START + delay_ms, 12.0)
    run_case(what, record, 9000, 1000.0, EVERY_SUBTYPE, user_offset=user_offset)
    run_case(what + " at 333/s", record, 1000, 333.0, EVERY_SUBTYPE[:2], user_offset=user_offset)

# ---- A single sample, no samples, unset start times (nothing written: zeros stay).

single = Record(BLOCK_START)
single.add(3.0, 0.5, 0.5, 0.5, 0.5, 4.0, 4.0)
run_case("a single sample", single, 300, 100.0, EVERY_SUBTYPE)
run_case("no record samples", Record(BLOCK_START), 300, 100.0, EVERY_SUBTYPE)
some = gaze_record(BLOCK_START + 10, 2.0)
out = run_case("block start unset", some, 300, 100.0, EVERY_SUBTYPE, block_start=None)
check.true("block start unset: zeros", not any(np.any(o) for o in out))
unset = gaze_record(None, 2.0)
out = run_case("record start unset", unset, 300, 100.0, EVERY_SUBTYPE)
check.true("record start unset: zeros", not any(np.any(o) for o in out))

# ---- Areas of interest: images appearing and changing, filters, edges.

screen = (200, 100, 1000, 800)
record = Record(BLOCK_START - 40, screen)
t = 50.0
images = ["", "COLOR:blue", "IMAGE:300:150:/pics/img1.png", "", "IMAGE:450:120:/pics/img2.png",
          "USER:IMAGE:9:40:/x", "IMAGE:150:80:/pics/img3.png", "IMAGE:nope:20:/pics/img4.png"]
for j in range(3000):
    user = images[(j // 150) % len(images)] if j % 7 else ""
    if j % 150 < 30:
        # Image pixels that lie on the areas' edges: (100, 100) and (300, 250) under img1.
        ox, oy = 100, 50
        px, py = [(100, 100), (300, 250), (400, 300), (299, 249)][j % 4]
        fx, fy = (px + ox) / 1000, (py + oy) / 800
        fx, fy = F(fx), F(fy)
    else:
        fx, fy = rng.uniform(0, 1), rng.uniform(0, 1)
    record.add(t, fx, fy, fx, fy, 4.0, 4.5, user)
    t += 1 / 60
areas = [(2, 100, 100, 300, 250), (1, 200, 175, 100, 0), (0, 0, 0, 1, 1), (7, 0, 0, 1000, 1000)]
channels = [(AOI, 0, 0, ""), (AOI, 1, 0, ""), (AOI, 2, 0, ""), (AOI, 3, 0, ""), (AOI, 4, 0, ""), (AOI, -1, 0, ""),
            (AOI, 0, 1, "img2"), (AOI, 1, 1, "pics"), (AOI, 0, 1, ""), (AOI, 0, 1, "absent"), (AOI, 0, 2, "")]
out = run_case("areas of interest", record, 60000, 1000.0, channels, areas=areas)
check.true("the rectangle is hit", np.count_nonzero(out[0]) > 1000)
check.true("the circle is hit", np.count_nonzero(out[1]) > 100)
check.true("the filter leaves hits", 0 < np.count_nonzero(out[6]) < np.count_nonzero(out[0]))

# ---- The record's time offset against the block.

lines = ["clear", "blockstart %d" % BLOCK_START]
table = []
for difference_ms in (-259200000, -86400001, -1234, -3, -1, 0, 1, 3, 7, 999, 1001, 60000, 3600007, 86400000,
                      259200000, 31536000000):
    for first, user in ((0.0, 0.0), (1234.5678, 0.0), (17.25, 0.1), (98765.4321, -2.5)):
        lines += ["clear", "blockstart %d" % BLOCK_START, "gazestart %d" % (BLOCK_START + difference_ms),
                  "gazeuser %r" % user, "gazesample %r 0 0 0 0 0 0" % float(F(first)), "gazealign"]
        table.append(alignment(F(first), user, difference_ms))
lines += ["clear", "blockstart %d" % BLOCK_START, "gazealign", "gazestart unset",
          "gazesample 1 0 0 0 0 0 0", "gazealign"]
result = subprocess.run([probe_path(build)], input="\n".join(lines) + "\n", capture_output=True, text=True,
                        check=True)
got = [F(float(v)) for v in result.stdout.split()]
check.true("time offsets: %d answers" % len(got), len(got) == len(table) + 2)
if len(got) == len(table) + 2:
    bad = [i for i, (g, e) in enumerate(zip(got, table)) if g != e]
    check.true("time offsets differ from numpy float32 at %s" % bad[:3], not bad)
    check.true("no samples: 0", got[-2] == 0)
    check.true("start unset: not a number", math.isnan(got[-1]))

check.finish()
