"""Outside check of the metabolic analysis's settings records as the dialog leaves them in a
settings file: python3's zipfile opens the archive; in "Views.txt" the breath-by-breath record
(type 3) holds the ten channel entries, the 22 numbers with the weight back in kilograms and
number 17 untouched, and the template, name and protocol texts; the mixing-chamber record
(type 4), read from five numbers and saved again, holds the same layout with the page
defaults; unzip -t passes; the file opened again gives the same records."""
import os
import re
import subprocess
import sys
import tempfile

import zipcheck

HEAD = re.compile(r"^    BEGIN_OFFLINE_CALCULATION_DATA: \d+: \d+: (-?\d+): ")


def records(views):
    """The lines of each record by its type, from its head line to its end line."""
    found = {}
    lines = views.split("\n")
    for i, line in enumerate(lines):
        head = HEAD.match(line)
        if not head:
            continue
        end = i
        while end < len(lines) and lines[end] != "END_OFFLINE_CALCULATION_DATA ":
            end += 1
        found[int(head.group(1))] = lines[i:end + 1]
    return found


def vector(lines, key):
    rows = [l for l in lines if l.startswith(key + ", ")]
    if len(rows) != 1:
        return None
    return [v for v in rows[0].split(", ")[1:] if v != ""]


def check(record, t, channels, numbers, texts, failures):
    got = [int(v) for v in vector(record, "OFFLINE_CALCULATION_CH_VCTR") or []]
    if got != channels:
        failures.append("record %d: channels %r, expected %r" % (t, got, channels))
    values = [float(v) for v in vector(record, "OFFLINE_CALCULATION_PARAM_DOUBLE_VCTR") or []]
    if len(values) != 22 or any(abs(a - b) > 1e-9 for a, b in zip(values, numbers)):
        failures.append("record %d: numbers %r, expected %r" % (t, values, numbers))
    text = "\n".join(record)
    for expected in texts:
        if expected not in text:
            failures.append("record %d: no text %r in %r" % (t, expected, text[:600]))


def main():
    build = sys.argv[1]
    probe = zipcheck.probe(build, "metabolic_settings_probe")
    failures = []
    zones = [50, 60, 60, 70, 70, 80, 80, 90, 90, 100]
    with tempfile.TemporaryDirectory() as folder:
        path, views = zipcheck.written_views(probe, folder, failures)
        found = records(views)
        if 3 not in found or 4 not in found:
            failures.append("Views.txt: records of types %r" % sorted(found))
        else:
            # 176 lb is stored as 80 kg; the height stays in inches as entered.
            check(found[3], 3, [1, 0, 2, 3, -1, 1, 1, 1, -1, 0],
                  [20.9, 0.04, 30, 80, 66, 35, 100] + zones + [0, 188, 118, 76, 1],
                  ["J\u00fcrgen M\u00fcller", "ramp 25 W/min", "[MT-Your Logo]", "[MT-Graph: Trend VCO2Max]"],
                  failures)
            # Five numbers were too few to read: the pages' values and the default zones.
            check(found[4], 4, [0, 0, 0, -1, -1, 0, 0, 0, -1, 0],
                  [20.9, 0.04, 30, 80, 160, 30, 100] + zones + [0, 200, 0, 0, 0], ["[MT-Date]"], failures)
        read = subprocess.run([probe, "read", path, os.path.join(folder, "read")], capture_output=True,
                              check=True).stdout.decode("utf-8")
        if not read.startswith("result 0\n"):
            failures.append("opening the file again: %r" % read[:200])
        for t in (3, 4):
            if t in found and "\n".join(found[t]).strip() not in read:
                failures.append("record %d opened again differs:\n%s" % (t, read[:2000]))
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
