"""The playback tool and the playback-file device end to end: tools/make_playback_file.py
turns the first second of the MIT-BIH ECG excerpt (360 samples per second, two leads) into a
playback file, read back here with zipfile; the probe tests/tools/playback_probe replays it
as the hardware search's "File" unit for a few loops; the recorded channel files, read with
struct, hold each lead's CSV column again and again, from its first row, at 360 S/s. The
tool's refusals are checked as a table."""
import os
import struct
import subprocess
import sys
import tempfile
import zipfile

import zipcheck
from test_zvo560_recording import values_of

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TOOL = os.path.join(ROOT, "tools", "make_playback_file.py")
ECG = os.path.join(ROOT, "tests", "data", "ecg", "mitbih-100-0-10min.csv")
ROWS = 360
LOOPS = 3


def float32(text):
    return struct.unpack("<f", struct.pack("<f", float(text)))[0]


def run_tool(args):
    return subprocess.run([sys.executable, TOOL] + args, capture_output=True, text=True, timeout=60)


def check_file(path, failures):
    with zipfile.ZipFile(path) as archive:
        if archive.namelist() != ["playback.txt"]:
            failures.append("entries %r" % archive.namelist())
            return [], []
        if archive.getinfo("playback.txt").compress_type != zipfile.ZIP_DEFLATED:
            failures.append("the entry is not deflated")
        lines = archive.read("playback.txt").decode("utf-8").split("\n")
    header = ["SPEED 360", "NUM_CHANNELS 2", "CH_OPTIONS MLII_mV V5_mV", "END_HEADER"]
    if lines[:4] != header:
        failures.append("header %r" % lines[:4])
    with open(ECG) as f:
        csv_rows = [line.strip().split(",") for line in f.readlines()[1:ROWS + 1]]
    if lines[4:4 + ROWS] != ["%s %s" % (row[1], row[2]) for row in csv_rows]:
        failures.append("the samples are not the CSV's")
    return [float32(row[1]) for row in csv_rows], [float32(row[2]) for row in csv_rows]


def check_refusals(work, failures):
    def write(name, text):
        path = os.path.join(work, name)
        with open(path, "w") as f:
            f.write(text)
        return path

    cases = [
        ("no rows", write("empty.csv", "time,a\n"), [], "no rows"),
        ("a word among the numbers", write("word.csv", "time,a\n0,1\n0.1,x\n"), [], "not a number"),
        ("a comma decimal", write("comma.csv", "time,a\n0,\"1,5\"\n"), [], "not a number"),
        ("no time column, no speed", write("notime.csv", "a,b\n1,2\n"), [], "--speed"),
        ("a ragged row", write("ragged.csv", "time,a\n0,1\n1\n"), [], "cells"),
        ("times going back", write("back.csv", "time,a\n1,1\n0,2\n"), [], "does not increase"),
        ("a speed of 0", write("slow.csv", "a\n1\n"), ["--speed", "0"], "1 to 2000000"),
        ("a speed above the top", write("fast.csv", "time,a\n0,1\n0.0000001,2\n"), [], "1 to 2000000"),
        ("66 channels", write("wide.csv", ",".join("c%d" % k for k in range(66)) + "\n" +
                                          ",".join("1" for _ in range(66)) + "\n"), ["--speed", "10"], "1 to 65"),
    ]
    for name, source, extra, message in cases:
        target = os.path.join(work, "refused.zvoply")
        out = run_tool([source, target] + extra)
        if out.returncode != 1 or message not in out.stderr:
            failures.append("%s: %d %r" % (name, out.returncode, out.stderr))
        if os.path.exists(target):
            failures.append("%s: a file was written" % name)
    # Blanks in names become underscores; --speed stands for a missing time column.
    source = write("named.csv", "left arm,right arm\n1,2\n3,4\n")
    target = os.path.join(work, "named.zvoply")
    out = run_tool([source, target, "--speed", "50"])
    if out.returncode != 0:
        failures.append("named: %r" % out.stderr)
    else:
        with zipfile.ZipFile(target) as archive:
            text = archive.read("playback.txt").decode("utf-8")
        if text != "SPEED 50\nNUM_CHANNELS 2\nCH_OPTIONS left_arm right_arm\nEND_HEADER\n1 2\n3 4\n":
            failures.append("named: %r" % text)


def replay(probe, playback, folder, frames, home):
    """The probe's lines after it replayed the file into the folder for that many frames, or
    None when it failed (said on the output)."""
    env = dict(os.environ, HOME=home, PLURIMOND_USB_HOST="sim:0")
    out = subprocess.run([probe, playback, folder, str(frames)], env=env, capture_output=True, text=True,
                         timeout=300)
    if out.returncode != 0:
        print("probe failed:", out.returncode, out.stdout, out.stderr)
        return None
    return out.stdout.split("\n")


def main():
    build = sys.argv[1]
    probe = zipcheck.probe(build, "playback_probe")
    failures = []
    with tempfile.TemporaryDirectory() as work:
        check_refusals(work, failures)
        playback = os.path.join(work, "ecg.zvoply")
        out = run_tool([ECG, playback, "--rows", str(ROWS)])
        if out.returncode != 0:
            print("tool failed:", out.returncode, out.stderr)
            return 1
        lead1, lead2 = check_file(playback, failures)
        folder = os.path.join(work, "blk0")
        frames = ROWS * LOOPS
        lines = replay(probe, playback, folder, frames, work)
        if lines is None:
            return 1
        expected = ["file " + playback, "speed 360", "names MLII_mV V5_mV"]
        if lines[:3] != expected:
            failures.append("probe said %r" % lines[:3])
        saved = int(lines[3].split()[1])
        if saved < frames:
            failures.append("%d frames saved, %d wanted" % (saved, frames))
        for index, lead in ((0, lead1), (1, lead2)):
            values = values_of(folder, index, failures)
            if len(values) != saved:
                failures.append("CH%03d: %d values for %d frames" % (index, len(values), saved))
            bad = [k for k, v in enumerate(values) if lead and v != lead[k % ROWS]]
            if bad:
                k = bad[0]
                failures.append("CH%03d value %d is %r, the CSV has %r" % (index, k, values[k], lead[k % ROWS]))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
