"""The dose-response record's text block as python3 reads it (fields split at "^", numbers
with 16 fraction digits, the start time in local time, texts kept on their lines), and the
ERP segments and stimulus average recomputed with numpy from a block the probe cuts."""
import os
import re
import sys
import tempfile
import time

import numpy as np

from zvoprobe import Checks, counted, numbers, run

build = sys.argv[1]
check = Checks()
f32 = np.float32
rng = np.random.default_rng(68)

os.environ["TZ"] = "Europe/Berlin"
time.tzset()


def probe(commands):
    return run(build, commands, "doseerp_probe")


# ---- The dose-response block.

DOUBLE = re.compile(r"^-?\d+\.\d{16}$")
WHOLE = re.compile(r"^-?\d+$")


def near_text(what, text, value):
    text = text.strip()
    if not DOUBLE.match(text):
        check.true("%s: %r is not a 16-digit number" % (what, text), False)
        return
    error = abs(float(text) - value)
    check.true("%s: %s for %r" % (what, text, value), error <= 6e-17 + 2.3e-16 * abs(value))


def local_epoch_ms(year, month, day, h, m, s, ms):
    return int(time.mktime((year, month, day, h, m, s, 0, 0, -1))) * 1000 + ms


def field_text(text):
    return text.replace("^", " ").replace("\r\n", "\x1c").replace("\n", "\x1c").replace("\r", "\x1c")


def check_dose_block(what, path, epoch_ms, values, positions, data, texts):
    raw = open(path, "rb").read()
    # Split at line feeds only: 0x1C, which stands for a line end inside a text, is no
    # line end of the block.
    lines = raw.decode("utf-8").split("\n")
    check.true("%s: ends with a line end" % what, lines[-1] == "")
    lines = lines[:-1]
    check.true("%s: begin line" % what, lines[0] == "BEGIN_DOSERESPONSE_DATA")
    check.true("%s: end line" % what, lines[-1] == "END_DOSERESPONSE_DATA")
    param = lines[1].split("^")
    check.true("%s: parameter key" % what, param[0] == "  DRDATA_PARAM" and len(param) == 10 and param[9] == " ")
    for k, v in enumerate(values):
        field = param[1 + k]
        if k in (4, 5):
            check.true("%s: whole number %d" % (what, k), WHOLE.match(field.strip()) and int(field) == v)
        else:
            near_text("%s: parameter %d" % (what, k), field, v)
    for line, key, text in zip(lines[2:5], ("DRDATA_CMPD_NAME", "DRDATA_CMPD_UNITS", "DRDATA_RESPONSE_UNITS"),
                               texts[:3]):
        fields = line.split("^")
        check.true("%s: %s line %r" % (what, key, line),
                   fields == ["  " + key, " " + field_text(text), " "])
    start = lines[5].split("^")
    t = time.localtime(epoch_ms // 1000)
    expected = ["DRDATA_STARTTIME", " %04d-%02d-%02d" % (t.tm_year, t.tm_mon, t.tm_mday),
                "%02d:%02d:%02d" % (t.tm_hour, t.tm_min, t.tm_sec), "%03d" % (epoch_ms % 1000)]
    check.true("%s: start time %r, expected %r" % (what, start, expected), start == expected)
    k = 6
    check.true("%s: mark texts begin" % what, lines[k] == "DRDATA_BEGIN_MARK_STRING^")
    marks = texts[3:]
    for j, mark in enumerate(marks):
        line = lines[k + 1 + j]
        check.true("%s: mark text %d %r" % (what, j, line), line == mark.replace("\r\n", "\x1c").replace("\n", "\x1c"))
    k += 1 + len(marks)
    check.true("%s: mark texts end" % what, lines[k] == "DRDATA_END_MARK_STRING^")
    ints = lines[k + 1].split("^")
    check.true("%s: mark positions %r" % (what, ints),
               ints[0] == "DRDATA_BEGIN_MARK_INT" and ints[-1] == " " and
               [int(v) for v in ints[1:-1]] == list(positions))
    k += 2
    check.true("%s: data begin" % what, lines[k] == "DRDATA_BEGIN_DATA_VECTOR^")
    got = lines[k + 1:k + 1 + len(data)]
    check.true("%s: data count" % what, len(got) == len(data))
    for j, (line, v) in enumerate(zip(got, data)):
        near_text("%s: data %d" % (what, j), line, v)
    check.true("%s: data end" % what, lines[k + 1 + len(data)] == "DRDATA_END_DATA_VECTOR^")
    check.true("%s: nothing after the end line" % what, k + 3 + len(data) == len(lines))


folder = tempfile.mkdtemp()
dose_cases = [
    ("5 March 2024", local_epoch_ms(2024, 3, 5, 9, 5, 7, 45), [0.25, -1.5, 2.0, 1000.0, 120, 1, 3.0, -4.0],
     [0, 250], list(rng.normal(0, 3, 2500)), ["Histamine", "uM", "N", "Dose 1", "wash"]),
    ("near midnight in summer time", local_epoch_ms(2024, 7, 31, 23, 59, 59, 999),
     [0.1234567890123456, 98765.4321098765, -1e-9, 20000.0, -3, 0, 0.5, 1.0 / 3.0], [], [],
     ["Acetyl^choline\nchloride \u00e4", "mg\r\nper L", "g^", "first\nsecond"]),
    ("a zero millisecond part", local_epoch_ms(2025, 1, 1, 0, 0, 0, 0), [7.0] * 4 + [5, 1] + [2.0, -2.0],
     [17, -4, 3], [0.0, 1e-17, -123456.75], ["", "", "", ""]),
]
commands = []
for k, (what, epoch_ms, values, positions, data, texts) in enumerate(dose_cases):
    path = os.path.join(folder, "drdata,%d" % (k + 1))
    texts_arg = "|".join(t.replace("\r\n", "\n").replace("\n", "\\n") for t in texts)
    commands.append("dose %s %d %s %s %s |%s" % (path, epoch_ms, numbers(values), counted(positions),
                                                  counted(data), texts_arg))
# The probe's command line stands for a line end with "\n" only (the engine's tests write
# carriage returns).
dose_cases[1][5][1] = "mg\nper L"
results = probe(commands)
for k, (what, epoch_ms, values, positions, data, texts) in enumerate(dose_cases):
    check.true("%s: written" % what, results[k].tolist() == [1.0])
    check_dose_block(what, os.path.join(folder, "drdata,%d" % (k + 1)), epoch_ms, values, positions, data, texts)


# ---- ERP segments and average.

def erp_numbers(mode, pre, post, base_from, base_to, peak_from, peak_to, points):
    n = [0.0] * 19
    n[2], n[4], n[5], n[6], n[7], n[8], n[9] = mode, pre, post, base_from, base_to, peak_from, peak_to
    n[13:19] = points
    return n


def cut(x, index, pre, post):
    a = int(np.trunc(index - pre))
    b = int(np.trunc(post + index))
    out, last = [], x[0]
    for i in range(a, b):
        if i < 0:
            v = x[0]
        elif i < len(x):
            v = x[i]
        else:
            v = last
        out.append(v)
        last = v
    return a, b, np.array(out, dtype=f32)


def average(segments, selected, n, rate):
    """The average as the module defines it, in single precision where it stores floats."""
    k = rate / 1000.0
    P = n[4] * k
    L = len(segments[0])
    if n[2] == 1:
        first, end = 0, int(np.trunc(n[4] * k))
    elif n[2] == 2:
        first, end = int(np.trunc((n[6] + n[4]) * k)), int(np.trunc((n[4] + n[7]) * k))
    else:
        first, end = 0, 0
    total = np.zeros(L, dtype=f32)
    count = 0
    for p in selected:
        if not 0 <= p < len(segments):
            continue
        s = segments[p]
        baseline = 0.0
        if end > first:
            baseline = float(np.sum(s[max(first, 0):min(end, len(s))].astype(np.float64))) / (end - first)
        m = min(len(s), L)
        total[:m] += (s[:m].astype(np.float64) - baseline).astype(f32)
        count += 1
    result = np.zeros(19)
    if count == 0:
        return total, result, False
    avg = total / f32(count)
    lo = max(int(np.trunc((n[8] + n[4]) * k)), 0)
    hi = min(int(np.trunc((n[4] + n[9]) * k)), L)
    if hi > lo:
        window = avg[lo:hi].astype(np.float64)
        imax, imin = lo + int(np.argmax(window)), lo + int(np.argmin(window))
        vmax, vmin = window.max(), window.min()
    else:
        imax = imin = -1
        vmax, vmin = -10000000.0, 10000000.0
    result[1:6] = [vmax, (imax - P) / k, vmin, (imin - P) / k, vmax - vmin]
    for j in range(6):
        p = n[13 + j]
        if 0 < p < L:
            result[6 + 2 * j] = avg[int(p)]
            result[7 + 2 * j] = (p - P) / k
    return avg, result, True


def parse_erp(values):
    pos = 0

    def take(count):
        nonlocal pos
        out = values[pos:pos + count]
        pos += count
        return out

    segments = []
    for _ in range(int(take(1)[0])):
        segments.append(np.array(take(int(take(1)[0])), dtype=f32))
    selected = [int(v) for v in take(int(take(1)[0]))]
    avg = np.array(take(int(take(1)[0])), dtype=f32)
    result = take(19)
    ranges = take(4)
    return segments, selected, avg, result, ranges


def compare_results(what, got, avg, expected, rate, n):
    scale = max(1.0, float(np.max(np.abs(avg)))) if len(avg) else 1.0
    tolerance = 4e-6 * scale
    for j in (1, 3, 5) + tuple(range(6, 18, 2)):
        check.near("%s: value %d" % (what, j), got[j], expected[j], tolerance)
    for j in range(7, 18, 2):
        check.near("%s: time %d" % (what, j), got[j], expected[j], 1e-9)
    k = rate / 1000.0
    P = n[4] * k
    # The peak times: the probe's sample holds the window's extreme within rounding.
    for j, sign in ((2, 1), (4, -1)):
        index = int(round(got[j] * k + P))
        if index < 0:
            check.near("%s: time %d" % (what, j), got[j], expected[j], 1e-9)
        else:
            check.near("%s: extreme at the time %d" % (what, j), avg[index], expected[j - 1], tolerance)
    check.true("%s: values 0 and 18" % what, got[0] == 0 and got[18] == 0)


erp_cases = [
    ("pre-stimulus baseline", 1000, erp_numbers(1, 100, 300, 0, 0, 20, 250, [150, 399, 400, 0, -3, 250.5])),
    ("window baseline at 2000/s", 2000, erp_numbers(2, 50, 150, 10, 40, 0, 120, [1, 10, 100, 399, 0, 0])),
    ("no baseline, fractional periods", 1000, erp_numbers(0, 20.5, 80.3, 0, 0, -30, 500, [5, 0, 0, 0, 0, 100])),
    ("a peak window past the end", 1000, erp_numbers(1, 100, 100, 0, 0, 150, 300, [0] * 6)),
]
commands = []
inputs = []
for what, rate, n in erp_cases:
    length = 5000
    x = (np.sin(np.arange(length) / 37.0) * 50 + rng.normal(0, 5, length)).astype(f32)
    stimuli = [30, 700, 1500, 2300, 3100, 4000, 4950]
    regions = [1400, 1450, 2000, 2700]
    inputs.append((x, stimuli, regions))
    commands.append("erp %r %s %s %s %s" % (float(rate), counted(n), counted(stimuli), counted(regions),
                                            counted(x)))
for (what, rate, n), (x, stimuli, regions), values in zip(erp_cases, inputs, probe(commands)):
    segments, selected, avg, result, ranges = parse_erp(values)
    pre, post = n[4] / 1000.0 * rate, n[5] / 1000.0 * rate
    check.true("%s: one segment per stimulus" % what, len(segments) == len(stimuli))
    accepted = []
    for j, index in enumerate(stimuli):
        a, b, expected = cut(x, index, pre, post)
        check.true("%s: segment %d" % (what, j), len(segments[j]) == len(expected) and
                   np.array_equal(segments[j], expected))
        inside = any(a <= q <= b for q in regions)
        spanned = any(regions[r] < a and regions[r + 1] > b for r in range(0, len(regions), 2))
        if not inside and not spanned:
            accepted.append(j)
    check.true("%s: selected %r, expected %r" % (what, selected, accepted), selected == accepted)
    expected_avg, expected_result, ok = average(segments, selected, n, rate)
    check.true("%s: averaged" % what, ok)
    check.near("%s: average" % what, avg, expected_avg, 4e-6 * max(1.0, float(np.max(np.abs(expected_avg)))))
    compare_results(what, result, avg, expected_result, rate, n)
    check.near("%s: average range" % what, ranges[2:], [expected_avg.min(), expected_avg.max()],
               4e-6 * float(np.max(np.abs(expected_avg))))
    if what == "a peak window past the end":
        P = n[4] * rate / 1000.0
        check.true("%s: starting values" % what,
                   list(result[1:6]) == [-10000000.0, -(1 + P), 10000000.0, -(1 + P), -20000000.0])

# Selections with nothing to average, and segments of different lengths.
n = erp_numbers(1, 10, 20, 0, 0, 0, 20, [3, 29, 30, 31, 0, 0])
segments = [rng.normal(0, 1, 30).astype(f32), rng.normal(0, 1, 29).astype(f32), rng.normal(0, 1, 31).astype(f32)]
commands = []
selections = [[-1, 3], [], [1, 0, 2, 5], [2, 2]]
for selected in selections:
    commands.append("average 1000 %s %d %s %d %s" % (counted(n), len(selected), " ".join(map(str, selected)),
                                                    len(segments), " ".join(counted(s) for s in segments)))
for selected, values in zip(selections, probe(commands)):
    what = "selected %r" % selected
    expected_avg, expected_result, ok = average(segments, selected, n, 1000)
    check.true("%s: result" % what, values[0] == (1 if ok else 0))
    L = int(values[1])
    got_avg = values[2:2 + L]
    got = values[2 + L:]
    check.true("%s: average length" % what, L == 30)
    if not ok:
        check.true("%s: zeros" % what, not np.any(got_avg) and not np.any(got) and len(got) == 19)
        continue
    check.near("%s: average" % what, got_avg, expected_avg, 4e-6 * max(1.0, float(np.max(np.abs(expected_avg)))))
    compare_results(what, got, got_avg, expected_result, 1000, n)
    check.true("%s: points at and past the end" % what, got[10] == got[11] == got[12] == got[13] == 0)

check.finish()
