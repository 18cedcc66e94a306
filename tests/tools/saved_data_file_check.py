"""Outside reading of a data file that the program saved through its File menu: every
entry's CRC-32 (zipfile's test), the archive comment against the sum of the CRC-32 of
the entries, the entries named on the command line present, and unzip -t passing."""
import subprocess
import sys
import zipfile

import file_check


def check(path, names):
    failures = []
    with zipfile.ZipFile(path) as archive:
        bad = archive.testzip()
        if bad is not None:
            failures.append("damaged entry %s" % bad)
        infos = archive.infolist()
        crc_sum = sum(info.CRC for info in infos) & 0xFFFFFFFF
        if archive.comment != str(crc_sum).encode():
            failures.append("comment %r, CRC sum %d" % (archive.comment, crc_sum))
        present = [info.filename for info in infos]
        for name in names:
            if name not in present:
                failures.append("no entry %r in %r" % (name, present))
    if subprocess.run(["unzip", "-tqq", path], capture_output=True).returncode != 0:
        failures.append("unzip -t fails")
    return failures


def main():
    return file_check.run(check)


if __name__ == "__main__":
    sys.exit(main())
