"""Records two seconds from the simulated 800-family recorder (PLURIMOND_USB_HOST=sim:m10) and
from the simulated pulse oximeter (sim:m6) through the document (the probe
tests/tools/usb_unit_probe finds the unit, records every analog input at 1000 samples per
second and saves the data file), then reads each saved file with python3's zipfile and
struct: every channel holds every frame, the recorder's inputs their constants on the ±10 V
scale, and the oximeter's pulse input the unit's frame counter without a gap (one count per
ten frames) beside an SpO2 of 97 %. A probe that is not built fails the check."""
import os
import struct
import subprocess
import sys
import tempfile
import zipfile

import zipcheck
from test_buffer_file import HEADER, decode

SECONDS = "2.0"
COUNT_VOLTS = 20.0 / 65535


def channel(archive, index, failures):
    name = "blk0//CH%03d.dat" % index
    if name not in archive.namelist():
        failures.append("no entry %s in %r" % (name, archive.namelist()))
        return []
    data = archive.read(name)
    if struct.unpack("<32I", data[:HEADER]) != (1,) + (0,) * 31:
        failures.append("%s: header" % name)
    if (len(data) - HEADER) % 10:
        failures.append("%s: %d bytes after the header" % (name, len(data) - HEADER))
    return [decode(data[i:i + 10]) for i in range(HEADER, len(data) - 9, 10)]


def record(build, choice, home, failures):
    probe = zipcheck.probe(build, "usb_unit_probe")
    path = os.path.join(home, "unit.zvodata")
    env = dict(os.environ, PLURIMOND_USB_HOST=choice, HOME=home)
    out = subprocess.run([probe, path, SECONDS], env=env, cwd=home, capture_output=True, text=True, timeout=120)
    if out.returncode != 0:
        failures.append("%s: probe failed: %d %s %s" % (choice, out.returncode, out.stdout, out.stderr))
        return None, []
    return path, out.stdout.split("\n")


def check_recorder(build, failures):
    with tempfile.TemporaryDirectory() as home:
        path, lines = record(build, "sim:m10", home, failures)
        if not path:
            return
        if lines[:2] != ["unit DLK800 SIMB50N0000F5", "channels 4"]:
            failures.append("sim:m10: %r" % lines[:2])
        with zipfile.ZipFile(path) as archive:
            if archive.testzip() is not None:
                failures.append("sim:m10: a damaged entry")
            inputs = [channel(archive, index, failures) for index in range(4)]
    frames = len(inputs[0])
    if frames < 1000:
        failures.append("sim:m10: %d frames in %s s" % (frames, SECONDS))
    for index, values in enumerate(inputs):
        if len(values) != frames:
            failures.append("sim:m10 CH%03d: %d values for %d frames" % (index, len(values), frames))
        expected = -10.0 + (32768 + 256 * (index + 1)) * COUNT_VOLTS
        bad = [k for k, v in enumerate(values) if abs(v - expected) > 1e-4]
        if bad:
            failures.append("sim:m10 CH%03d value %d is %r, not %r" % (index, bad[0], values[bad[0]], expected))


def check_oximeter(build, failures):
    with tempfile.TemporaryDirectory() as home:
        path, lines = record(build, "sim:m6", home, failures)
        if not path:
            return
        if lines[:2] != ["unit PO2-560 SIMB50N0000F5", "channels 2"]:
            failures.append("sim:m6: %r" % lines[:2])
        with zipfile.ZipFile(path) as archive:
            pulse = channel(archive, 0, failures)
            saturation = channel(archive, 1, failures)
    frames = len(pulse)
    if frames < 1000 or len(saturation) != frames:
        failures.append("sim:m6: %d pulse and %d SpO2 values in %s s" % (frames, len(saturation), SECONDS))
    if any(abs(v - 97.0) > 1e-4 for v in saturation):
        failures.append("sim:m6: SpO2 values other than 97: %r" % sorted(set(saturation))[:4])
    counts = [round((v + 10.0) / COUNT_VOLTS) for v in pulse]
    if counts and counts[0] != 0:
        failures.append("sim:m6: the first frame's counter is %d" % counts[0])
    # Ten frames per count from the first count on, none lost or doubled.
    for k, count in enumerate(counts):
        if count != k // 10:
            failures.append("sim:m6: counter breaks at frame %d: %d" % (k, count))
            break


def main():
    build = sys.argv[1]
    zipcheck.probe(build, "usb_unit_probe")
    failures = []
    check_recorder(build, failures)
    check_oximeter(build, failures)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
