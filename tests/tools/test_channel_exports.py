"""The segment, stimulus-response and RR-interval exports read back as the world reads them:
python3's csv module and LibreOffice's comma-separated import (fields per line, values, a mark
text with comma, quotes and line break as one field), every measurement kind against a numpy
transcription, and the RR intervals of MIT-BIH record 100 against a numpy transcription of
the two-level cycle rule and against the database's reference beats."""
import csv
import datetime
import os
import shutil
import subprocess
import sys
import tempfile

import numpy as np

import zipcheck
from test_pressure_volume_csv import convert_to_sheet, sheet_rows

HERE = os.path.dirname(os.path.abspath(__file__))
f32 = np.float32
START = datetime.datetime(2024, 3, 1, 10, 0, 0)
failures = []


def check(what, condition):
    if not condition:
        failures.append(what)


def counted(values):
    values = list(values)
    return "%d %s" % (len(values), " ".join(repr(float(v)) for v in values))


def probe(build, commands):
    """Runs the probe's commands; their codes."""
    path = zipcheck.probe(build, "channel_export_probe")
    result = subprocess.run([path], input="\n".join(commands) + "\n", capture_output=True, text=True, check=True)
    return [int(float(line)) for line in result.stdout.split()]


def clock(pos, rate):
    when = START + datetime.timedelta(milliseconds=int(pos / rate * 1000))
    return when.strftime("%Y-%m-%d %H:%M:%S.") + "%03d" % (when.microsecond // 1000)


def csv_rows(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.reader(f))


def libreoffice_rows(soffice, path, folder):
    """The rows of LibreOffice's import of the file: numbers as floats, texts as strings."""
    sheet, output = convert_to_sheet(soffice, path, folder)
    if sheet is None:
        failures.append("LibreOffice did not convert %s: %s" % (path, output))
        return []
    return [[content for _, content in row] for row in sheet_rows(sheet)]


def near(a, b, rel=2e-5, ab=1e-9):
    return abs(a - b) <= max(rel * abs(b), ab)


# ---- Stimulus response: every kind on a trace with known responses.

def stim_expected(v, rate, marks, marker_threshold, max_offset_ms, threshold, start, stop):
    """The data rows as the export defines them: (clock, offset or None, [8 values or None])."""
    n = len(v)
    search = int(max_offset_ms / 1000.0 * rate)
    rows = []
    for mark in marks:
        pos, shift = mark, 0
        if max_offset_ms > 0:
            shift = search
            for i in range(pos, min(pos + search, n)):
                if v[i] >= marker_threshold:
                    shift, pos = i - pos, i
                    break
        offset = shift * 1000.0 / rate if shift < search else None
        a, b = int(start * rate + pos), int(stop * rate + pos)
        values = []
        for kind in range(8):
            if a < 0 or b <= a or b > n:
                values.append(None)
                continue
            w = v[a:b].astype(np.float64)
            ms = lambda i: (a + i - pos) * 1000.0 / rate
            above = np.nonzero(w > threshold)[0]
            values.append([w.mean(), w.max(), w.min(), ms(int(np.argmax(w))), ms(int(np.argmin(w))),
                           ms(int(above[0])) if above.size else -1.0, ms(int(above[0])) if above.size else -1.0,
                           (w.sum() - (w[0] + w[-1]) / 2.0) / rate][kind])
        rows.append((clock(pos, rate), offset, values))
    return rows


def check_stim_rows(what, rows, expected, mark_texts):
    title = ["Time", "Mark", "Stim Offset(ms)"] + ["k%d" % k for k in range(8)] + [""]
    if title not in rows:
        failures.append("%s: no column title line in %r" % (what, rows[:12]))
        return
    data = rows[rows.index(title) + 1:]
    check("%s: %d data lines, expected %d" % (what, len(data), len(expected)), len(data) == len(expected))
    for row, (time, offset, values), text in zip(data, expected, mark_texts):
        if len(row) != 12 or row[-1] != "":
            failures.append("%s: line %r has not 11 fields each ending in a comma" % (what, row))
            continue
        check("%s: time %r, expected %r" % (what, row[0], time), row[0] == time)
        check("%s: mark %r, expected %r" % (what, row[1], text), row[1] == text)
        check("%s: offset %r, expected %r" % (what, row[2], offset),
              row[2] == "-" if offset is None else near(float(row[2]), offset))
        for kind, (got, want) in enumerate(zip(row[3:11], values)):
            ok = got == "-" if want is None else got != "-" and near(float(got), want)
            check("%s: kind %d at %s: %r, expected %r" % (what, kind, time, got, want), ok)


def check_stim(build, soffice):
    rate = 100.0
    n = 1000
    i = np.arange(n)
    # A slow baseline and, 12 samples after each stimulus, a response of its own height;
    # halves, so that every value is exact in single precision.
    v = np.round(2 * np.sin(i / 37.0)) / 2
    marks = [100, 300, 550, 800, 960]
    for k, m in enumerate(marks):
        v[m + 12:m + 30] += 3 + k
        v[m + 5] = 9  # what the marker channel crosses
    v = v.astype(f32)
    first_text = "Tone 1, \"loud\" left ear"
    texts = [first_text] + ["Tone"] * (len(marks) - 1)
    runs = [
        # No repositioning: the offset shows "-" (a search of no samples).
        ("fixed", 0.0, 0.0, 2.5, 0.1, 0.35),
        # Moved to the marker's crossing 5 samples on (50 ms) within 80 ms; the last window
        # ends with the last sample (b equal to the number of samples) and is whole.
        ("moved", 8.5, 80.0, 2.5, 0.05, 0.35),
        # Too short a search: the stimulus stays, the offset "-"; windows before the block.
        ("short search", 8.5, 40.0, 3.0, -2.0, 0.2),
    ]
    for what, marker, offset_ms, threshold, start, stop in runs:
        with tempfile.TemporaryDirectory() as folder:
            codes = probe(build, ["stim %s %r %r %r %r %r %r %s %s" % (
                folder, rate, marker, offset_ms, threshold, start, stop, counted(marks), counted(v))])
            check("stim %s: code %r" % (what, codes), codes == [0])
            path = os.path.join(folder, "run_Tone.csv")
            expected = stim_expected(v, rate, marks, marker, offset_ms, threshold, start, stop)
            rows = csv_rows(path)
            check_stim_rows("stim %s (csv)" % what, rows, expected, texts)
            if what == "moved":
                check("the window that ends with the last sample is whole",
                      expected[-1][2][0] is not None and expected[-1][0] == clock(965, rate))
            if what == "fixed" and soffice:
                sheet = libreoffice_rows(soffice, path, folder)
                marked = [row for row in sheet if len(row) > 1 and isinstance(row[1], str) and
                          row[1].startswith("Tone 1")]
                check("LibreOffice: mark text as one field: %r" % marked,
                      len(marked) == 1 and marked[0][1] == first_text and near(marked[0][3], expected[0][2][0]))
    print("stimulus response: kinds 0 to 7, offsets and windows as transcribed")


# ---- Segments.

def check_segments(build, soffice):
    rate = 100.0
    v = (np.arange(500) % 23 * 0.5 - 3).astype(f32)
    marks = [30, 200, 480]
    with tempfile.TemporaryDirectory() as folder:
        codes = probe(build, ["seg %s %r 0.5 1.0 %s %s" % (folder, rate, counted(marks), counted(v))])
        check("segments: code %r" % codes, codes == [0])
        path = os.path.join(folder, "seg.csv")
        expected = []
        for m in marks:
            h = int(m - 0.5 * rate)
            l = int(1.0 * rate + h)
            values = [0.0] * max(0, min(l, 0) - h) + [float(x) for x in v[max(h, 0):min(l, len(v))]]
            expected.append((clock(m, rate), values))
        rows = csv_rows(path)
        check("segments: %d lines" % len(rows), len(rows) == len(marks))
        for row, (time, values) in zip(rows, expected):
            check("segments: %s has %d fields, expected %d" % (time, len(row), len(values) + 2),
                  len(row) == len(values) + 2 and row[-1] == "")
            check("segments: time %r" % row[0], row[0] == time)
            got = [float(x) for x in row[1:-1]]
            check("segments: values at %s" % time, len(got) == len(values) and all(
                near(a, b, 1e-6, 1e-6) for a, b in zip(got, values)))
        if soffice:
            sheet = libreoffice_rows(soffice, path, folder)
            check("LibreOffice: %d segment rows" % len(sheet), len(sheet) == len(marks))
            for row, (time, values) in zip(sheet, expected):
                check("LibreOffice: segment %s holds %d values" % (time, len(row) - 1), len(row) == len(values) + 1)
    print("segments: %d lines read back by csv%s" % (len(marks), " and LibreOffice" if soffice else ""))


# ---- RR intervals.

def hr_expected(v, rate):
    lines, i = [], 0
    while i < len(v):
        with np.errstate(divide="ignore", invalid="ignore"):
            rr = f32(60.0) / f32(v[i])
        if not (rr > 0) or not np.isfinite(rr):
            i += 1
            continue
        lines.append("%f" % float(rr))
        i += max(int(float(rr) * rate), 1)
    return lines


def two_level_beats(x, upper, lower):
    """The cycle rule: a cycle opens at the first sample at or above the upper level and lasts
    while the samples stay at or above the lower; its beat is its last largest sample."""
    beats, i, n = [], 0, len(x)
    while i < n:
        while i < n and not x[i] >= upper:
            i += 1
        if i >= n:
            break
        begin, at = i, i
        while i < n and x[i] >= lower:
            if x[i] >= x[at]:
                at = i
            i += 1
        if i == begin:
            i += 1
            continue
        if at > 0 and (not beats or at > beats[-1]):
            beats.append(at)
    return np.array(beats)


def match(detected, reference, tolerance):
    """The reference beat matched to each detected one (-1 for none), each used once."""
    used, matched = set(), []
    for d in detected:
        j = np.searchsorted(reference, d)
        best = -1
        for k in (j - 1, j):
            if 0 <= k < len(reference) and k not in used and abs(reference[k] - d) <= tolerance:
                if best < 0 or abs(reference[k] - d) < abs(reference[best] - d):
                    best = k
        if best >= 0:
            used.add(best)
        matched.append(best)
    return matched


def check_rr(build):
    with tempfile.TemporaryDirectory() as folder:
        rate = 10.0
        hr = [60, 0, -60, float("nan"), float("inf"), 6e6, 75, 75, 75, 75, 75, 75, 75, 75, 75, 75, 40, 40, 40,
              40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 200, 90, 90, 90]
        codes = probe(build, ["rr %s 0 0 0 %r %s" % (folder, rate, counted(hr))])
        with open(os.path.join(folder, "rr.csv")) as f:
            got = f.read().split("\n")
        expected = hr_expected(np.array(hr, dtype=f32), rate)
        check("heart rate: code %r" % codes, codes == [0])
        check("heart rate: %r, expected %r" % (got, expected + [""]), got == expected + [""])

        # Lead MLII of record 100 at 360 samples/s. Its R waves reach 0.6 mV and more over a
        # baseline near -0.34 mV, while no P or T wave comes up to 0.5 mV: a cycle opens at
        # 0.5 mV and lasts while the signal stays at or above 0.2 mV, so one QRS is one cycle.
        ecg_rate = 360.0
        with open(os.path.join(HERE, "..", "data", "ecg", "mitbih-100-0-10min.csv")) as f:
            mlii = np.array([float(r["MLII_mV"]) for r in csv.DictReader(f)], dtype=f32)
        with open(os.path.join(HERE, "..", "data", "ecg", "mitbih-100-0-10min-annotations.csv")) as f:
            reference = np.array([int(r["sample"]) for r in csv.DictReader(f) if r["symbol"] != "+"])
        upper, lower = 0.5, 0.2
        codes = probe(build, ["rr %s 1 %r %r %r %s" % (folder, upper, lower, ecg_rate, counted(mlii))])
        check("record 100: code %r" % codes, codes == [0])
        with open(os.path.join(folder, "rr.csv")) as f:
            exported = np.array([float(x) for x in f.read().split()])
    beats = two_level_beats(mlii, f32(upper), f32(lower))
    intervals = (np.diff(beats).astype(f32) / f32(ecg_rate)).astype(np.float64)
    check("record 100: %d intervals, the rule gives %d" % (len(exported), len(intervals)),
          len(exported) == len(intervals))
    if len(exported) == len(intervals):
        worst = np.max(np.abs(exported - intervals) / intervals)
        check("record 100: intervals off the rule by %.3g" % worst, worst <= 5e-6)
    matched = match(beats, reference, 0.15 * ecg_rate)
    found = sum(1 for m in matched if m >= 0)
    sensitivity = found / len(reference)
    predictivity = found / len(beats)
    pairs = [(k, matched[k], matched[k + 1]) for k in range(len(beats) - 1)]
    good = sum(1 for k, a, b in pairs if a >= 0 and b == a + 1 and
               abs(intervals[k] - (reference[b] - reference[a]) / ecg_rate) <= 0.15)
    agreement = good / (len(reference) - 1)
    print("record 100: %d beats of %d, sensitivity %.4f, positive predictivity %.4f, "
          "RR intervals matching the reference %.4f" % (len(beats), len(reference), sensitivity, predictivity,
                                                        agreement))
    check("record 100: sensitivity %.4f" % sensitivity, sensitivity >= 0.99)
    check("record 100: positive predictivity %.4f" % predictivity, predictivity >= 0.99)
    check("record 100: RR agreement %.4f" % agreement, agreement >= 0.99)


def main():
    build = sys.argv[1]
    soffice = shutil.which("soffice")
    if soffice is None:
        failures.append("soffice is not installed (tools/install-deps.sh installs it)")
    check_rr(build)
    check_segments(build, soffice)
    check_stim(build, soffice)
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
