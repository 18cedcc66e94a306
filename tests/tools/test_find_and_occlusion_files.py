"""The find settings block and the occlusion file as python3 writes and reads them: find
blocks parsed line by line (keywords, ": " separators, 16-digit numbers, the export-file
line pair, the mode line on its own), find blocks written by python3 and read by the probe,
and occlusion files written as the loop module writes them (500 raw and 100 averaged
points, 16-digit numbers, a display text with ":", tabs and line ends as "^")."""
import os
import re
import shutil
import struct
import sys
import tempfile

from zvoprobe import Checks, run

build = sys.argv[1]
check = Checks()
work = tempfile.mkdtemp(prefix="findocc_")

DOUBLE = re.compile(r"^-?\d+\.\d{16}$")
WHOLE = re.compile(r"^-?\d+$")


def probe(commands):
    return run(build, commands, "findocc_probe")


def hexed(text):
    return text.encode("utf-8").hex() or "-"


def unhexed(word):
    return "" if word == "-" else bytes.fromhex(word).decode("utf-8")


def f32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def sixteen(value):
    """A number as the module's text stream writes it."""
    return "%.16f" % value


def near(what, text, value):
    if not DOUBLE.match(text):
        check.true("%s: %r is not a 16-digit number" % (what, text), False)
        return
    check.true("%s: %s for %r" % (what, text, value), abs(float(text) - value) <= 6e-17 + 2.3e-16 * abs(value))


# ---- Find blocks written by the probe, parsed by python3.

FIND_RECORDS = [
    ("defaults", [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0], ["", "", "", "", ""]),
    ("every field", [9, -0.25, 3, 1.5, -2.1, 4, 12.75, 17, 1e-7, 123456.79, 2, 250, 1, 1, 1],
     [" Dosis \u00b5g", "Stim", "Start", "End of span", "/home/lab/AutoFind data.csv"]),
    ("flags without texts, texts without flags", [5, 0, 0, 8, 2, 6, 0, 1, 8, 2, 1, 3, 1, 0, 2],
     ["", "", "", "unflagged", ""]),
    ("an export file alone", [0, 60, 0, 0, 0, 0, 30, 0, 0, 0, 0, 10, 0, 0, 0], ["", "", "", "", "C:\\runs\\out.txt"]),
]


def expected_find_lines(values, texts):
    o1, f1, c1, h1, l1, o2, f2, c2, h2, l2, mode, count, m1, m2, page = values
    lines = ["BEGIN_FIND_SETTING"]
    for key, kind, offset, channel, high, low, mark in (("FIND_CURSOR1", o1, f1, c1, h1, l1, texts[0]),
                                                        ("FIND_CURSOR2", o2, f2, c2, h2, l2, texts[1])):
        lines.append(("  %s: %d: %s: %d: %s: %s: %s: " % (key, kind, sixteen(f32(offset)), channel, sixteen(f32(high)),
                                                        sixteen(f32(low)), mark)))
    lines.append("  FIND_REPEAT: %d: %d: " % (mode, count))
    if m1 and texts[2]:
        lines.append("  FIND_MARK_CURSOR1: %s: " % texts[2])
    if m2 and texts[3]:
        lines.append("  FIND_MARK_CURSOR2: %s: " % texts[3])
    if texts[4]:
        lines += ["FIND_EXPORTFILENAME", texts[4]]
    lines.append("FIND_DIALOG_MODE:%d: " % page)
    lines.append("END_FIND_SETTING")
    return lines


commands = []
for k, (what, values, texts) in enumerate(FIND_RECORDS):
    path = os.path.join(work, "written%d.zvofind" % k)
    commands.append("findwrite %s %s %s" % (path, " ".join(repr(float(v)) for v in values),
                                            " ".join(hexed(t) for t in texts)))
probe(commands)
for k, (what, values, texts) in enumerate(FIND_RECORDS):
    raw = open(os.path.join(work, "written%d.zvofind" % k), "rb").read()
    check.true("%s: line feeds only" % what, b"\r" not in raw and raw.endswith(b"\n"))
    lines = raw.decode("utf-8").split("\n")[:-1]
    expected = expected_find_lines(values, texts)
    # The numbers are compared as numbers, everything else as text.
    check.true("%s: %d lines, expected %d" % (what, len(lines), len(expected)), len(lines) == len(expected))
    for got, want in zip(lines, expected):
        got_fields, want_fields = got.split(": "), want.split(": ")
        check.true("%s: line %r, expected %r" % (what, got, want), len(got_fields) == len(want_fields))
        for g, w in zip(got_fields, want_fields):
            if DOUBLE.match(w):
                near("%s: %r" % (what, got), g, float(w))
            else:
                check.true("%s: field %r of %r, expected %r" % (what, g, got, w), g == w)
    mode_lines = [line for line in lines if "FIND_DIALOG_MODE" in line]
    check.true("%s: the mode line begins a line" % what,
               len(mode_lines) == 1 and mode_lines[0].startswith("FIND_DIALOG_MODE:"))
    if texts[4]:
        at = lines.index("FIND_EXPORTFILENAME")
        check.true("%s: the export file on the next line" % what, lines[at + 1] == texts[4])

# ---- Find blocks written by python3, read by the probe and written back.

FIND_BLOCKS = [
    ("as the writer writes it",
     "\n".join(expected_find_lines(FIND_RECORDS[1][1], FIND_RECORDS[1][2])) + "\n",
     FIND_RECORDS[1][1], FIND_RECORDS[1][2]),
    ("any order, a keyword twice, no begin or end line, CR LF",
     "FIND_DIALOG_MODE:2: \r\n  FIND_REPEAT: 1: 5: \r\n  FIND_CURSOR2: 12: 0.5: 2: 3.25: -1: Tr\u00e4ger: \r\n"
     "  FIND_MARK_CURSOR2:   two blanks: \r\n  FIND_REPEAT: 0: 8: \r\n",
     [0, 0, 0, 0, 0, 12, 0.5, 2, 3.25, -1, 0, 8, 0, 1, 2], ["", "Tr\u00e4ger", "", "  two blanks", ""]),
    ("a text cut at its colon, lines after the end",
     "BEGIN_FIND_SETTING\n  FIND_CURSOR1: 4: -1.5: 0: 0: 0: Stim: A: \nFIND_EXPORTFILENAME\nD:\\x: y.txt\n"
     "END_FIND_SETTING\n  FIND_REPEAT: 2: 99: \n",
     [4, -1.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0], ["Stim", "", "", "", "D:\\x: y.txt"]),
    ("numbers that do not parse keep their defaults",
     "  FIND_CURSOR1: x: : -: 2.5e1: ,5: \n  FIND_REPEAT: 1: many: \n",
     [0, 0, 0, 25, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0], ["", "", "", "", ""]),
]
commands = []
for k, (what, text, values, texts) in enumerate(FIND_BLOCKS):
    path = os.path.join(work, "block%d.zvofind" % k)
    with open(path, "wb") as f:
        f.write(text.encode("utf-8"))
    commands.append("findread %s %s" % (path, path + ".texts"))
answers = probe(commands)
for k, (what, text, values, texts) in enumerate(FIND_BLOCKS):
    got = answers[k]
    want = [f32(v) if j in (1, 3, 4, 6, 8, 9) else v for j, v in enumerate(values)] + [0]
    check.true("%s: numbers %s, expected %s" % (what, list(got), want),
               len(got) == len(want) and all(abs(g - w) <= 1e-6 * max(1, abs(w)) for g, w in zip(got, want)))
    read = [unhexed(w) for w in open(os.path.join(work, "block%d.zvofind.texts" % k)).read().split()]
    check.true("%s: texts %r, expected %r" % (what, read, texts), read == texts)

# ---- Occlusion files as the loop module writes them.

DISPLAY = "ESPVR: Ees = 2.5000 mmHg/ml\tr\u00b2 = 0.99\nEDPVR: P = 0.75 * exp(0.03 * V)\n\nV0: -12.25 ml"
ESPVR = "2.5000000000000000 * V + -12.2500000000000000"
EDPVR = "0.7500000000000000 * exp(0.0300000000000000 * V)"
NUMBERS = [4.9, 61.125, 98.0 / 3, 71.5, -1.0 / 7, 33.0, 0.0, -2.5e-3, 1e6, 0.125, 7.0]


def module_file(path, raw, average, display=DISPLAY, numbers=NUMBERS):
    v0, esv, edv, prsw_s, prsw_o, dpedv_s, dpedv_o, pvaedv_s, pvaedv_o, pvaesp_s, pvaesp_o = numbers
    lines = ["BEGIN_PVLOOP_OCCULUSION_SETTING",
             "  ESPVR: %s: " % ESPVR,
             "  EDPVR: %s: " % EDPVR,
             "  V0_intercept: %s: " % sixteen(v0),
             "  ESV_MAX_VALUE: %s: " % sixteen(esv),
             "  EDV_MAX_VALUE: %s: " % sixteen(edv),
             "  PRSW_SLOPE_OFFSET: %s:%s: " % (sixteen(prsw_s), sixteen(prsw_o)),
             "  DPEDV_SLOPE_OFFSET: %s:%s: " % (sixteen(dpedv_s), sixteen(dpedv_o)),
             "  PVAEDV_SLOPE_OFFSET: %s:%s: " % (sixteen(pvaedv_s), sixteen(pvaedv_o)),
             "  PVAESP_SLOPE_OFFSET: %s:%s: " % (sixteen(pvaesp_s), sixteen(pvaesp_o)),
             "  ED_ES_DSPL_STR: %s: " % display.replace("\n", "^"),
             "BEGIN_PVLOOP_RAW_OCCULUSION_DATA"]
    lines += ["%s:%s" % (sixteen(p), sixteen(v)) for p, v in raw]
    lines += ["END_PVLOOP_RAW_OCCULUSION_DATA", "BEGIN_PVLOOP_AVERAGE_OCCULUSION_DATA"]
    lines += ["%s:%s" % (sixteen(p), sixteen(v)) for p, v in average]
    lines += ["END_PVLOOP_AVERAGE_OCCULUSION_DATA", "END_PVLOOP_OCCULUSION_SETTING"]
    with open(path, "wb") as f:
        f.write(("\n".join(lines) + "\n").encode("utf-8"))


RAW = [(80 + 40 * ((k * 37) % 101) / 101.0, 60 + k / 7.0) for k in range(500)]
AVERAGE = [(-k * 0.3 + 1e-9, k * 1.1) for k in range(100)]
full = os.path.join(work, "LV_run_3.zvoocc")
module_file(full, RAW, AVERAGE)
minimal = os.path.join(work, "minimal.zvoocc")
with open(minimal, "wb") as f:
    f.write(b"  ESPVR: 3 * V: \n  ED_ES_DSPL_STR: fit a^b: \n")
edpvr_only = os.path.join(work, "edpvr.zvoocc")
with open(edpvr_only, "wb") as f:
    f.write(b"  EDPVR: 3 * V: \n")
empty = os.path.join(work, "empty.zvoocc")
open(empty, "wb").close()
missing = os.path.join(work, "missing.zvoocc")
odd = os.path.join(work, "odd.zvoocc")
with open(odd, "wb") as f:
    f.write(("  ESPVR: 1 * V: \n  EDPVR: 2 * V: \nBEGIN_PVLOOP_RAW_OCCULUSION_DATA\n1.5:2.5:extra\nnan:1\n3:x\n"
             "  ESPVR: 9 * V: \n4:5\nEND_PVLOOP_RAW_OCCULUSION_DATA\nEND_PVLOOP_OCCULUSION_SETTING\n"
             "  V0_intercept: 5: \n").encode("utf-8"))

cases = [(full, True), (full, True), (minimal, True), (edpvr_only, False), (empty, False), (missing, False),
         (odd, True)]
answers = probe(["occ %s %s.texts%d" % (path, os.path.join(work, "occ"), k) for k, (path, _) in enumerate(cases)])


def occ_texts(k):
    return [unhexed(w) for w in open(os.path.join(work, "occ.texts%d" % k)).read().split()]


def points(answer, at):
    n = int(answer[at])
    values = answer[at + 1:at + 1 + 2 * n]
    return [(values[2 * j], values[2 * j + 1]) for j in range(n)], at + 1 + 2 * n


for k, (path, result) in enumerate(cases):
    check.true("occlusion %d: result %r" % (k, answers[k][0]), bool(answers[k][0]) == result)

answer = answers[0]
for j, value in enumerate(NUMBERS):
    check.true("occlusion: number %d %r for %r" % (j, answer[1 + j], value),
               abs(answer[1 + j] - value) <= 6e-17 + 2.3e-16 * abs(value))
raw, at = points(answer, 12)
average, at = points(answer, at)
check.true("occlusion: 500 raw points", len(raw) == 500)
check.true("occlusion: 100 averaged points", len(average) == 100)
check.true("occlusion: raw points as written",
           all(abs(g - w) <= 6e-17 + 2.3e-16 * abs(w) for got, want in zip(raw, RAW) for g, w in zip(got, want)))
check.true("occlusion: averaged points as written",
           all(abs(g - w) <= 6e-17 + 2.3e-16 * abs(w) for got, want in zip(average, AVERAGE)
               for g, w in zip(got, want)))
check.true("occlusion: texts %r" % occ_texts(0), occ_texts(0) == [ESPVR, EDPVR, DISPLAY, "LV_run_3"])
check.true("occlusion: read twice gives the same", list(answers[1]) == list(answers[0])
           and occ_texts(1) == occ_texts(0))

NOT_SET = -1000000.0
check.true("minimal: numbers not set", all(v == NOT_SET for v in answers[2][1:12]))
check.true("minimal: no points", list(answers[2][12:]) == [0, 0])
check.true("minimal: texts %r" % occ_texts(2), occ_texts(2) == ["3 * V", "V", "fit a\nb", "minimal"])
check.true("EDPVR alone: texts %r" % occ_texts(3), occ_texts(3)[:2] == ["V", "3 * V"])
for k, name in ((4, "empty"), (5, "missing")):
    check.true("%s: reset record %r" % (name, occ_texts(k)), occ_texts(k) == ["V", "V", "", name]
               and all(v == NOT_SET for v in answers[k][1:12]) and list(answers[k][12:]) == [0, 0])
odd_raw, _ = points(answers[6], 12)
check.true("odd points: %r" % odd_raw, odd_raw == [(1.5, 2.5), (4, 5)])
check.true("odd: keys inside the points and after the end are not read",
           occ_texts(6)[0] == "1 * V" and answers[6][1] == NOT_SET)

shutil.rmtree(work)
check.finish()
