"""Outside check of the output-sequence file: python3's zipfile and unzip read the archive
the document writes (one entry "out_seq.txt", no comment, sound CRC), and an archive that
python3 writes with its own text opens with its sequences, states, marks and events, the
sequences turned into macros."""
import os
import subprocess
import sys
import tempfile
import zipfile

import zipcheck

# Written by hand: a changed message state, a kind-41 state with the default sound name
# (not taken), an eye-tracker state under another name (renamed), a control state (never
# taken), two sequences with a damaged one (no key line) between them, one preset mark,
# one event and one event line that does not parse.
PYTHON_TEXT = (
    "VERSION:\t4\n"
    "BEGIN_STATES\n"
    "36,\t1,\tFrom python,\tFrom python,\t-2\n"
    "41,\t0,\tSound 1,\tSound1.wav,\t-2\n"
    "49,\t0,\tEye,\tEye,\t-2\n"
    "32,\t0,\tHalt,\tHalt,\t-2\n"
    "END_STATES\n"
    "BEGIN_SEQUENCE:Warm up\n\tREPEAT:4\n\tSTATES:36001, 0, \nEND_SEQUENCE\n"
    "BEGIN_SEQUENCE:Damaged\n\tREPEAT:2\nEND_SEQUENCE\n"
    "BEGIN_SEQUENCE:Rest\n\tREPEAT:1\n\tSTATES:\nEND_SEQUENCE\n"
    "END_ALL_SEQUENCES\n"
    "BEGIN_MARKS\nBaseline\nEND_MARKS\n"
    "BEGIN_EVENT_VECTOR\n"
    "BEGIN_EVENT:5,2,1.5,0,1,0,50,0,0,peak,0,\n"
    "BEGIN_EVENT:6,2,1.5,0,1,0,50,x,0,peak,0,\n"
    "END_EVENT_VECTOR\n"
    "END_FILE\n")

PYTHON_EXPECTED = [
    "result 0",
    "sequence Warm up|4|36001,0",
    "sequence Rest|1|",
    "state 0|Fire|Fire|-2",
    "state 32000|Stop Recording|Stop Recording|-2",
    "state 36001|From python|From python|-2",
    "state 49000|Enable Gazepoint Messages|Enable Gazepoint Messages|-2",
    "mark Baseline",
    "event 5",
    "macro Warm up",
    "macro Rest",
]

OWN_EXPECTED = [
    "result 0",
    "sequence Train|2|0,35000,1",
    "sequence Licht \u00fcber|1|44002",
    "sequence Nothing yet|1|",
    "state 0|Fire|Fire|-2",
    "state 32000|Stop Recording|Stop Recording|-2",
    "state 36001|Breathe in|Breathe in|-2",
    "state 49000|Enable Gazepoint Messages|Enable Gazepoint Messages|-2",
    "mark Drug A",
    "event 2",
    "macro Train",
    "macro Licht \u00fcber",
    "macro Nothing yet",
]


def check_archive(path, failures):
    with zipfile.ZipFile(path) as archive:
        names = [info.filename for info in archive.infolist()]
        if names != ["out_seq.txt"]:
            failures.append("%s: entries %s" % (path, names))
        if archive.comment != b"":
            failures.append("%s: comment %r" % (path, archive.comment))
        bad = archive.testzip()
        if bad is not None:
            failures.append("%s: damaged entry %s" % (path, bad))
        text = archive.read("out_seq.txt").decode("utf-8")
        if not text.startswith("VERSION:\t4\nBEGIN_STATES\n0,\t0,\tFire,\tFire,\t-2\n"):
            failures.append("%s: head %r" % (path, text[:60]))
        if "BEGIN_SEQUENCE:Licht \u00fcber\n\tREPEAT:1\n\tSTATES:44002, \nEND_SEQUENCE\n" not in text:
            failures.append("%s: the second sequence is missing" % path)
        if not text.endswith("END_EVENT_VECTOR\nEND_FILE\n"):
            failures.append("%s: tail %r" % (path, text[-40:]))
    zipcheck.unzip_test(path, failures)


def read(probe, path, folder, expected, failures):
    lines = subprocess.run([probe, "read", path, folder], capture_output=True, text=True, check=True,
                           encoding="utf-8").stdout.rstrip("\n").split("\n")
    if lines != expected:
        failures.append("%s: read %s, expected %s" % (path, lines, expected))


def main():
    build = sys.argv[1]
    probe = zipcheck.probe(build, "outseq_probe")
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        written = subprocess.run([probe, "write", folder], capture_output=True, text=True, check=True)
        own = written.stdout.split("\n")[0]
        check_archive(own, failures)
        read(probe, own, os.path.join(folder, "own"), OWN_EXPECTED, failures)

        other = os.path.join(folder, "python.zvoseq")
        with zipfile.ZipFile(other, "w", compression=zipfile.ZIP_DEFLATED) as archive:
            archive.writestr("out_seq.txt", PYTHON_TEXT.encode("utf-8"))
        read(probe, other, os.path.join(folder, "python"), PYTHON_EXPECTED, failures)
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
