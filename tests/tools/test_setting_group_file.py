"""Outside checks of the group file: settings files written by python3's zipfile (an
author and aim outside ASCII, CR LF ends in "info.txt") and a group file with CR LF ends
load with their aims, and the group files the program writes read in python3 as UTF-8
with line-feed ends and paths relative to the group file."""
import os
import subprocess
import sys
import tempfile
import zipfile

import zipcheck

AIM = "Herzschl\u00e4ge z\u00e4hlen"


def settings_file(path, aim):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    info = ("BEGIN_DOC_INFO \r\nAUTHOR^ Dr. M\u00fcller\r\nBEGIN_AIM\r\n%s\r\nEND_AIM\r\nBEGIN_NOTES\r\n\r\n"
            "END_NOTES\r\nDIFFICULTY^ 2\r\nEND_DOC_INFO \r\n" % aim)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("info.txt", info.encode("utf-8"))
        archive.writestr("acq_setting.txt", b"x")


def read_text(path, failures):
    with open(path, "rb") as handle:
        raw = handle.read()
    if b"\r" in raw:
        failures.append("%s: carriage return in %r" % (path, raw))
    try:
        return raw.decode("utf-8").split("\n")
    except UnicodeDecodeError as error:
        failures.append("%s: not UTF-8: %s" % (path, error))
        return []


def main():
    build = sys.argv[1]
    probe = zipcheck.probe(build, "settinggroup_probe")
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        settings_file(os.path.join(folder, "Herz", "Puls.zvoset"), AIM)
        settings_file(os.path.join(folder, "Herz", "EKG_ZVTA.zvoset"), "variant")
        settings_file(os.path.join(folder, "Start.zvoset"), "start")
        group = os.path.join(folder, "lab.zvogrp")
        with open(group, "wb") as handle:
            handle.write(("BEGIN_SETTING_GROUP:\r\nM\u00fcde^Herz/Puls.zvoset^\r\nzzzzzroot5^Start.zvoset^\r\n"
                          "END_SETTING_GROUP:\r\n").encode("utf-8"))

        read = subprocess.run([probe, "read", group, folder], capture_output=True, check=True)
        lines = read.stdout.decode("utf-8").rstrip("\n").split("\n")
        expected = ["entry M\u00fcde\t%s\t%s\\n" % (os.path.join(folder, "Herz", "Puls.zvoset"), AIM),
                    "entry zzzzzroot5\t%s\tstart\\n" % os.path.join(folder, "Start.zvoset"),
                    "written 0"]
        if lines != expected:
            failures.append("read %r, expected %r" % (lines, expected))
        again = read_text(os.path.join(folder, "again.zvogrp"), failures)
        expected_again = ["BEGIN_SETTING_GROUP:", "M\u00fcde^Herz/Puls.zvoset^", "zzzzzroot0^Start.zvoset^",
                          "END_SETTING_GROUP:", ""]
        if again != expected_again:
            failures.append("again.zvogrp %r, expected %r" % (again, expected_again))

        written = subprocess.run([probe, "write", folder], capture_output=True, check=True)
        auto = read_text(written.stdout.decode("utf-8").strip(), failures)
        # The variant lists the plain name; the group files beside are no settings.
        expected_auto = ["BEGIN_SETTING_GROUP:", "zzzzzroot0^Start.zvoset^", "Herz^Herz/EKG.zvoset^",
                         "Herz^Herz/Puls.zvoset^", "END_SETTING_GROUP:", ""]
        if auto != expected_auto:
            failures.append("auto.zvogrp %r, expected %r" % (auto, expected_auto))
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
