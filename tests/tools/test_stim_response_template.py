"""Outside check of the stimulus-response template (.zvosrt): python3 splits the file the
program writes at 0x1D and reads back every field, and a template that python3 writes is
read by the program field by field."""
import os
import subprocess
import sys
import tempfile

import zipcheck

GS = "\x1d"

EXPECTED_LINES = [
    ["BEGIN_StimRespMeasurementSettings:", "66", "0.2500000000000000", "0.0500000000000000"],
    ["STIM_VECTOR_StimResponse:", "130", "T\u00f6n hoch", "Tone*"],
    ["STIM_VECTOR_StimResponse:", "-1", "", "*"],
    ["RESPONSE_VECTOR_StimResponse:", "2", "5", "-0.0010000000000000", "0.1000000000000000",
     "2.0000000000000000", "Latency"],
    ["RESPONSE_VECTOR_StimResponse:", "0", "0", "0.0000000000000000", "0.0000000000000000",
     "10.0000000000000000", "Response"],
]

# Numbers as python writes them (no 16-digit rule), an empty mask and names with blanks.
PYTHON_TEXT = (
    "BEGIN_StimRespMeasurementSettings:" + GS + "-1" + GS + "1.5" + GS + "0.002" + GS + "\n"
    "STIM_VECTOR_StimResponse:" + GS + "3" + GS + "\u03a9 pulse" + GS + "" + GS + "\n"
    "RESPONSE_VECTOR_StimResponse:" + GS + "7" + GS + "6" + GS + "0.75" + GS + "-0.5" + GS + "1e-3" + GS
    + "Right hand" + GS + "\n"
    "END_StimRespMeasurementSettings:\n")

PYTHON_EXPECTED = [
    "result 0",
    "marker -1|%.17g|%.17g" % (1.5, 0.002),
    "stimulus 3|\u03a9 pulse|",
    "response 7|6|%.17g|%.17g|%.17g|Right hand" % (0.75, -0.5, 1e-3),
]


def check_written(path, failures):
    with open(path, "rb") as handle:
        data = handle.read()
    text = data.decode("utf-8")
    lines = text.split("\n")
    if lines[-1] != "" or lines[-2] != "END_StimRespMeasurementSettings:":
        failures.append("%s: the record does not close with its end line: %r" % (path, text[-60:]))
        return
    records = lines[:-2]
    for line in records:
        if not line.endswith(GS):
            failures.append("%s: a field line without its closing separator: %r" % (path, line))
    fields = [line.split(GS)[:-1] for line in records]
    if fields != EXPECTED_LINES:
        failures.append("%s: fields %r, expected %r" % (path, fields, EXPECTED_LINES))
        return
    # The numbers read back as the values the probe set.
    head = fields[0]
    if (int(head[1]), float(head[2]), float(head[3])) != (66, 0.25, 0.05):
        failures.append("%s: header values %r" % (path, head))
    latency = fields[3]
    if [float(v) for v in latency[3:6]] != [-0.001, 0.1, 2.0]:
        failures.append("%s: response values %r" % (path, latency))


def main():
    build = sys.argv[1]
    probe = zipcheck.probe(build, "stimresp_probe")
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        written = subprocess.run([probe, "write", folder], capture_output=True, text=True, check=True)
        own = written.stdout.split("\n")[0]
        check_written(own, failures)

        other = os.path.join(folder, "python.zvosrt")
        with open(other, "wb") as handle:
            handle.write(PYTHON_TEXT.encode("utf-8"))
        read = subprocess.run([probe, "read", other, folder], capture_output=True, text=True, check=True,
                              encoding="utf-8").stdout.rstrip("\n").split("\n")
        if read != PYTHON_EXPECTED:
            failures.append("%s: read %s, expected %s" % (other, read, PYTHON_EXPECTED))
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
