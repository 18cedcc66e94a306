"""Outside check of the analysis settings kept in the data file: python3's zipfile opens the
archive the document writes, its "Views.txt" holds one offline analysis section with the
fifteen records, head lines of types 0 to 14 in order, and the end line; unzip -t passes;
the file opened again gives the same section."""
import os
import re
import subprocess
import sys
import tempfile

import zipcheck

BEGIN = "BEGIN_OFFLINE_ANALYSIS_SETTINGS \n"
END = "END_OFFLINE_ANALYSIS_SETTINGS \n"
HEAD = re.compile(r"^    BEGIN_OFFLINE_CALCULATION_DATA: (\d+): (\d+): (-?\d+): ((?:\d+: ){7}): $")


def mask_words(t):
    """The probe's record t: every column but 7t (and 255 for odd t)."""
    words = [0xFFFFFFFF] * 8
    words[(7 * t) // 32] &= ~(1 << (7 * t) % 32) & 0xFFFFFFFF
    if t % 2:
        words[7] &= 0x7FFFFFFF
    return words


def check_record(t, lines, failures):
    """lines: the record's lines from its head line to its end line."""
    head = HEAD.match(lines[0])
    if not head:
        failures.append("record %d: head line %r" % (t, lines[0]))
        return
    words = [int(head.group(1))] + [int(w) for w in head.group(4).split(": ") if w]
    if int(head.group(3)) != t or int(head.group(2)) != 1000 + t or words != mask_words(t):
        failures.append("record %d: head line %r" % (t, lines[0]))
    if lines[-1] != "END_OFFLINE_CALCULATION_DATA ":
        failures.append("record %d: end line %r" % (t, lines[-1]))
    channels = [l for l in lines if l.startswith("OFFLINE_CALCULATION_CH_VCTR, ")]
    if channels != ([] if t == 11 else ["OFFLINE_CALCULATION_CH_VCTR, %d, -1, " % t]):
        failures.append("record %d: channel lines %r" % (t, channels))
    params = [l for l in lines if l.startswith("OFFLINE_CALCULATION_PARAM_DOUBLE_VCTR, ")]
    values = [float(v) for v in params[0].split(", ")[1:-1]] if len(params) == 1 else []
    if len(values) != 2 or abs(values[0] - (t + 0.25)) > 1e-15 or abs(values[1] + 1.0 / (t + 1)) > 1e-15:
        failures.append("record %d: parameter lines %r" % (t, params))
    sweeps = [l for l in lines if l.startswith("BEGIN_OFFLINE_CALCULATION_SWEEP_SELECTION_VCTR, ")]
    n = t + 30
    expected_words = [sum(1 << j for j in range(32) if 32 * k + j < n and (32 * k + j) % 2 == 0)
                      for k in range(n // 32 + 1)]
    expected = "BEGIN_OFFLINE_CALCULATION_SWEEP_SELECTION_VCTR, %d, %s" % (
        n, "".join("%d, " % w for w in expected_words))
    if sweeps != [expected]:
        failures.append("record %d: sweep lines %r, expected %r" % (t, sweeps, expected))
    if (t % 3 == 0 or t == 14) != ("BEGIN_OFFLINE_CALCULATION_PARAM_STRING_VCTR" in lines):
        failures.append("record %d: text list %r" % (t, lines))


def check_views(text, failures):
    if text.count(BEGIN) != 1 or text.count(END) != 1:
        failures.append("Views.txt: %d begin and %d end lines" % (text.count(BEGIN), text.count(END)))
        return None
    start = text.index(BEGIN)
    section = text[start:text.index(END, start) + len(END)]
    lines = section[len(BEGIN):-len(END)].split("\n")
    if lines[-1] != "":
        failures.append("Views.txt: the section's last record ends without a line end")
    lines = lines[:-1]
    heads = [i for i, line in enumerate(lines) if line.startswith("    BEGIN_OFFLINE_CALCULATION_DATA: ")]
    types = [int(lines[i].split(": ")[3]) for i in heads]
    if types != list(range(15)):
        failures.append("Views.txt: head lines of types %r" % types)
        return section
    if heads[0] != 0:
        failures.append("Views.txt: lines before the first record: %r" % lines[:heads[0]])
    for t, first in enumerate(heads):
        last = heads[t + 1] if t + 1 < len(heads) else len(lines)
        check_record(t, lines[first:last], failures)
    return section


def main():
    build = sys.argv[1]
    probe = zipcheck.probe(build, "analysis_settings_probe")
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        path, views = zipcheck.written_views(probe, folder, failures)
        section = check_views(views, failures)
        read = subprocess.run([probe, "read", path, os.path.join(folder, "read")], capture_output=True,
                              check=True).stdout.decode("utf-8")
        if section is not None and read != "result 0\n" + section:
            failures.append("the file opened again gives another section:\n%s" % read[:2000])
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
