"""Outside checks of the data file, the settings file and the current settings: python3's
zipfile and unzip read the archives the document writes (checksums, names, the UTF-8
flag, the CRC sum as comment), and an archive written by python3 with the same entries in
another order, single separators, stored and deflated entries and no comment opens with
the same samples."""
import os
import random
import subprocess
import sys
import tempfile
import zipfile

import zipcheck

DATA_NAMES = [
    "info.txt", "Views.txt", "import.txt", "acq_setting.txt", "journal.xml", "jrnl_table.txt", "audit.txt",
    "out_seq.txt", "eeg_montage.txt",
    "blk0//blk_setting.txt", "blk0//CH000.dat", "blk0//CH001.dat", "blk0//marks.txt",
    "blk1//blk_setting.txt", "blk1//CH000.dat", "blk1//CH001.dat", "blk1//CH002.dat", "blk1//marks.txt",
    "Media/Gr\u00fc\u00dfe.png", "metabolic_protocol.txt", "macro.txt", "event.txt",
    "MacroFile/protocol sheet.csv", "met_graphdata.txt",
]
SETTINGS_NAMES = [n for n in DATA_NAMES if not n.startswith("blk") and n not in ("jrnl_table.txt", "audit.txt")]
SETUP_NAMES = [n for n in SETTINGS_NAMES if n != "out_seq.txt"]


def check_archive(path, expected_names, failures):
    with zipfile.ZipFile(path) as archive:
        infos = archive.infolist()
        names = [info.filename for info in infos]
        if zipcheck.in_channel_order(names) != expected_names:
            failures.append("%s: names %s" % (path, names))
        bad = archive.testzip()
        if bad is not None:
            failures.append("%s: damaged entry %s" % (path, bad))
        crc_sum = sum(info.CRC for info in infos) & 0xFFFFFFFF
        if archive.comment != str(crc_sum).encode():
            failures.append("%s: comment %r, CRC sum %d" % (path, archive.comment, crc_sum))
        for info in infos:
            flagged = bool(info.flag_bits & 0x800)
            if flagged != (not info.filename.isascii()):
                failures.append("%s: UTF-8 flag %s on %s" % (path, flagged, info.filename))
            if info.file_size > 100 and info.compress_type != zipfile.ZIP_DEFLATED:
                failures.append("%s: %s not deflated" % (path, info.filename))
    zipcheck.unzip_test(path, failures)


def expected_samples():
    """The probe's document: block b, channel c, sample i is b*1000 + c*100 + (i % 157)/2 - 30."""
    blocks = []
    for number, speed, points, channels, marks in ((0, 1000, 3000, 2, 3), (1, 250, 700, 3, 0)):
        lines = [" ".join("%.9g" % (number * 1000 + c * 100 + (i % 157) * 0.5 - 30) for i in range(points))
                 for c in range(channels)]
        blocks.append(["block %d %g %d %d %d" % (number, speed, points, channels, marks)] + lines)
    return ["result 0 mismatch 0"] + [line for block in blocks for line in block]


def rewritten(source, target):
    """The entries of source in another order, with single separators, alternately stored
    and deflated, and no comment."""
    with zipfile.ZipFile(source) as archive:
        entries = [(info.filename.replace("//", "/"), archive.read(info)) for info in archive.infolist()]
    random.Random(17).shuffle(entries)
    with zipfile.ZipFile(target, "w") as out:
        for i, (name, data) in enumerate(entries):
            out.writestr(name, data, compress_type=zipfile.ZIP_STORED if i % 2 else zipfile.ZIP_DEFLATED)
    return [name for name, _ in entries]


def main():
    build = sys.argv[1]
    probe = zipcheck.probe(build, "datafile_probe")
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        written = subprocess.run([probe, "write", folder], capture_output=True, text=True, check=True)
        data, settings, current = written.stdout.split("\n")[:3]
        check_archive(data, DATA_NAMES, failures)
        check_archive(settings, SETUP_NAMES, failures)
        check_archive(current, SETTINGS_NAMES, failures)

        other = os.path.join(folder, "other.zvodata")
        order = rewritten(data, other)
        expected = expected_samples()
        for path, user in ((data, "read_own"), (other, "read_other")):
            read = subprocess.run([probe, "read", path, os.path.join(folder, user)], capture_output=True, text=True,
                                  check=True)
            lines = read.stdout.rstrip("\n").split("\n")
            if lines != expected:
                first = next((i for i, (a, b) in enumerate(zip(lines, expected)) if a != b), len(lines))
                failures.append("%s: line %d read %r, expected %r (entry order %s)"
                                % (path, first, lines[first][:80] if first < len(lines) else None,
                                   expected[first][:80] if first < len(expected) else None, order))
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
