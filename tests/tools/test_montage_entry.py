"""The montage entry of a saved data file, read by python3's zipfile: the user's montages
(one without channels, a title holding "^", a label with a blank, a title outside ASCII),
the current montage, the reference channel and the head-map settings as whole numbers, in
the lines the format gives, with no built-in montage written. The engine reads the file
back to the same list, and a file without the entry to the built-ins and the defaults."""
import os
import subprocess
import sys
import tempfile
import zipfile

import zipcheck

ENTRY = "eeg_montage.txt"

EXPECTED = (
    "BEGIN_ACQUISITION_EEG_SETTINGS:\t24\t3\n"
    "    EEG_MONTAGE_DATA_PARAMETERS^0.1250000000000000^0^3^\n"
    "Left ^ side\n"
    "    EEG_MONTAGE_CHANNEL_DATA_BEGIN^2\n"
    "FP1^F7^\n"
    "Left ear^Gnd^\n"
    "    EEG_MONTAGE_CHANNEL_DATA_END\n"
    "    EEG_MONTAGE_DATA_PARAMETERS^0.5000000000000000^0^3^\n"
    "Nothing yet\n"
    "    EEG_MONTAGE_CHANNEL_DATA_BEGIN^0\n"
    "    EEG_MONTAGE_CHANNEL_DATA_END\n"
    "    EEG_MONTAGE_DATA_PARAMETERS^2.0000000000000000^0^3^\n"
    "Gr\u00fc\u00dfe\n"
    "    EEG_MONTAGE_CHANNEL_DATA_BEGIN^1\n"
    "C3^Ref^\n"
    "    EEG_MONTAGE_CHANNEL_DATA_END\n"
    "END_ACQUISITION_EEG_SETTINGS:\n"
    "BEGIN_ACQUISITION_ERP_TOPOGRAPHIC_SETTINGS:\t3\n"
    "100\t-20\t300\t0\n"
    "250\t300\t400\t1000000\n"
    "END_ACQUISITION_ERP_TOPOGRAPHIC_SETTINGS:\n"
)

USER_MONTAGES = [
    "montage 0 0.125 2|Left ^ side", "channel FP1|F7", "channel Left ear|Gnd",
    "montage 0 0.5 0|Nothing yet",
    "montage 0 2 1|Gr\u00fc\u00dfe", "channel C3|Ref",
]


def run(probe, *args):
    result = subprocess.run([probe] + list(args), capture_output=True, text=True, encoding="utf-8")
    if result.returncode != 0:
        sys.exit("%s %s failed: %s" % (probe, " ".join(args), result.stderr))
    return result.stdout.splitlines()


def read_back(probe, path, folder, failures, what):
    lines = run(probe, "read", path, folder)
    if lines[0] != "result 0":
        failures.append("%s: read gave %s" % (what, lines[0]))
    return lines[1:]


def built_ins(lines):
    """The montage lines of the 23 built-in montages and their channels."""
    out, count = [], 0
    for line in lines:
        if line.startswith("montage "):
            count += 1
            if count > 23:
                break
        out.append(line)
    return out


def without_entry(source, target):
    """A copy of the archive without the montage entry, every other entry as it was."""
    with zipfile.ZipFile(source) as old, zipfile.ZipFile(target, "w") as new:
        for info in old.infolist():
            if info.filename != ENTRY:
                new.writestr(info, old.read(info.filename))
        new.comment = old.comment


def main():
    build = sys.argv[1]
    probe = zipcheck.probe(build, "montage_file_probe")
    if probe is None:
        return
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        lines = run(probe, "write", folder)
        if lines[0] != "result 0":
            sys.exit("write gave " + lines[0])
        path = lines[1]
        zipcheck.unzip_test(path, failures)
        with zipfile.ZipFile(path) as archive:
            if archive.testzip() is not None:
                failures.append("a damaged entry: %s" % archive.testzip())
            text = archive.read(ENTRY).decode("utf-8")
        if text != EXPECTED:
            failures.append("the entry:\n%s\nexpected:\n%s" % (text, EXPECTED))
        if "Montage:" in text:
            failures.append("a built-in montage was written")

        back = read_back(probe, path, folder, failures, "the saved file")
        if back[0] != "montages 26 23 24 3":
            failures.append("the list read back: " + back[0])
        if back[1] != "map 3 100 -20 300 0 250 300 400 1000000":
            failures.append("the head-map settings read back: " + back[1])
        montages = back[2:]
        user = montages[len(built_ins(montages)):]
        if user != USER_MONTAGES:
            failures.append("the user montages read back:\n%s" % "\n".join(user))

        bare = os.path.join(folder, "bare.zvodata")
        without_entry(path, bare)
        plain = read_back(probe, bare, folder, failures, "the file without the entry")
        if plain[0] != "montages 23 23 0 -1":
            failures.append("without the entry, the list: " + plain[0])
        if plain[1] != "map 0 100 200 300 400 200 300 400 500":
            failures.append("without the entry, the head-map settings: " + plain[1])
        if plain[2:] != built_ins(montages):
            failures.append("without the entry, the built-in montages differ")
    zipcheck.finish(failures)


main()
