"""Shared steps of the outside checks of the program's zip archives: locating the probe
program that writes and reads them (a missing one fails the check), a data file saved by the
GUI test program, unzip's own test, the analysis records of "Views.txt", and the report of
the failures."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

RECORD_HEAD = re.compile(r"^    BEGIN_OFFLINE_CALCULATION_DATA: (\d+): (\d+): (-?\d+): ")


def probe(build, name):
    """The probe program's path. A probe that is not built fails the check: a build that left
    it out must not pass for one that checked."""
    path = os.path.join(build, "tests", "tools", name, name)
    if not os.path.exists(path):
        finish(["%s is not built: %s" % (name, path)])
    return path


# Runs a command under a virtual display of its own (see with_display.py).
WITH_DISPLAY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "with_display.py")


def gui_test_program(build):
    """The GUI test program and the command prefix that runs it under a display of its own, for
    the checks of files the GUI tests write; the program or Xvfb missing fails the check."""
    program = os.path.join(build, "tests", "zvogui_tests")
    missing = []
    if not os.path.exists(program):
        missing.append("the GUI test program is not built: %s" % program)
    if shutil.which("Xvfb") is None:
        missing.append("Xvfb is not installed (tools/install-deps.sh installs xvfb)")
    if missing:
        finish(missing)
    return program, [sys.executable, WITH_DISPLAY]


# The exit code CTest reads as a check that could not run here (SKIP_RETURN_CODE), shown as
# skipped rather than passed.
SKIPPED = 77


def skip(reason):
    print("skipped:", reason)
    sys.exit(SKIPPED)


def unzip_program(failures):
    """unzip's path, or None with a failure when it is not installed."""
    unzip = shutil.which("unzip")
    if unzip is None:
        failures.append("unzip is not installed (tools/install-deps.sh installs it)")
    return unzip


def unzip_test(path, failures, entries=()):
    """unzip -t over the archive: every entry (or the entries named) inflates and matches
    its CRC-32."""
    unzip = unzip_program(failures)
    if unzip is None:
        return
    result = subprocess.run([unzip, "-t", path] + list(entries), capture_output=True, text=True, errors="replace")
    if result.returncode != 0:
        failures.append("%s: unzip -t: %s" % (path, result.stdout + result.stderr))


def in_channel_order(names):
    """The entry names with each run of a block's channel files (".dat") sorted, so that they
    stand in channel order; the other names keep their places."""
    out, run = [], []
    for name in names + [None]:
        if name is not None and name.endswith(".dat"):
            run.append(name)
            continue
        out += sorted(run)
        run = []
        if name is not None:
            out.append(name)
    return out


def finish(failures):
    for failure in failures:
        print("FAIL", failure)
    sys.exit(1 if failures else 0)


def checked_views(path, failures):
    """The text of the archive's "Views.txt", its entries checked by zipfile and by unzip -t
    on the way (a damaged one is a failure)."""
    with zipfile.ZipFile(path) as archive:
        bad = archive.testzip()
        if bad is not None:
            failures.append("%s: damaged entry %s" % (path, bad))
        views = archive.read("Views.txt").decode("utf-8")
    unzip_test(path, failures)
    return views


def written_views(probe, folder, failures):
    """Has the probe write its file into the folder; the file's path and its "Views.txt" as
    checked_views reads it."""
    written = subprocess.run([probe, "write", folder], capture_output=True, text=True, check=True)
    path = written.stdout.split("\n")[0]
    return path, checked_views(path, failures)


def saved_views(build, test, variable, failures):
    """Runs the GUI test program's test (a gtest filter) with the environment variable naming
    a file for it to save the document to; the text of the archive's "Views.txt" after
    testzip and unzip -t, or None with a failure added. A missing GUI test program or
    Xvfb fails the check."""
    program, displayed = gui_test_program(build)
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "saved.zvodata")
        env = dict(os.environ, **{variable: path})
        run = subprocess.run(displayed + [program, "--gtest_filter=" + test], env=env, capture_output=True,
                             text=True, timeout=240)
        if run.returncode != 0 or not os.path.exists(path):
            failures.append("the GUI test program saved no file:\n%s" % run.stdout[-3000:])
            return None
        return checked_views(path, failures)


def analysis_record(views, analysis_type):
    """The lines of the first offline-analysis record of the type, its head to its end line;
    None without one."""
    lines = views.split("\n")
    for i, line in enumerate(lines):
        head = RECORD_HEAD.match(line)
        if head and int(head.group(3)) == analysis_type:
            end = lines.index("END_OFFLINE_CALCULATION_DATA ", i)
            return lines[i:end + 1]
    return None


def record_numbers(record):
    """The record's numbers, or an empty list without exactly one line of them."""
    params = [line for line in record if line.startswith("OFFLINE_CALCULATION_PARAM_DOUBLE_VCTR, ")]
    return [float(v) for v in params[0].split(", ")[1:-1]] if len(params) == 1 else []


def record_channel_lines(record):
    return [line for line in record if line.startswith("OFFLINE_CALCULATION_CH_VCTR, ")]
