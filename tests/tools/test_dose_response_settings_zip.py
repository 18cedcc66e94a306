"""Outside check of the dose-response settings record in the data file: the GUI test program
closes the dose-response dialog with a table of a zero row, a row that is not a number and two
concentrations, and saves the document; python3's zipfile opens the archive, and the record of
analysis type 5 in "Views.txt" keeps three rows whose values, labels and colours stay together."""
import os
import re
import subprocess
import sys
import tempfile
import zipfile

import zipcheck

HEAD = re.compile(r"^    BEGIN_OFFLINE_CALCULATION_DATA: (\d+): (\d+): (-?\d+): ")

# 13 settings (duration 30 s), three rows kept, the zero row at a hundredth of the smallest.
EXPECTED_NUMBERS = [0, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0, 3, 0.01, 1, 10]
# Name, units, mark text, the kept rows' labels, the channel titles, the two graph colours, the
# kept rows' colours and the spare row's.
EXPECTED_TEXTS = ["carbachol", "uM", "", "zero", "dose 1", "dose 10", "Tension", "Force",
                  "#000000", "#FF0000", "#FF0000", "#010203", "#040506", "#070809"]


def dose_record(views):
    lines = views.split("\n")
    for i, line in enumerate(lines):
        head = HEAD.match(line)
        if head and int(head.group(3)) == 5:
            end = lines.index("END_OFFLINE_CALCULATION_DATA ", i)
            return lines[i:end + 1]
    return None


def main():
    build = sys.argv[1]
    program, xvfb = zipcheck.gui_test_program(build)
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "dose.zvodata")
        env = dict(os.environ, ZVO_DR_SAVED_FILE=path)
        run = subprocess.run([xvfb, "-a", program, "--gtest_filter=DRDialogTest.SavedFileForTheOutsideCheck"],
                             env=env, capture_output=True, text=True, timeout=240)
        if run.returncode != 0 or not os.path.exists(path):
            failures.append("the GUI test program saved no file:\n%s" % run.stdout[-3000:])
            zipcheck.finish(failures)
            return
        with zipfile.ZipFile(path) as archive:
            bad = archive.testzip()
            if bad is not None:
                failures.append("%s: damaged entry %s" % (path, bad))
            views = archive.read("Views.txt").decode("utf-8")
        zipcheck.unzip_test(path, failures)
    record = dose_record(views)
    if record is None:
        failures.append("Views.txt holds no record of type 5")
        zipcheck.finish(failures)
        return
    params = [l for l in record if l.startswith("OFFLINE_CALCULATION_PARAM_DOUBLE_VCTR, ")]
    values = [float(v) for v in params[0].split(", ")[1:-1]] if len(params) == 1 else []
    if values != [float(v) for v in EXPECTED_NUMBERS]:
        failures.append("type 5 numbers %r, expected %r" % (values, EXPECTED_NUMBERS))
    channels = [l for l in record if l.startswith("OFFLINE_CALCULATION_CH_VCTR, ")]
    if channels != ["OFFLINE_CALCULATION_CH_VCTR, 0, 1, "]:
        failures.append("type 5 channel lines %r" % channels)
    try:
        first = record.index("BEGIN_OFFLINE_CALCULATION_PARAM_STRING_VCTR") + 1
        texts = record[first:record.index("END_OFFLINE_CALCULATION_PARAM_STRING_VCTR")]
    except ValueError:
        texts = None
    if texts != EXPECTED_TEXTS:
        failures.append("type 5 texts %r, expected %r" % (texts, EXPECTED_TEXTS))
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
