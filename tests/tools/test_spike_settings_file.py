"""Outside check of the spike analysis settings in the data file: the GUI test program saves a
document after the spike dialog stored two spike types, and python3's zipfile reads its
"Views.txt": the record of type 13 holds seven numbers (the "Complete File" range, the
sensitivity 15, the bin size 1, the two thresholds, the 0.1 s duration, three types) and the
types' string forms with their group separators (0x1D) byte for byte, then the three mark
texts."""
import os
import re
import subprocess
import sys
import tempfile
import zipfile

import zipcheck

FILTER = "--gtest_filter=SpikeDialogTest.TheRecordRoundTripsThroughTheDataFile"
GS = "\x1d"
HEAD = re.compile(r"^    BEGIN_OFFLINE_CALCULATION_DATA: \d+: \d+: (-?\d+): ")
EXPECTED_STRINGS = [
    "2" + GS + "600" + GS + "300" + GS + "10" + GS + "0" + GS + "red",
    "2" + GS + "1.23457e+06" + GS + "400" + GS + "2.5" + GS + "1.5" + GS + "rgb(10, 20, 30)",
    "None", "None", "None",
]


def spike_record(lines):
    """The lines of the record of type 13, from its head line to its end line."""
    for i, line in enumerate(lines):
        head = HEAD.match(line)
        if head and int(head.group(1)) == 13:
            end = lines.index("END_OFFLINE_CALCULATION_DATA ", i)
            return lines[i:end + 1]
    return None


def check(path, failures):
    with zipfile.ZipFile(path) as archive:
        bad = archive.testzip()
        if bad is not None:
            failures.append("%s: damaged entry %s" % (path, bad))
        views = archive.read("Views.txt")
    record = spike_record(views.decode("utf-8").split("\n"))
    if record is None:
        failures.append("Views.txt holds no record of type 13")
        return
    params = [l for l in record if l.startswith("OFFLINE_CALCULATION_PARAM_DOUBLE_VCTR, ")]
    values = [float(v) for v in params[0].split(", ")[1:-1]] if len(params) == 1 else []
    expected = [2, 15, 1, 4.0 / 15, 0.75 / 15, 0.1, 3]
    if len(values) != 7 or any(abs(a - b) > 1e-6 for a, b in zip(values, expected)):
        failures.append("numbers %r, expected %r" % (values, expected))
    if "BEGIN_OFFLINE_CALCULATION_PARAM_STRING_VCTR" not in record:
        failures.append("no string list in %r" % record)
        return
    first = record.index("BEGIN_OFFLINE_CALCULATION_PARAM_STRING_VCTR") + 1
    last = record.index("END_OFFLINE_CALCULATION_PARAM_STRING_VCTR")
    strings = record[first:last]
    if strings != EXPECTED_STRINGS:
        failures.append("strings %r, expected %r" % (strings, EXPECTED_STRINGS))
    # The separators are single bytes 0x1D in the entry itself.
    raw = "".join(EXPECTED_STRINGS[:2]).encode("utf-8")
    if views.count(b"\x1d") < raw.count(b"\x1d") or EXPECTED_STRINGS[1].encode("utf-8") not in views:
        failures.append("the group separators are not stored as bytes 0x1D")


def main():
    build = sys.argv[1]
    program, displayed = zipcheck.gui_test_program(build)
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "spikes.zvodata")
        run = subprocess.run(displayed + [program, FILTER], env=dict(os.environ, ZVO_SPIKE_DATA_FILE=path),
                             capture_output=True, text=True, timeout=240)
        if run.returncode != 0 or not os.path.exists(path):
            failures.append("the GUI test program saved no data file:\n%s" % run.stdout[-3000:])
        else:
            check(path, failures)
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
