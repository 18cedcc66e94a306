"""Outside check of an archive past 4 GiB: a deflated channel entry, a stored channel entry
of more than 4 GiB that takes the archive and the offsets after it past 4 GiB, and a small
entry. python3's zipfile reads every entry with its CRC-32, and the program's own reader
finds the directory through the zip64 end record and streams every entry back. unzip finds
the directory too, lists the sizes and the offsets past 4 GiB from the zip64 extra fields,
and tests every entry but the one of 4 GiB, whose CRC-32 its own slow code would take most
of the check's time over (the two readers above check that one). The archive is a sparse
file, so it takes a few megabytes of disk; without room for the whole of it (a file system
without holes) the check is skipped, which CTest shows as such. It goes to the memory file
system when there is one: there a read of a hole is a copy of zeros, where a disk's file
system first fills its page cache with 4 GiB of them, twice the check's time."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

import zipcheck

FOUR_GIB = 1 << 32
ROOM_NEEDED = 10 * (1 << 30)
# The memory file system always keeps holes: the archive's few megabytes are room enough.
MEMORY_FOLDER = "/dev/shm"
MEMORY_ROOM_NEEDED = 64 * (1 << 20)


def archive_root():
    """The folder for the archive: the memory file system's when it takes files, else the
    temporary folder; None without room in either."""
    if os.path.isdir(MEMORY_FOLDER) and os.access(MEMORY_FOLDER, os.W_OK | os.X_OK) and \
            shutil.disk_usage(MEMORY_FOLDER).free >= MEMORY_ROOM_NEEDED:
        return MEMORY_FOLDER
    folder = tempfile.gettempdir()
    return folder if shutil.disk_usage(folder).free >= ROOM_NEEDED else None


def unzip_listing(path, infos, failures):
    """zipinfo's verbose listing (unzip -Zv): the sizes and offsets of every entry as unzip
    reads them from the central directory, past 4 GiB from the zip64 extra fields."""
    unzip = zipcheck.unzip_program(failures)
    if unzip is None:
        return
    listing = subprocess.run([unzip, "-Zv", path], capture_output=True, text=True, errors="replace")
    if listing.returncode != 0:
        failures.append("unzip -Zv: %s" % (listing.stdout + listing.stderr))
        return
    offsets = [int(n) for n in re.findall(r"offset of local header from start of archive:\s+(\d+)", listing.stdout)]
    sizes = [int(n) for n in re.findall(r"uncompressed size:\s+(\d+) bytes", listing.stdout)]
    if offsets != [i.header_offset for i in infos] or sizes != [i.file_size for i in infos]:
        failures.append("unzip -Zv: offsets %s and sizes %s, zipfile %s" %
                        (offsets, sizes, [(i.header_offset, i.file_size) for i in infos]))


def main():
    probe = zipcheck.probe(sys.argv[1], "zip64_probe")
    folder_root = archive_root()
    if folder_root is None:
        zipcheck.skip("less than 10 GiB free in %s" % tempfile.gettempdir())
    failures = []
    with tempfile.TemporaryDirectory(prefix="zip64_", dir=folder_root) as folder:
        written = subprocess.run([probe, "write", folder], capture_output=True, text=True, check=True)
        lines = written.stdout.splitlines()
        path = os.path.join(folder, "big.zip")
        if os.path.getsize(path) <= FOUR_GIB:
            failures.append("archive of %d bytes is not past 4 GiB" % os.path.getsize(path))
        with zipfile.ZipFile(path) as archive:
            infos = archive.infolist()
            listed = ["%s|%d|%d" % (i.filename, i.file_size, i.CRC) for i in infos]
            if listed != lines:
                failures.append("entries %s, written %s" % (listed, lines))
            if infos[1].file_size <= FOUR_GIB or infos[-1].header_offset <= FOUR_GIB:
                failures.append("channel of %d bytes, last entry at %d" % (infos[1].file_size,
                                                                           infos[-1].header_offset))
            bad = archive.testzip()
            if bad is not None:
                failures.append("damaged entry %s" % bad)
            if archive.comment != b"31337":
                failures.append("comment %r" % archive.comment)
        small = [i.filename for i in infos if i.file_size <= FOUR_GIB]
        zipcheck.unzip_test(path, failures, small)
        unzip_listing(path, infos, failures)
        read = subprocess.run([probe, "read", path, folder], capture_output=True, text=True, check=True)
        if read.stdout.splitlines() != ["readable 1", "zip64 1", "comment 31337"] + lines:
            failures.append("program's reader: %s" % read.stdout)
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
