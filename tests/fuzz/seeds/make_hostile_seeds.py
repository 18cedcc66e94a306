#!/usr/bin/env python3
"""Writes the hostile archives of the data file harness's corpus with python3's zipfile:
entry names that try to leave the working folder, and an entry whose header claims 4 GB
from 1 kB of deflated bytes; and, for the text readers of the set-ups' files, their
writers' seeds cut in half and with every number made extreme.
usage: make_hostile_seeds.py <corpus folder>"""
import os
import re
import struct
import sys
import zipfile
import zlib

NAMES = ["../../escape.txt", "/escape.txt", "a/../../escape.txt", "C:/escape.txt", "C:escape.txt",
         "..\\..\\escape.txt", "blk0/../../escape.txt", "Media/../../escape.txt", "blk0/../../../escape.dat"]


def crc_sum(path):
    with zipfile.ZipFile(path) as archive:
        return sum(info.CRC for info in archive.infolist()) & 0xFFFFFFFF


def write_names(path):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("info.txt", "Author\n")
        for name in NAMES:
            info = zipfile.ZipInfo("placeholder")
            info.filename = name  # zipfile would clean the name if given to the constructor
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, "outside\n")
    with zipfile.ZipFile(path, "a") as archive:
        archive.comment = str(crc_sum(path)).encode()


def write_bomb(path, entry):
    """One deflated entry of 1 kB of zeros whose local and central headers claim 4 GB - 1."""
    data = zlib.compressobj(9, zlib.DEFLATED, -15)
    packed = data.compress(bytes(1024)) + data.flush()
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr(entry, bytes(1024))
    raw = bytearray(open(path, "rb").read())
    claim = struct.pack("<I", 0xFFFFFFFE)
    local = raw.find(b"PK\x03\x04")
    raw[local + 22:local + 26] = claim
    central = raw.find(b"PK\x01\x02")
    raw[central + 24:central + 28] = claim
    open(path, "wb").write(bytes(raw))
    assert len(packed) < 1024


TEXT_READERS = ["StimulatorSettings", "StimulusResponseTemplate", "FindSettings", "MacroImport", "IMUSettings",
                "PlaybackList", "MetabolicGraph", "VideoRecords", "DoseResponseArchive", "UserPreferences",
                "PreferencesEntry", "SubjectLines", "AuditTrail", "SettingMenuHelp"]
EXTREMES = [b"4294967296", b"-2147483649", b"1e400", b"nan", b"-0", b"99999999999999999999"]


def write_text_hostiles(corpus):
    """Each writer's seed cut in the middle of a line, and its numbers replaced by values
    no field holds."""
    for reader in TEXT_READERS:
        folder = os.path.join(corpus, reader)
        for name in sorted(os.listdir(folder)):
            if name.startswith("hostile-"):
                continue
            seed = open(os.path.join(folder, name), "rb").read()
            open(os.path.join(folder, "hostile-cut-" + name), "wb").write(seed[:len(seed) // 2])
            for index, extreme in enumerate(EXTREMES):
                changed = re.sub(rb"-?[0-9]+(\.[0-9]+)?", extreme, seed)
                open(os.path.join(folder, "hostile-%d-%s" % (index, name)), "wb").write(changed)


def main():
    write_text_hostiles(sys.argv[1])
    folder = os.path.join(sys.argv[1], "DataFile")
    os.makedirs(folder, exist_ok=True)
    write_names(os.path.join(folder, "names.zvodata"))
    write_bomb(os.path.join(folder, "bomb-block.zvodata"), "blk0/ch0.dat")
    write_bomb(os.path.join(folder, "bomb-media.zvodata"), "Media/picture.png")


if __name__ == "__main__":
    main()
