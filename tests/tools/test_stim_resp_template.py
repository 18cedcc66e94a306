"""Outside check of the stimulus-response template (.zvosrt) saved by the stimulus-response
dialog: the GUI test program saves a template after an unsaved edit of the current stimulus
and a changed marker threshold, and python3 reads it as UTF-8 text of one record: the begin
line with the marker values, one line per stimulus and per response, the end line, every
field ended by 0x1D."""
import os
import subprocess
import sys
import tempfile

import zipcheck

FILTER = "--gtest_filter=StimRespTemplates.SaveAndLoadRoundTrip"
GS = "\x1d"


def fields(line, keyword):
    if not line.startswith(keyword + GS) or not line.endswith(GS):
        return None
    return line[len(keyword) + 1:-1].split(GS)


def check(path, failures):
    with open(path, "rb") as handle:
        text = handle.read().decode("utf-8")
    lines = text.split("\n")
    if lines[-1] != "" or len(lines) != 8:
        failures.append("%s: expected seven lines, got %r" % (path, text))
        return
    begin = fields(lines[0], "BEGIN_StimRespMeasurementSettings:")
    if begin is None or [float(v) for v in begin] != [3, 7, 151]:
        failures.append("begin line %r" % lines[0])
    stimuli = [fields(line, "STIM_VECTOR_StimResponse:") for line in lines[1:4]]
    # The current stimulus's unsaved name is not in the template.
    expected = [["3", "tone", "tone*"], ["-1", "flash", "flash*"], ["3", "shock", "shock*"]]
    if stimuli != expected:
        failures.append("stimuli %r" % stimuli)
    responses = [fields(line, "RESPONSE_VECTOR_StimResponse:") for line in lines[4:6]]
    for found, (channel, measurement, name) in zip(responses, [("70", "1", "peak"), ("0", "0", "mean")]):
        if found is None or len(found) != 6:
            failures.append("response line %r" % found)
            continue
        if (found[0], found[1], found[5]) != (channel, measurement, name):
            failures.append("response %r" % found)
        if [float(v) for v in found[2:5]] != [0, 1, 4]:
            failures.append("response numbers %r" % found)
    if lines[6] != "END_StimRespMeasurementSettings:":
        failures.append("end line %r" % lines[6])


def main():
    build = sys.argv[1]
    program, displayed = zipcheck.gui_test_program(build)
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "trial.zvosrt")
        run = subprocess.run(displayed + [program, FILTER], env=dict(os.environ, ZVO_STIM_RESP_TEMPLATE=path),
                             capture_output=True, text=True, timeout=240)
        if run.returncode != 0 or not os.path.exists(path):
            failures.append("the GUI test program saved no template:\n%s" % run.stdout[-3000:])
        else:
            check(path, failures)
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
