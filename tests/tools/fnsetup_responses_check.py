"""Outside reading of a settings file saved after the correct-response and biofeedback score
set-ups were confirmed: in acq_setting.txt, read with zipfile, the correct-response FUNCTION
line must hold the eight stimulus texts each followed by 0x1D, and the score channel's
EXTRA_PARAM line the two bar colours as red + 256 green + 65536 blue."""
import sys
import zipfile

GS = "\x1d"
TEXTS = ["A", "", "tone", "", "", "", "", ""]
COLOURS = [0 + 256 * 255, 10 + 256 * 20 + 65536 * 30]


def main(path):
    with zipfile.ZipFile(path) as archive:
        names = [n for n in archive.namelist() if n.endswith("acq_setting.txt")]
        if not names:
            sys.exit("no acq_setting.txt in %s" % path)
        text = archive.read(names[0]).decode("utf-8")
    failures = []
    # Not splitlines: it also breaks at 0x1D, the texts' separator.
    lines = text.replace("\r\n", "\n").split("\n")
    response = [l for l in lines if l.strip().startswith("FUNCTION: 19: 4:")]
    wanted = "".join(t + GS for t in TEXTS)
    if len(response) != 1 or not response[0].rstrip().endswith(": " + wanted + ":"):
        failures.append("correct-response FUNCTION line %r, wanted the texts %r" % (response, wanted))
    score_at = [i for i, l in enumerate(lines) if l.strip().startswith("FUNCTION: 24: 0:")]
    extra = None
    if len(score_at) == 1:
        for line in lines[score_at[0]:]:
            if line.strip().startswith("EXTRA_PARAM:"):
                extra = [float(v) for v in line.strip()[len("EXTRA_PARAM:"):].split(":")[:-1]]
                break
            if line.strip().startswith("END_COMP_CHANNEL_SETTING"):
                break
    if extra != [float(c) for c in COLOURS]:
        failures.append("score EXTRA_PARAM %r, wanted %r" % (extra, COLOURS))
    if failures:
        sys.exit("\n".join(failures))
    print("stimulus texts and bar colours as stored")


main(sys.argv[1])
