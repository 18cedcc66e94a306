"""Outside reading of the files the settings library manager writes: a group file must
read as UTF-8 with line-feed ends and relative paths; a settings file must pass
zipfile's test and unzip -t."""
import os
import subprocess
import sys
import zipfile


def check_group(path):
    with open(path, "rb") as handle:
        raw = handle.read()
    failures = []
    if b"\r" in raw:
        failures.append("carriage return in the group file")
    lines = raw.decode("utf-8").split("\n")
    if lines[0] != "BEGIN_SETTING_GROUP:" or lines[-2] != "END_SETTING_GROUP:" or lines[-1] != "":
        failures.append("group file framing: %r" % lines)
    for line in lines[1:-2]:
        fields = line.split("^")
        if len(fields) != 3 or fields[2] != "":
            failures.append("entry line %r" % line)
        elif os.path.isabs(fields[1]):
            failures.append("absolute path in %r" % line)
        elif not os.path.isfile(os.path.join(os.path.dirname(path), fields[1])):
            failures.append("no file at %r" % line)
    return failures


def check_settings(path):
    failures = []
    with zipfile.ZipFile(path) as archive:
        bad = archive.testzip()
        if bad is not None:
            failures.append("damaged entry %s" % bad)
        if "info.txt" not in archive.namelist():
            failures.append("no info.txt in %r" % archive.namelist())
    if subprocess.run(["unzip", "-tqq", path], capture_output=True).returncode != 0:
        failures.append("unzip -t fails")
    return failures


def main():
    kind, path = sys.argv[1], sys.argv[2]
    failures = check_group(path) if kind == "group" else check_settings(path)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
