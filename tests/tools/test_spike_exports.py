"""Outside check of the spike analysis's two text exports: the GUI test program writes the
histogram and the average waveforms of UnSorted and one type, and python3's csv module reads
them: the title line, the header fields ("Time", "Unsorted", "Type A" / "Time (ms)", "Group1",
"Group2") each followed by a comma, so that every line ends with an empty field, and numbers
with a decimal point."""
import csv
import os
import subprocess
import sys
import tempfile

import zipcheck

FILTER = "--gtest_filter=SpikeResultsTest.TheExportsWriteTheHistogramAndTheAverages"


def rows(path):
    with open(path, newline="", encoding="utf-8") as handle:
        return list(csv.reader(handle))


def check_table(path, title, header, failures):
    table = rows(path)
    if len(table) < 3 or table[0] != [title]:
        failures.append("%s: title %r" % (path, table[:1]))
        return []
    if table[1] != header + [""]:
        failures.append("%s: header %r" % (path, table[1]))
    body = table[2:]
    for line in body:
        if len(line) != len(header) + 1 or line[-1] != "":
            failures.append("%s: line %r" % (path, line))
            return []
        try:
            [float(v) for v in line[:-1]]
        except ValueError:
            failures.append("%s: not numbers: %r" % (path, line))
            return []
    return body


def main():
    build = sys.argv[1]
    program, displayed = zipcheck.gui_test_program(build)
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        run = subprocess.run(displayed + [program, FILTER], env=dict(os.environ, ZVO_SPIKE_EXPORT_DIR=folder),
                             capture_output=True, text=True, timeout=240)
        hist = os.path.join(folder, "hist.csv")
        avg = os.path.join(folder, "avg.csv")
        if run.returncode != 0 or not os.path.exists(hist) or not os.path.exists(avg):
            failures.append("the GUI test program wrote no exports:\n%s" % run.stdout[-3000:])
        else:
            body = check_table(hist, "Spike Histogram Data", ["Time", "Unsorted", "Type A"], failures)
            if body and [float(line[0]) for line in body] != [float(i) for i in range(len(body))]:
                failures.append("histogram times %r" % [line[0] for line in body])
            if body and sum(float(line[1]) + float(line[2]) for line in body) != 35:
                failures.append("histogram counts do not add up to the 35 spikes")
            body = check_table(avg, "Average SPIKE Cycle Data", ["Time (ms)", "Group1", "Group2"], failures)
            if body and (len(body) != 2000 or abs(float(body[1][0]) - 0.05) > 1e-9):
                failures.append("average times: %d lines, second %r" % (len(body), body[1][0] if body else None))
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
