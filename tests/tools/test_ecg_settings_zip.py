"""Outside check of the ECG analysis's settings record in the data file: the GUI test program
closes the ECG dialog with a few controls changed and saves the document; python3's zipfile
opens the archive, and the record of analysis type 2 in "Views.txt" holds the channel, the 42
numbers of the set-up controls and three texts."""
import sys

import zipcheck

# The initial controls, with the changes the test makes: data range 2, 10 seconds of
# averaging, the T amplitude maximum 2500 and the third begin-of-Q method.
EXPECTED = [2, 10, -10, 10, 1000, 35, 20, 100, 200, 50, 0, 0, 10000, 0, 1000000, 0, 1000000,
            0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1000000,
            0, 0, 0, 1000, 0, -1000000, 1000000, -1000000, 2500]


def main():
    failures = []
    views = zipcheck.saved_views(sys.argv[1], "ECGDialogTest.SavedFileForTheOutsideCheck", "ZVO_ECG_SAVED_FILE",
                                 failures)
    if views is None:
        zipcheck.finish(failures)
        return
    record = zipcheck.analysis_record(views, 2)
    if record is None:
        failures.append("Views.txt holds no record of type 2")
        zipcheck.finish(failures)
        return
    values = zipcheck.record_numbers(record)
    if values != [float(v) for v in EXPECTED]:
        failures.append("type 2 numbers %r, expected %r" % (values, EXPECTED))
    channels = zipcheck.record_channel_lines(record)
    if len(channels) != 1 or not channels[0].startswith("OFFLINE_CALCULATION_CH_VCTR, 0, "):
        failures.append("type 2 channel lines %r" % channels)
    if "BEGIN_OFFLINE_CALCULATION_PARAM_STRING_VCTR" not in record:
        failures.append("type 2 holds no text list: %r" % record)
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
