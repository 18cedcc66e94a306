"""Outside check of the calcium-transient analysis's settings record in the data file: the GUI
test program closes the calcium-transient dialog after choosing channel 1 and setting the fit
limit to 2.5 and level A to 0.1, and saves the document; python3's zipfile opens the archive,
and the record of analysis type 6 in "Views.txt" holds the one channel and the three numbers
as the detection stored them, each in single precision: 0.1 is stored as 0.10000000149011612,
which the record's text holds to its 16 digits (0.1000000014901161), never as 0.1."""
import sys

import numpy as np

import zipcheck

EXPECTED = [2.5, 0.10000000149011612, 10.0]
CHANNELS = "OFFLINE_CALCULATION_CH_VCTR, 1, "


def main():
    failures = []
    views = zipcheck.saved_views(sys.argv[1], "CADialogTest.SavedFileForTheOutsideCheck", "ZVO_CA_SAVED_FILE",
                                 failures)
    if views is None:
        zipcheck.finish(failures)
        return
    record = zipcheck.analysis_record(views, 6)
    if record is None:
        failures.append("Views.txt holds no record of type 6")
        zipcheck.finish(failures)
        return
    values = zipcheck.record_numbers(record)
    # Each read back is its single-precision value to the 16 digits the text keeps.
    if len(values) != len(EXPECTED) or any(abs(v - e) > 1e-15 * abs(e) or np.float32(v) != np.float32(e)
                                           for v, e in zip(values, EXPECTED)) or 0.1 in values:
        failures.append("type 6 numbers %r, expected %r" % (values, EXPECTED))
    channels = zipcheck.record_channel_lines(record)
    if channels != [CHANNELS]:
        failures.append("type 6 channel lines %r, expected %r" % (channels, [CHANNELS]))
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
