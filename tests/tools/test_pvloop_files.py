"""Outside check of the pressure-volume loop analysis's files: the GUI test program analyses the
recorded occlusion (PVLoopGraphsTest.ExportedFilesForTheOutsideCheck) and, under a decimal
comma where the machine has one, saves its occlusion file and exports E(t), the average loop
and the checked loops in both forms. A python3 parser reads the ".zvoocc" line by line (the
layout byte for byte, every number with 16 fraction digits, both blocks, the closing lines);
csv and numpy.loadtxt(skiprows=3) read both export forms; LibreOffice's comma-separated import
reads the average loop again. The exports' numbers must match the occlusion file's blocks."""
import csv
import os
import re
import shutil
import subprocess
import sys
import tempfile

import numpy as np

import zipcheck
from test_pressure_volume_csv import convert_to_sheet, sheet_rows

DOUBLE = r"-?\d+\.\d{16}"
KEY_TEXT = re.compile(r"^  (ESPVR|EDPVR|ED_ES_DSPL_STR): (.*): $")
KEY_NUMBER = re.compile(r"^  (V0_intercept|ESV_MAX_VALUE|EDV_MAX_VALUE): (%s): $" % DOUBLE)
KEY_PAIR = re.compile(r"^  (PRSW|DPEDV|PVAEDV|PVAESP)_SLOPE_OFFSET: (%s):(%s): $" % (DOUBLE, DOUBLE))
DATA = re.compile(r"^(%s):(%s)$" % (DOUBLE, DOUBLE))
KEYS = ["ESPVR", "EDPVR", "V0_intercept", "ESV_MAX_VALUE", "EDV_MAX_VALUE", "PRSW", "DPEDV", "PVAEDV", "PVAESP",
        "ED_ES_DSPL_STR"]


def parse_occlusion(path, failures):
    """The keys in order and the two blocks as arrays of (pressure, volume)."""
    with open(path, "rb") as f:
        raw = f.read()
    if b"\r" in raw or not raw.endswith(b"\n"):
        failures.append("occlusion file: not LF-only lines")
    lines = raw.decode("utf-8").split("\n")[:-1]
    if lines[0] != "BEGIN_PVLOOP_OCCULUSION_SETTING" or lines[-1] != "END_PVLOOP_OCCULUSION_SETTING":
        failures.append("occlusion file: opening or closing line %r %r" % (lines[0], lines[-1]))
    keys = []
    for line in lines[1:11]:
        match = KEY_TEXT.match(line) or KEY_NUMBER.match(line) or KEY_PAIR.match(line)
        if not match:
            failures.append("occlusion file: key line %r" % line)
            continue
        keys.append(match.group(1))
        if match.group(1) == "ED_ES_DSPL_STR" and "\n" in match.group(2):
            failures.append("occlusion file: a newline in the report line")
    if keys != KEYS:
        failures.append("occlusion file: keys %r" % keys)
    blocks = {}
    k = 11
    for name in ("RAW", "AVERAGE"):
        if lines[k] != "BEGIN_PVLOOP_%s_OCCULUSION_DATA" % name:
            failures.append("occlusion file: line %d %r" % (k + 1, lines[k]))
            return keys, blocks
        k += 1
        points = []
        while DATA.match(lines[k]):
            p, v = DATA.match(lines[k]).groups()
            points.append((float(p), float(v)))
            k += 1
        if lines[k] != "END_PVLOOP_%s_OCCULUSION_DATA" % name:
            failures.append("occlusion file: line %d %r" % (k + 1, lines[k]))
        k += 1
        blocks[name] = np.array(points).reshape(-1, 2)
    if k != len(lines) - 1:
        failures.append("occlusion file: %d lines after the blocks" % (len(lines) - 1 - k))
    return keys, blocks


def read_export(path, title, columns, comma, failures):
    """The rows of an export as numpy reads them, after checking its three header lines and
    its empty last line with python3's csv module."""
    with open(path, newline="", encoding="utf-8") as f:
        text = f.read()
    heads = text.split("\n")
    expected_columns = columns.replace("\t", ",") if comma else columns
    if heads[0] != title or heads[1] != "Sampling Speed: 1000" or heads[2] != expected_columns:
        failures.append("%s: header %r" % (path, heads[:3]))
    if not text.endswith("\n\n"):
        failures.append("%s: no empty last line" % path)
    rows = list(csv.reader(text.split("\n")[3:-2], delimiter="," if comma else "\t"))
    if any(len(row) != 2 for row in rows):
        failures.append("%s: a row without two fields" % path)
    values = np.loadtxt(path, skiprows=3, delimiter="," if comma else None, ndmin=2)
    if len(rows) != len(values):
        failures.append("%s: csv reads %d rows, numpy %d" % (path, len(rows), len(values)))
    return values


def near(a, b, what, failures, rel=2e-5):
    """%g keeps six digits."""
    if a.shape != b.shape:
        failures.append("%s: shapes %r and %r" % (what, a.shape, b.shape))
    elif not np.allclose(a, b, rtol=rel, atol=1e-9):
        failures.append("%s: values differ by up to %g" % (what, np.max(np.abs(a - b))))


def main():
    build = sys.argv[1]
    failures = []
    program, displayed = zipcheck.gui_test_program(build)
    soffice = shutil.which("soffice")
    if soffice is None:
        zipcheck.finish(["soffice is not installed (tools/install-deps.sh installs it)"])
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, ZVO_PVLOOP_EXPORT_DIR=folder)
        run = subprocess.run(displayed + [program, "--gtest_filter=PVLoopGraphsTest.ExportedFilesForTheOutsideCheck"],
                             env=env, capture_output=True, text=True, timeout=240)
        expected_path = os.path.join(folder, "expected.txt")
        if run.returncode != 0 or not os.path.exists(expected_path):
            zipcheck.finish(["the GUI test program wrote no files:\n%s" % run.stdout[-3000:]])
        loops, averages, elastances = [int(n) for n in open(expected_path).read().split()]

        keys, blocks = parse_occlusion(os.path.join(folder, "run.zvoocc"), failures)
        raw, avg = blocks.get("RAW"), blocks.get("AVERAGE")
        if raw is None or avg is None:
            zipcheck.finish(failures + ["occlusion file: blocks missing"])
        if len(raw) != loops or len(avg) != averages or averages != 1001:
            failures.append("occlusion file: %d raw and %d average points, expected %d and 1001"
                            % (len(raw), len(avg), loops))
        if len(avg) and not np.array_equal(avg[0], avg[-1]):
            failures.append("occlusion file: the average loop is not closed")

        for name, comma in (("avg.txt", False), ("avg.csv", True)):
            values = read_export(os.path.join(folder, name), "Average PV Loop Export ", "Pressure \t Volume", comma,
                                 failures)
            near(values, avg, name, failures)
        loop_values = read_export(os.path.join(folder, "loops.csv"), "Selected PV Loops Export ",
                                  "Pressure \t Volume", True, failures)
        near(loop_values, raw, "loops.csv", failures)
        emax = [read_export(os.path.join(folder, name), "E(t) Vs Time Export ", "Time(ms) \t E(t)", comma, failures)
                for name, comma in (("emax.txt", False), ("emax.csv", True))]
        if not np.array_equal(emax[0], emax[1]) or len(emax[0]) != elastances:
            failures.append("E(t): the two forms differ or hold %d rows for %d values" % (len(emax[0]), elastances))
        elif elastances and (emax[0][0, 0] != 0 or np.any(np.diff(emax[0][:, 0]) <= 0)):
            failures.append("E(t): times do not start at 0 and rise")

        # LibreOffice reads the comma-separated average loop as numbers, row for row.
        source = os.path.join(folder, "avgsheet.csv")
        shutil.copyfile(os.path.join(folder, "avg.csv"), source)
        sheet, output = convert_to_sheet(soffice, source, folder)
        if sheet is None:
            failures.append("LibreOffice did not convert the file: " + output)
        else:
            rows = [[content for _, content in row] for row in sheet_rows(sheet)]
            numbers = np.array([row[:2] for row in rows[3:] if len(row) >= 2 and all(
                isinstance(c, float) for c in row[:2])])
            near(numbers, avg, "LibreOffice avg.csv", failures)
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
