"""Outside check of the blood-pressure analysis's settings record in the data file: the GUI
test program closes the blood-pressure dialog with a few controls changed (pressure 2 on
channel 1 as an arterial pressure with a fit limit of 12, the ECG on channel 3, sensitivity
7.5, smoothing 3) and saves the document; python3's zipfile opens the archive, and the
record of analysis type 1 in "Views.txt" holds the five channels and the 41 numbers."""
import math
import sys

import zipcheck

PRESSURE = [5, 5, 50, 5, 10, 0, 0]
# The thresholds (numbers 36 and 37) follow from the recording; None stands for them.
EXPECTED = (PRESSURE + [12, 5, 50, 5, 10, 1, 0] + PRESSURE + PRESSURE +
            [0, 0, 0, 0, 0, 0, 7.5, 1, None, None, 1000, 10, 3])
CHANNELS = "OFFLINE_CALCULATION_CH_VCTR, 0, 1, 1000, 1000, 3, "


def main():
    failures = []
    views = zipcheck.saved_views(sys.argv[1], "BPDialogTest.SavedFileForTheOutsideCheck", "ZVO_BP_SAVED_FILE",
                                 failures)
    if views is None:
        zipcheck.finish(failures)
        return
    record = zipcheck.analysis_record(views, 1)
    if record is None:
        failures.append("Views.txt holds no record of type 1")
        zipcheck.finish(failures)
        return
    values = zipcheck.record_numbers(record)
    if len(values) != len(EXPECTED):
        failures.append("type 1 holds %d numbers, expected %d" % (len(values), len(EXPECTED)))
    else:
        for k, (got, want) in enumerate(zip(values, EXPECTED)):
            if want is not None and got != want:
                failures.append("type 1 number %d: %r, expected %r" % (k, got, want))
        upper, lower = values[36], values[37]
        if not (math.isfinite(upper) and math.isfinite(lower) and upper > 0 > lower):
            failures.append("type 1 thresholds %r and %r" % (upper, lower))
    channels = zipcheck.record_channel_lines(record)
    if channels != [CHANNELS]:
        failures.append("type 1 channel lines %r, expected %r" % (channels, [CHANNELS]))
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
