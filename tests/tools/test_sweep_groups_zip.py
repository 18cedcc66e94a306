"""Outside check of the sweep groups in a saved data file: python3's zipfile reads the
"Views.txt" entry, every group has its one line between "BEGIN_SWEEP_GROUPS" and
"END_SWEEP_GROUPS" (names that held colons and line breaks carry blanks instead), and the
document that opens the file gets every group back, the later ones included."""
import os
import subprocess
import sys
import tempfile
import zipfile

import zipcheck

LINES = [
    "SWEEP_GROUP_SETTING: Control  baseline: 0: 1: ",
    "SWEEP_GROUP_SETTING: two lines: 1: ",
    "SWEEP_GROUP_SETTING: dos  line end: ",
    "SWEEP_GROUP_SETTING: Drug 5 mg: 0: ",
    "SWEEP_GROUP_SETTING: Washout: 0: 1: 5: ",
]
READ = ["result 0", "[Control  baseline] 0 1", "[two lines] 1", "[dos  line end]", "[Drug 5 mg] 0",
        "[Washout] 0 1 5"]


def group_lines(path, failures):
    with zipfile.ZipFile(path) as archive:
        if archive.testzip() is not None:
            failures.append("%s: damaged entry" % path)
        views = archive.read("Views.txt")
    if b"\r" in views:
        failures.append("Views.txt holds a carriage return")
    lines = views.decode("utf-8").split("\n")
    try:
        begin = lines.index("BEGIN_SWEEP_GROUPS")
        end = lines.index("END_SWEEP_GROUPS", begin)
    except ValueError:
        failures.append("Views.txt: no list of sweep groups")
        return []
    return lines[begin + 1:end]


def main():
    build = sys.argv[1]
    probe = zipcheck.probe(build, "sweepgroup_probe")
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        written = subprocess.run([probe, "write", folder], capture_output=True, text=True, check=True)
        path = written.stdout.split("\n")[0]
        lines = group_lines(path, failures)
        if lines != LINES:
            failures.append("group lines %r, expected %r" % (lines, LINES))
        zipcheck.unzip_test(path, failures)
        read = subprocess.run([probe, "read", path, os.path.join(folder, "reader")], capture_output=True,
                              text=True, check=True)
        groups = read.stdout.rstrip("\n").split("\n")
        if groups != READ:
            failures.append("read back %r, expected %r" % (groups, READ))
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
