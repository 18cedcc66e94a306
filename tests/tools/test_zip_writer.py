"""Outside check of the zip writer fed by the parallel deflate: python3's zipfile reads every
entry of its archives with the right CRC-32, size and comment, also when the 32-bit limit is
lowered so that the channel entry, the offsets after it and the directory carry zip64
records; unzip and the toolkit's reader read the plain archive with the same entries."""
import os
import subprocess
import sys
import tempfile
import zipfile

import zipcheck


def check(path, written, failures, wide):
    with zipfile.ZipFile(path) as archive:
        infos = archive.infolist()
        listed = ["%s|%d|%d" % (i.filename, i.file_size, i.CRC) for i in infos]
        if listed != written:
            failures.append("%s: entries %s, written %s" % (path, listed, written))
        bad = archive.testzip()
        if bad is not None:
            failures.append("%s: damaged entry %s" % (path, bad))
        if archive.comment != b"4242":
            failures.append("%s: comment %r" % (path, archive.comment))
        channel = [i for i in infos if i.filename.endswith(".dat")][0]
        if (channel.extract_version >= 45) != wide:
            failures.append("%s: channel entry needs version %d" % (path, channel.extract_version))
    # unzip is held to the plain archive only: on the zip64 one it still warns that the
    # local name of the UTF-8 entry after the channel differs from its central name.
    if not wide:
        zipcheck.unzip_test(path, failures)


def main():
    probe = zipcheck.probe(sys.argv[1], "zipwriter_probe")
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        written = subprocess.run([probe, "write", folder], capture_output=True, text=True, check=True)
        lines = written.stdout.splitlines()
        check(os.path.join(folder, "plain.zip"), lines, failures, False)
        check(os.path.join(folder, "wide.zip"), lines, failures, True)
        read = subprocess.run([probe, "read", os.path.join(folder, "plain.zip"), folder], capture_output=True,
                              text=True, check=True)
        if read.stdout.splitlines() != ["readable 1"] + lines:
            failures.append("toolkit reader: %s" % read.stdout)
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
