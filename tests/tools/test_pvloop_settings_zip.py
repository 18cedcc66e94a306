"""Outside check of the pressure-volume loop analysis's settings record in the data file: the
GUI test program closes the loop dialog with a few controls changed (the ECG on channel 3 and
used for end-diastole, Tau limit 7, ES offset -2, sensitivity 6, volume unit mL, wall volume
2.5, the first display colour #010203) and saves the document; python3's zipfile opens the
archive, and the record of analysis type 0 in "Views.txt" holds the five channel entries,
the nine numbers and the six colours."""
import sys

import zipcheck

EXPECTED = [7, -2, 0, 1, 6, 0, 0, 1, 2.5]
CHANNELS = "OFFLINE_CALCULATION_CH_VCTR, 0, 1, 0, 3, 0, "
COLOURS = ["#010203", "#00FF00", "#0000FF", "#000000", "#C0C0C0", "#0000FF"]


def strings(record):
    """The lines between the record's string list keywords."""
    heads = [k for k, line in enumerate(record) if line.startswith("BEGIN_OFFLINE_CALCULATION_PARAM_STRING_VCTR")]
    ends = [k for k, line in enumerate(record) if line.startswith("END_OFFLINE_CALCULATION_PARAM_STRING_VCTR")]
    if len(heads) != 1 or len(ends) != 1:
        return None
    return [line.strip() for line in record[heads[0] + 1:ends[0]]]


def main():
    failures = []
    views = zipcheck.saved_views(sys.argv[1], "PVLoopDialogTest.SavedFileForTheOutsideCheck",
                                 "ZVO_PVLOOP_SAVED_FILE", failures)
    if views is None:
        zipcheck.finish(failures)
        return
    record = zipcheck.analysis_record(views, 0)
    if record is None:
        failures.append("Views.txt holds no record of type 0")
        zipcheck.finish(failures)
        return
    values = zipcheck.record_numbers(record)
    if values != EXPECTED:
        failures.append("type 0 numbers %r, expected %r" % (values, EXPECTED))
    channels = zipcheck.record_channel_lines(record)
    if channels != [CHANNELS]:
        failures.append("type 0 channel lines %r, expected %r" % (channels, [CHANNELS]))
    colours = strings(record)
    if colours != COLOURS:
        failures.append("type 0 strings %r, expected %r" % (colours, COLOURS))
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
