"""Outside check of the event-related potential analysis's settings record in the data file:
the GUI test program sets the ERP dialog's stimulus texts, periods, baseline "Mean" with its
span, the response window and three cursors, stores the record and saves the document;
python3's zipfile opens the archive, and in "Views.txt" the record of analysis type 10 holds
the two channels, the twenty numbers and the four texts."""
import sys

import zipcheck


def strings(record):
    begin = record.index("BEGIN_OFFLINE_CALCULATION_PARAM_STRING_VCTR")
    end = record.index("END_OFFLINE_CALCULATION_PARAM_STRING_VCTR")
    return record[begin + 1:end]


def main():
    failures = []
    views = zipcheck.saved_views(sys.argv[1], "ERPDialog.SavedFileForTheOutsideCheck", "ZVO_ERP_SAVED_FILE",
                                 failures)
    if views is None:
        zipcheck.finish(failures)
        return
    record = zipcheck.analysis_record(views, 10)
    if record is None:
        failures.append("Views.txt holds no record of type 10")
        zipcheck.finish(failures)
        return
    values = zipcheck.record_numbers(record)
    if len(values) != 20:
        failures.append("type 10 holds %d numbers, not 20: %r" % (len(values), values))
    else:
        for index, want in [(0, 0), (1, 1), (2, 2), (3, 1), (4, 150), (5, 800), (6, -50), (7, -10), (8, 20),
                            (9, 400), (12, 3)]:
            if values[index] != want:
                failures.append("number %d is %r, expected %r" % (index, values[index], want))
    channels = [v for line in zipcheck.record_channel_lines(record) for v in line.split(", ")[1:-1]]
    if channels != ["1", "-1"]:
        failures.append("channels %r, expected ['1', '-1']" % channels)
    if strings(record) != ["Stim1", "Bad", "Tone", "Click"]:
        failures.append("texts %r" % strings(record))
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
