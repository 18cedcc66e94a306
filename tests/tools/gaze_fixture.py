"""The eye tracker's side of the gaze tests: writes the tracker's <REC ... /> records as its
server sends them, and reads back what the program made of them with python's csv.

    gaze_fixture.py records <path>
        Writes the records, attributes in the tracker's order (TIME, the FPOG group, BPOG,
        USER, LPD/LPS/LPV, RPD/RPS/RPV), some joined on one line, some apart, with other
        elements between; prints "records <n> images <name>|<name>|...".
    gaze_fixture.py check <export> <log>
        Reads the eye-tracking export (comma-separated, a title line first) and the live log
        ("^"-separated after its data begin line); prints
        "rows <n> images <a>|<b>... fields <k>" and
        "samples <n> first <time> last <time> pupils <left>|<right> users <distinct>".
    gaze_fixture.py exports <export> ...
        Reads each export as check does; prints "<file name> rows <n> images <a>|<b>...
        fields <k> start <first start time>" for each.
"""
import os
import csv
import sys

IMAGES = [("a.jpg", 12), ("b&amp;c.jpg", 8), ("a.jpg", 10), ("d.jpg", 2)]


def record(time, user, left_valid):
    return (
        '<REC TIME="%.5f" FPOGX="0.50000" FPOGY="0.25000" FPOGS="%.5f" FPOGD="0.20000" FPOGID="7" '
        'FPOGV="1" BPOGX="0.40000" BPOGY="0.60000" BPOGV="1" USER="%s" LPD="25.00000" LPS="0.90000" '
        'LPV="%d" RPD="20.00000" RPS="1.00000" RPV="1" />' % (time, time, user, left_valid)
    )


def write_records(path):
    parts = ['<ACK ID="ENABLE_SEND_DATA" STATE="1" />\r\n']
    count = 0
    names = []
    for name, n in IMAGES:
        names.append(name.replace("&amp;", "&"))
        for k in range(n):
            time = 0.5 + count / 60.0
            parts.append(record(time, "IMAGE:1920:1080:/stimuli/" + name, 0 if count == 3 else 1))
            # Every third record is joined to the next one; the others end their line.
            parts.append("" if count % 3 == 0 else "\r\n")
            count += 1
    parts.append('<CAL ID="CALIB_RESULT" />\r\n')
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("".join(parts))
    print("records %d images %s" % (count, "|".join(names)))


def read_export(export_path):
    """The header and data rows of an export; every row as wide as the header, its values
    numbers."""
    with open(export_path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    assert rows[0] == ["Eyetracking Data Export from Plurimond"], rows[0]
    header, data = rows[1], rows[2:]
    for row in data:
        assert len(row) == len(header), (row, header)
        for value in row[1:-1]:
            float(value)
    return header, data


def exports(paths):
    for path in paths:
        header, data = read_export(path)
        print("%s rows %d images %s fields %d start %s" % (
            os.path.basename(path), len(data), "|".join(r[0] for r in data), len(header),
            data[0][1] if data else "-"))


def check(export_path, log_path):
    header, data = read_export(export_path)
    print("rows %d images %s fields %d" % (len(data), "|".join(r[0] for r in data), len(header)))

    with open(log_path, newline="", encoding="utf-8") as f:
        lines = f.read().split("\n")
    begin = lines.index("BEGIN_GAZEPOINTv2_DATA ")
    samples = list(csv.reader([line for line in lines[begin + 1:] if line], delimiter="^"))
    for s in samples:
        assert len(s) == 14 and s[-1] == "", s
    users = sorted(set(s[10] for s in samples))
    print(
        "samples %d first %s last %s pupils %s|%s users %d"
        % (len(samples), samples[0][0], samples[-1][0], samples[3][11], samples[3][12], len(users))
    )


if __name__ == "__main__":
    if sys.argv[1] == "records":
        write_records(sys.argv[2])
    elif sys.argv[1] == "exports":
        exports(sys.argv[2:])
    else:
        check(sys.argv[2], sys.argv[3])
