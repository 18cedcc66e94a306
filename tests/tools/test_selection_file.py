"""Outside checks of the selection file: python3's zipfile and unzip read the archive (entry
order and names, checksums, the UTF-8 flag, the CRC sum as comment), and python3's struct
finds in each cut channel file the 32-word header of the whole file's channel file followed
by the 10-byte values of the selected samples only."""
import os
import struct
import subprocess
import sys
import tempfile
import zipfile

import zipcheck

HEADER_BYTES = 4 * 32
VALUE_BYTES = 10

SPAN_NAMES = [
    "info.txt", "Views.txt", "acq_setting.txt", "journal.xml", "jrnl_table.txt", "audit.txt", "out_seq.txt",
    "eeg_montage.txt",
    "blk0//blk_setting.txt", "blk0//marks.txt", "blk0//CH000.dat", "blk0//CH001.dat",
    "blk1//blk_setting.txt", "blk1//marks.txt", "blk1//CH000.dat", "blk1//CH001.dat", "blk1//CH002.dat",
    "Media/Gr\u00fc\u00dfe.png", "metabolic_protocol.txt", "macro.txt", "event.txt",
    "MacroFile/protocol sheet.csv", "met_graphdata.txt",
]
# The span from 2.5 s for 2 s: block 0 (1000/s) from sample 2500 to its end, block 1 (250/s)
# its first 375 samples; (span folder, whole folder, first sample, count, channels).
CUTS = [("blk0", "blk0", 2500, 500, 2), ("blk1", "blk1", 0, 375, 3)]


def check_span(span, whole, failures):
    with zipfile.ZipFile(span) as archive, zipfile.ZipFile(whole) as full:
        infos = archive.infolist()
        names = [info.filename for info in infos]
        if zipcheck.in_channel_order(names) != SPAN_NAMES:
            failures.append("names %s" % names)
        bad = archive.testzip()
        if bad is not None:
            failures.append("damaged entry %s" % bad)
        crc_sum = sum(info.CRC for info in infos) & 0xFFFFFFFF
        if archive.comment != str(crc_sum).encode():
            failures.append("comment %r, CRC sum %d" % (archive.comment, crc_sum))
        for info in infos:
            if bool(info.flag_bits & 0x800) != (not info.filename.isascii()):
                failures.append("UTF-8 flag on %s" % info.filename)
        views = archive.read("Views.txt").decode()
        if not views.startswith("DISPLAY_START: 0") or "VOLTMETER_PANEL_SIZE" in views:
            failures.append("views begin %r" % views[:80])
        for folder, source, first, count, channels in CUTS:
            for c in range(channels):
                name = "%s//CH%03d.dat" % (folder, c)
                cut = archive.read(name)
                original = full.read("%s//CH%03d.dat" % (source, c))
                if struct.unpack("<I", cut[:4])[0] != 1:
                    failures.append("%s: header word 0 %d" % (name, struct.unpack("<I", cut[:4])[0]))
                if cut[:HEADER_BYTES] != original[:HEADER_BYTES]:
                    failures.append("%s: header differs from the whole file's" % name)
                values = cut[HEADER_BYTES:]
                if len(values) != count * VALUE_BYTES:
                    failures.append("%s: %d value bytes, expected %d" % (name, len(values), count * VALUE_BYTES))
                start = HEADER_BYTES + first * VALUE_BYTES
                if values != original[start:start + count * VALUE_BYTES]:
                    failures.append("%s: values are not samples %d to %d" % (name, first, first + count - 1))
    zipcheck.unzip_test(span, failures)


def main():
    build = sys.argv[1]
    probe = zipcheck.probe(build, "selection_probe")
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        written = subprocess.run([probe, "write", folder], capture_output=True, text=True, check=True)
        whole, span = written.stdout.split("\n")[:2]
        check_span(span, whole, failures)
        read = subprocess.run([probe, "read", span, os.path.join(folder, "read")], capture_output=True, text=True,
                              check=True)
        lines = read.stdout.rstrip("\n").split("\n")
        if lines != ["result 0", "block 0 500 1", "block 1 375 0"]:
            failures.append("opened span: %s" % lines)
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
