"""The serial devices end to end: the probe tests/tools/serial_probe sets up the pulse
oximeter on the simulated command-protocol oximeter and two serial parsers on simulated
balances (PLURIMOND_SERIAL_PORTS=sim:oximeter,sim:balance,sim:balance) through the serial
set-up hook, takes the simulated model-17 unit with them (PLURIMOND_USB_HOST=sim:m17),
and the serial monitor on the simulated mark sender (sim:marks), records and saves the data
file. Read back with zipfile and struct: SpO2 and HR in the
oximeter's channels (-1 until the first packet), each parser's weights in its own channel in
the balance's order, every channel with as many frames as the unit's, with its mode name and
units, and the mark sender's lines as marks in their order."""
import os
import re
import struct
import subprocess
import sys
import tempfile
import zipfile

import zipcheck
from test_ant_sensors import block_settings, runs
from test_buffer_file import HEADER, decode

SECONDS = "2.5"
PORTS = "sim:oximeter,sim:balance,sim:balance,sim:marks"
# Per recorded input after the unit's: the mode name, the units and what its values may be.
FIRST_WEIGHT = 12.34


def oximeter_values(value):
    return lambda v: abs(v - value) < 1e-4 or abs(v + 1) < 1e-4


def weights(values):
    """The weights in steps of 0.01 g from the first; None when one is not."""
    steps = []
    for value in values:
        step = round((value - FIRST_WEIGHT) / 0.01)
        if abs(FIRST_WEIGHT + step * 0.01 - value) > 1e-3:
            return None
        steps.append(step)
    return steps


def main():
    build = sys.argv[1]
    probe = zipcheck.probe(build, "serial_probe")
    failures = []
    with tempfile.TemporaryDirectory() as home:
        path = os.path.join(home, "serial.zvodata")
        env = dict(os.environ, PLURIMOND_USB_HOST="sim:m17", PLURIMOND_SERIAL_PORTS=PORTS, HOME=home)
        out = subprocess.run([probe, path, SECONDS], env=env, cwd=home, capture_output=True, text=True, timeout=120)
        if out.returncode != 0 or out.stdout.split("\n")[0] != "channels 5":
            print("probe failed:", out.returncode, out.stdout, out.stderr)
            return 1
        with zipfile.ZipFile(path) as archive:
            general, options = block_settings(archive)
            marks = archive.read("blk0//marks.txt").decode("utf-8").splitlines()[1:]
            channels = []
            for index in range(5):
                data = archive.read("blk0//CH%03d.dat" % index)
                if struct.unpack("<32I", data[:HEADER]) != (1,) + (0,) * 31:
                    failures.append("CH%03d: header" % index)
                channels.append([decode(data[i:i + 10]) for i in range(HEADER, len(data) - 9, 10)])
    frames = len(channels[0])
    if frames < 1000:
        failures.append("%d frames in %s s" % (frames, SECONDS))
    for index, (mode, units) in enumerate([("SpO2", "%"), ("HR", "bpm"), ("SP", "#"), ("SP", "#")], start=1):
        label = "%s (CH%03d)" % (mode, index)
        if len(channels[index]) != frames:
            failures.append("%s: %d values for %d frames" % (label, len(channels[index]), frames))
        if index < len(options) and options[index] != ["Off", mode]:
            failures.append("%s: options %r" % (label, options[index]))
        if index < len(general) and general[index][3] != units:
            failures.append("%s: units %r" % (label, general[index][3]))
    for index, value in ((1, 98.0), (2, 72.0)):
        seen = [v for v, _ in runs(channels[index])]
        if seen[-1] != value or not all(map(oximeter_values(value), seen)):
            failures.append("CH%03d: %r, not -1 then %r" % (index, seen, value))
    for index in (3, 4):
        seen = [v for v, _ in runs(channels[index])]
        held = seen[1:] if seen and seen[0] == 0 else seen  # 0 until the first reply
        steps = weights(held)
        if steps is None or not steps or steps[0] != 0 or steps != sorted(set(steps)) or len(steps) < 3:
            failures.append("CH%03d: %r are not the balance's weights in order" % (index, seen[:12]))
    # Lines sent before the port was opened wait on the simulated line and come as the first
    # mark together.
    numbers = [int(n) for line in marks if line.startswith("SP: ") for n in re.findall(r"stim (\d+)", line)]
    if len(numbers) < 3 or numbers != list(range(numbers[0], numbers[0] + len(numbers))):
        failures.append("marks %r are not the sender's lines in order" % marks)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
