"""Records one second from the simulated model-17 unit that PLURIMOND_USB_HOST=sim puts on
the bus (the probe tests/tools/zvo560_probe runs the program's own search, set-up, start,
reading and saving), then checks the three channel files with the standard library alone:
the 32-word header, one 80-bit value per frame, the analog input's constant in millivolts,
the stimulator output's 3 V pulse of every frame and the unit's frame counter without a gap."""
import os
import struct
import subprocess
import sys
import tempfile

from test_buffer_file import HEADER, decode

SECONDS = "1.0"
# The simulated unit: 40000 counts on the ±12.5 mV mode, a 52428-count pulse in each frame,
# its frame counter in the digital word.
ANALOG_MV = 40000 * 25.0 / 65535 - 12.5
OUTPUT_V = 52428 * 10.0 / 65535 - 5.0


def values_of(folder, index, failures):
    path = os.path.join(folder, "CH%03d.dat" % index)
    if not os.path.exists(path):
        failures.append("%s is missing" % path)
        return []
    with open(path, "rb") as f:
        data = f.read()
    header = struct.unpack("<32I", data[:HEADER])
    if header != (1,) + (0,) * 31:
        failures.append("%s: header %r" % (path, header[:4]))
    if (len(data) - HEADER) % 10:
        failures.append("%s: %d bytes after the header" % (path, len(data) - HEADER))
    return [decode(data[i:i + 10]) for i in range(HEADER, len(data) - 9, 10)]


def main():
    build = sys.argv[1]
    probe = os.path.join(build, "tests", "tools", "zvo560_probe", "zvo560_probe")
    failures = []
    with tempfile.TemporaryDirectory() as home:
        folder = os.path.join(home, "blk0")
        env = dict(os.environ, PLURIMOND_USB_HOST="sim", HOME=home)
        out = subprocess.run([probe, folder, SECONDS], env=env, capture_output=True, text=True, timeout=60)
        if out.returncode != 0:
            print("probe failed:", out.returncode, out.stdout, out.stderr)
            return 1
        lines = out.stdout.split("\n")
        if lines[0] != "unit ZVO560 SIMB50N0000F5":
            failures.append("unit line %r" % lines[0])
        frames = int(lines[1].split()[1])
        # One second at 1000 frames per second, less the start.
        if not 500 <= frames <= 1100:
            failures.append("%d frames in %s s" % (frames, SECONDS))
        analog = values_of(folder, 0, failures)
        output = values_of(folder, 65, failures)
        digital = values_of(folder, 96, failures)
        for name, values in (("CH000", analog), ("CH065", output), ("CH096", digital)):
            if len(values) != frames:
                failures.append("%s: %d values for %d frames" % (name, len(values), frames))
        bad = [k for k, v in enumerate(analog) if abs(v - ANALOG_MV) > 1e-4]
        if bad:
            failures.append("CH000 value %d is %r, expected %r" % (bad[0], analog[bad[0]], ANALOG_MV))
        bad = [k for k, v in enumerate(output) if abs(v - OUTPUT_V) > 1e-4]
        if bad:
            failures.append("CH065 value %d is %r, expected %r" % (bad[0], output[bad[0]], OUTPUT_V))
        gaps = [k for k, v in enumerate(digital) if v != float(k % 65536)]
        if gaps:
            failures.append("CH096 counter breaks at frame %d: %r" % (gaps[0], digital[gaps[0]]))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
