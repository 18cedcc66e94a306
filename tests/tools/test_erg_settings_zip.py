"""Outside check of the electroretinogram analysis's settings record in the data file: the GUI
test program ends the ERG dialog as OK does after setting the a-wave window to start at 12 ms,
leaving out the third sweep of group 1, unchecking group 2 and noting group 1 "dim flash", and
saves the document; python3's zipfile opens the archive, and in "Views.txt" the record of
analysis type 8 is the ninth record of the offline-analysis block and holds the one channel,
the fourteen numbers, one note per group and the twenty sweep and two group selection bits."""
import sys

import zipcheck

SWEEPS = 20
LEFT_OUT = 2


def strings(record):
    begin = record.index("BEGIN_OFFLINE_CALCULATION_PARAM_STRING_VCTR")
    end = record.index("END_OFFLINE_CALCULATION_PARAM_STRING_VCTR")
    return record[begin + 1:end]


def selection(record, keyword):
    lines = [line for line in record if line.startswith(keyword + ", ")]
    return lines[0].split(", ")[1:-1] if len(lines) == 1 else None


def main():
    failures = []
    views = zipcheck.saved_views(sys.argv[1], "ERGDialog.SavedFileForTheOutsideCheck", "ZVO_ERG_SAVED_FILE",
                                 failures)
    if views is None:
        zipcheck.finish(failures)
        return
    types = [int(m.group(3)) for m in map(zipcheck.RECORD_HEAD.match, views.split("\n")) if m]
    if len(types) < 9 or types[8] != 8:
        failures.append("the records' types in order are %r; the ninth is not 8" % types)
    record = zipcheck.analysis_record(views, 8)
    if record is None:
        failures.append("Views.txt holds no record of type 8")
        zipcheck.finish(failures)
        return
    values = zipcheck.record_numbers(record)
    if len(values) != 14:
        failures.append("type 8 holds %d numbers, not 14: %r" % (len(values), values))
    else:
        # The two sash positions depend on the window's size; the others are the controls'.
        for index, want in [(0, 12), (1, 40), (2, 60), (3, 100), (6, 20), (7, 0), (8, 10), (9, 75), (10, 300),
                            (11, 20), (12, 20), (13, 0)]:
            if values[index] != want:
                failures.append("number %d is %r, expected %r" % (index, values[index], want))
    if zipcheck.record_channel_lines(record) != ["OFFLINE_CALCULATION_CH_VCTR, 0, "]:
        failures.append("channel lines %r" % zipcheck.record_channel_lines(record))
    if strings(record) != ["dim flash", "2"]:
        failures.append("notes %r" % strings(record))
    sweeps = selection(record, "BEGIN_OFFLINE_CALCULATION_SWEEP_SELECTION_VCTR")
    want = [str(SWEEPS), str(((1 << SWEEPS) - 1) & ~(1 << LEFT_OUT))]
    if sweeps != want:
        failures.append("sweep selection %r, expected %r" % (sweeps, want))
    groups = selection(record, "BEGIN_OFFLINE_CALCULATION_GROUP_SELECTION_VCTR")
    if groups != ["2", "1"]:
        failures.append("group selection %r, expected ['2', '1']" % groups)
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
