"""Outside reading of a settings file saved after the channel page of the preferences was
confirmed: the computed-channel records of acq_setting.txt, read with zipfile, must come in
the order given, each with its title, its RAW_DATA_CH line and, where given, its EXTRA_PARAM
line. Each expected record is one argument "title|ch1,ch2,ch3,ch4" or
"title|ch1,ch2,ch3,ch4|e1,e2,...", and "param3=v" after a third bar checks PARAMETERS."""
import sys
import zipfile

import file_check
from fnsetup_settings_check import records


def numbers(values):
    return [float(v) for v in values]


def check(path, expected):
    failures = []
    with zipfile.ZipFile(path) as archive:
        if archive.testzip() is not None:
            failures.append("damaged archive")
        text = archive.read("acq_setting.txt").decode("utf-8")
    found = records(text)
    if len(found) != len(expected):
        failures.append("%d computed records, %d expected" % (len(found), len(expected)))
    for k, (wanted, record) in enumerate(zip(expected, found)):
        parts = wanted.split("|")
        title = record["FUNCTION"][2] if len(record["FUNCTION"]) > 2 else None
        if title != parts[0]:
            failures.append("record %d titled %r, %r expected" % (k, title, parts[0]))
        sources = [int(v) for v in parts[1].split(",")]
        if [int(v) for v in record.get("RAW_DATA_CH", [])] != sources:
            failures.append("%s RAW_DATA_CH %r" % (parts[0], record.get("RAW_DATA_CH")))
        for extra in parts[2:]:
            if extra.startswith("param3="):
                values = numbers(record.get("PARAMETERS", []))
                if len(values) < 4 or abs(values[3] - float(extra[len("param3="):])) > 1e-6:
                    failures.append("%s PARAMETERS %r" % (parts[0], record.get("PARAMETERS")))
            elif numbers(record.get("EXTRA_PARAM", [])) != numbers(extra.split(",")):
                failures.append("%s EXTRA_PARAM %r" % (parts[0], record.get("EXTRA_PARAM")))
    return failures


def main():
    return file_check.run(check)


if __name__ == "__main__":
    sys.exit(main())
