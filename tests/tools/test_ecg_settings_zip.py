"""Outside check of the ECG analysis's settings record in the data file: the GUI test program
closes the ECG dialog with a few controls changed and saves the document; python3's zipfile
opens the archive, and the record of analysis type 2 in "Views.txt" holds the channel, the 42
numbers of the set-up controls and three texts."""
import os
import re
import subprocess
import sys
import tempfile
import zipfile

import zipcheck

HEAD = re.compile(r"^    BEGIN_OFFLINE_CALCULATION_DATA: (\d+): (\d+): (-?\d+): ")

# The initial controls, with the changes the test makes: data range 2, 10 seconds of
# averaging, the T amplitude maximum 2500 and the third begin-of-Q method.
EXPECTED = [2, 10, -10, 10, 1000, 35, 20, 100, 200, 50, 0, 0, 10000, 0, 1000000, 0, 1000000,
            0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1000000,
            0, 0, 0, 1000, 0, -1000000, 1000000, -1000000, 2500]


def ecg_record(views):
    lines = views.split("\n")
    for i, line in enumerate(lines):
        head = HEAD.match(line)
        if head and int(head.group(3)) == 2:
            end = lines.index("END_OFFLINE_CALCULATION_DATA ", i)
            return lines[i:end + 1]
    return None


def main():
    build = sys.argv[1]
    program, xvfb = zipcheck.gui_test_program(build)
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "ecg.zvodata")
        env = dict(os.environ, ZVO_ECG_SAVED_FILE=path)
        run = subprocess.run([xvfb, "-a", program, "--gtest_filter=ECGDialogTest.SavedFileForTheOutsideCheck"],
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
    record = ecg_record(views)
    if record is None:
        failures.append("Views.txt holds no record of type 2")
        zipcheck.finish(failures)
        return
    params = [l for l in record if l.startswith("OFFLINE_CALCULATION_PARAM_DOUBLE_VCTR, ")]
    values = [float(v) for v in params[0].split(", ")[1:-1]] if len(params) == 1 else []
    if values != [float(v) for v in EXPECTED]:
        failures.append("type 2 numbers %r, expected %r" % (values, EXPECTED))
    channels = [l for l in record if l.startswith("OFFLINE_CALCULATION_CH_VCTR, ")]
    if len(channels) != 1 or not channels[0].startswith("OFFLINE_CALCULATION_CH_VCTR, 0, "):
        failures.append("type 2 channel lines %r" % channels)
    if "BEGIN_OFFLINE_CALCULATION_PARAM_STRING_VCTR" not in record:
        failures.append("type 2 holds no text list: %r" % record)
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
