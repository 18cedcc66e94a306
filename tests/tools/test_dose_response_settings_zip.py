"""Outside check of the dose-response settings record in the data file: the GUI test program
closes the dose-response dialog with a table of a zero row, a row that is not a number and two
concentrations, and saves the document; python3's zipfile opens the archive, and the record of
analysis type 5 in "Views.txt" keeps three rows whose values, labels and colours stay together."""
import sys

import zipcheck

# 13 settings (duration 30 s), three rows kept, the zero row at a hundredth of the smallest.
EXPECTED_NUMBERS = [0, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0, 3, 0.01, 1, 10]
# Name, units, mark text, the kept rows' labels, the channel titles, the two graph colours, the
# kept rows' colours and the spare row's.
EXPECTED_TEXTS = ["carbachol", "uM", "", "zero", "dose 1", "dose 10", "Tension", "Force",
                  "#000000", "#FF0000", "#FF0000", "#010203", "#040506", "#070809"]


def main():
    failures = []
    views = zipcheck.saved_views(sys.argv[1], "DRDialogTest.SavedFileForTheOutsideCheck", "ZVO_DR_SAVED_FILE",
                                 failures)
    if views is None:
        zipcheck.finish(failures)
        return
    record = zipcheck.analysis_record(views, 5)
    if record is None:
        failures.append("Views.txt holds no record of type 5")
        zipcheck.finish(failures)
        return
    values = zipcheck.record_numbers(record)
    if values != [float(v) for v in EXPECTED_NUMBERS]:
        failures.append("type 5 numbers %r, expected %r" % (values, EXPECTED_NUMBERS))
    channels = zipcheck.record_channel_lines(record)
    if channels != ["OFFLINE_CALCULATION_CH_VCTR, 0, 1, "]:
        failures.append("type 5 channel lines %r" % channels)
    try:
        first = record.index("BEGIN_OFFLINE_CALCULATION_PARAM_STRING_VCTR") + 1
        texts = record[first:record.index("END_OFFLINE_CALCULATION_PARAM_STRING_VCTR")]
    except ValueError:
        texts = None
    if texts != EXPECTED_TEXTS:
        failures.append("type 5 texts %r, expected %r" % (texts, EXPECTED_TEXTS))
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
