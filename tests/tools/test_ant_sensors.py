"""The three ANT+ sensors end to end: the probe tests/tools/ant_probe enables heart rate,
bike power and muscle oxygen among the external devices of the document, takes the
simulated model-17 unit with them (PLURIMOND_USB_HOST=sim:m17, PLURIMOND_ANT=sim), records
two seconds and saves the data file. Read back with zipfile and struct: the block's channel
files, one per input, each sensor's values as the simulated stick scripts them, in order,
each held over many frames between broadcasts, from the values before data or the first
broadcast on; the channels
carry the sensors' mode names and units."""
import os
import struct
import subprocess
import sys
import tempfile
import zipfile

import zipcheck
from test_buffer_file import HEADER, decode

SECONDS = "2.5"
PERIODS = 60  # far more than the broadcasts of the recording


def scripted(device_type, period):
    """The data page of the simulated sensor of device_type in its period-th period."""
    page = [0] * 8
    if device_type == 120:
        page[0] = (period % 4) | (((period // 4) % 2) << 7)
        page[6] = period & 0xFF
        page[7] = 60 + period % 30
    elif device_type == 11:
        if period % 4 == 0:
            page[0] = 17
            page[1] = period & 0xFF
        else:
            power = 150 + (period * 37) % 200
            page[:8] = [16, period & 0xFF, 0xFF, 80 + period % 20, 0, 0, power & 0xFF, power >> 8]
    elif device_type == 31:
        if period % 5 == 0:
            page[0] = 80
            page[3] = 1
        else:
            total_hb = 1200 + period % 100
            smo2 = 600 + period % 50
            page[:8] = [1, period & 0xFF, 0, 0, total_hb & 0xFF, 0xA0 | ((total_hb >> 8) & 0x0F),
                        ((smo2 & 0x03) << 6) | 0x15, smo2 >> 2]
    return page


# Per recorded input after the unit's: the device type, the decoding of a page into the
# recorded value (None for a page that keeps the value), the value before data, the mode
# name and the units.
INPUTS = [
    (120, lambda p: p[7], -1.0, "ANT+HR", "bpm"),
    (11, lambda p: p[6] + 256 * p[7] if p[0] == 16 else None, -1.0, "ANT+ Power", "watts"),
    (11, lambda p: p[3] if p[0] == 16 else None, 0.0, "ANT+ Cadence", "#"),
    (31, lambda p: ((p[6] >> 6) + 4 * p[7]) * 0.1 if p[0] == 1 else None, -0.1, "ANT+ SmO2", "%"),
    (31, lambda p: (p[4] + 256 * (p[5] & 0x0F)) * 0.01 if p[0] == 1 else None, -0.01, "ANT+ THg", "g/dl"),
]


def runs(values):
    """The values with repeats collapsed, and the length of each run."""
    out = []
    for value in values:
        if out and abs(out[-1][0] - value) < 1e-6:
            out[-1][1] += 1
        else:
            out.append([value, 1])
    return out


def expected_values(device_type, decoding, before):
    """The value held after each period, repeats collapsed, the value before data first."""
    held, out = before, [before]
    for period in range(1, PERIODS + 1):
        value = decoding(scripted(device_type, period))
        if value is not None:
            held = value
        if abs(held - out[-1]) > 1e-6:
            out.append(held)
    return out


def is_prefix_in_order(seen, expected):
    """Every seen value is one of the expected, in their order; a value may be missed when
    two broadcasts fall between two reads."""
    at = 0
    for value in seen:
        while at < len(expected) and abs(expected[at] - value) > 1e-4:
            at += 1
        if at == len(expected):
            return False
    return True


def block_settings(archive):
    text = archive.read("blk0//blk_setting.txt").decode("utf-8")
    general, options = [], []
    for line in text.split("\n"):
        fields = [f.strip() for f in line.split(":")]
        if fields[0] == "GENERAL":
            general.append(fields)
        elif fields[0] == "CHANNEL_OPTIONS":
            options.append(fields[2:-1])
    return general, options


def main():
    build = sys.argv[1]
    probe = zipcheck.probe(build, "ant_probe")
    failures = []
    with tempfile.TemporaryDirectory() as home:
        path = os.path.join(home, "sensors.zvodata")
        env = dict(os.environ, PLURIMOND_USB_HOST="sim:m17", PLURIMOND_ANT="sim", HOME=home)
        out = subprocess.run([probe, path, SECONDS], env=env, cwd=home, capture_output=True, text=True, timeout=120)
        if out.returncode != 0 or out.stdout.split("\n")[0] != "channels 6":
            print("probe failed:", out.returncode, out.stdout, out.stderr)
            return 1
        with zipfile.ZipFile(path) as archive:
            names = archive.namelist()
            general, options = block_settings(archive)
            channels = []
            for index in range(6):
                name = "blk0//CH%03d.dat" % index
                if name not in names:
                    failures.append("no entry %s in %r" % (name, names))
                    channels.append([])
                    continue
                data = archive.read(name)
                if struct.unpack("<32I", data[:HEADER]) != (1,) + (0,) * 31:
                    failures.append("%s: header" % name)
                channels.append([decode(data[i:i + 10]) for i in range(HEADER, len(data) - 9, 10)])
    frames = len(channels[0])
    if frames < 1000:
        failures.append("%d frames in %s s" % (frames, SECONDS))
    for index, (device_type, decoding, before, mode, units) in enumerate(INPUTS, start=1):
        values = channels[index]
        label = "%s (CH%03d)" % (mode, index)
        if len(values) != frames:
            failures.append("%s: %d values for %d frames" % (label, len(values), frames))
            continue
        if index < len(options) and options[index] != ["Off", mode]:
            failures.append("%s: options %r" % (label, options[index]))
        if index < len(general) and general[index][3] != units:
            failures.append("%s: units %r" % (label, general[index][3]))
        seen = runs(values)
        expected = expected_values(device_type, decoding, before)
        # The unit's stream may take longer to start than the sensor to be heard first.
        if all(abs(seen[0][0] - first) > 1e-4 for first in expected[:2]):
            failures.append("%s: starts at %r, not at %r" % (label, seen[0][0], expected[:2]))
        if not is_prefix_in_order([v for v, _ in seen], expected):
            failures.append("%s: %r are not the scripted %r in order" % (label, [v for v, _ in seen], expected[:12]))
        if len(seen) < 4:
            failures.append("%s: only %r in %d frames" % (label, [v for v, _ in seen], frames))
        # Sample and hold: a handful of broadcasts a second against 1000 frames.
        if len(seen) > frames // 50:
            failures.append("%s: %d changes in %d frames" % (label, len(seen), frames))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
