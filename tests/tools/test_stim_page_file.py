"""Outside check of the stimulator file (.zvostim) written by the stimulator page: the GUI
test program exports a train edited through the page's controls, and python3 finds exactly
the two lines of a protocol record, the parameters line with its 27 fields, the numbers
with sixteen decimals and the edited values in place. python3 then writes a pulse record
that the page imports into another output."""
import os
import re
import subprocess
import sys
import tempfile

import zipcheck

FILTER = "--gtest_filter=StimPageFiles.ExportForTheOutsideCheck"
FIELDS = 27
FLOAT_FIELDS = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 21, 22, 23]
DECIMALS = re.compile(r"^-?\d+\.\d{16}$")


def run_program(program, displayed, env):
    return subprocess.run(displayed + [program, FILTER], env=dict(os.environ, **env), capture_output=True,
                          text=True, timeout=240)


def check_export(path, failures):
    with open(path, "rb") as handle:
        text = handle.read().decode("utf-8")
    lines = text.split("\n")
    if len(lines) != 3 or lines[2] != "":
        failures.append("%s: not two lines: %r" % (path, text))
        return
    if lines[0] != "    DAC_CUSTOM_PARAMETERS:":
        failures.append("%s: custom line %r" % (path, lines[0]))
    head = "    DAC_PARAMETERS: "
    if not lines[1].startswith(head) or not lines[1].endswith(": "):
        failures.append("%s: parameters line %r" % (path, lines[1]))
        return
    fields = lines[1][len(head):-2].split(": ")
    if len(fields) != FIELDS:
        failures.append("%s: %d fields, expected %d" % (path, len(fields), FIELDS))
        return
    for k in FLOAT_FIELDS:
        if not DECIMALS.match(fields[k]):
            failures.append("%s: field %d %r has not sixteen decimals" % (path, k, fields[k]))
    expected = {1: 2.5, 6: 0.02}
    for k, value in expected.items():
        if abs(float(fields[k]) - value) > 1e-6:
            failures.append("%s: field %d is %s, expected %s" % (path, k, fields[k], value))
    if (fields[10], fields[11], fields[16]) != ("4", "3", "2"):
        failures.append("%s: pulses, trains, protocol %r" % (path, (fields[10], fields[11], fields[16])))
    # The width is shown in seconds: bit 1 of the time flags.
    if int(fields[17]) & 2 == 0:
        failures.append("%s: time flags %s without the seconds bit of the width" % (path, fields[17]))


def pulse_record():
    values = ["0"] * FIELDS
    values[1] = "0.75"       # amplitude
    values[6] = "0.004"      # on time
    values[7] = "0.016"      # off time
    values[8] = "50"         # frequency
    values[10] = "6"         # pulses
    values[11] = "1"         # trains
    values[13], values[14], values[15] = "1", "0.1", "0.1"
    values[16] = "1"         # Pulse
    values[20] = ""          # protocol text
    return "    DAC_CUSTOM_PARAMETERS:\n    DAC_PARAMETERS: " + ": ".join(values) + ": \n"


def main():
    build = sys.argv[1]
    program, displayed = zipcheck.gui_test_program(build)
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        exported = os.path.join(folder, "train.zvostim")
        imported = os.path.join(folder, "pulse.zvostim")
        with open(imported, "wb") as handle:
            handle.write(pulse_record().encode("utf-8"))
        run = run_program(program, displayed, {"ZVO_STIM_EXPORT_FILE": exported, "ZVO_STIM_IMPORT_FILE": imported})
        if run.returncode != 0 or not os.path.exists(exported):
            failures.append("the GUI test program exported no file:\n%s" % run.stdout[-3000:])
            zipcheck.finish(failures)
            return
        check_export(exported, failures)
        found = re.search(r"^imported (.*)$", run.stdout, re.M)
        if found is None:
            failures.append("the page imported nothing:\n%s" % run.stdout[-3000:])
        elif found.group(1).split() != ["1", "0.75", "0.00400000019", "6", "0"]:
            failures.append("imported %r" % found.group(1))
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
