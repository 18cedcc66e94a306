"""Checks a crash data file against the working copy it was made from, with the standard
library and unzip alone: the archive passes zipfile's testzip() and unzip -t, every file of
the copy is in it under "cur_file/" with the same bytes, and the digital input's channel
file holds the simulated unit's frame counter without a gap. A last value cut short by the
kill is no value. Prints "frames <n>" (the whole values of the shortest channel file) and
"counter <first>" (the counter's first value); exit code 1 after a failure.

usage: crash_data_check.py <crash_data.zvodata> <copy of cur_file>"""
import os
import sys
import zipfile

from test_buffer_file import HEADER, decode
from zipcheck import finish, unzip_test

COUNTER_CHANNEL = "CH096.dat"


def whole_values(data):
    return [decode(data[i:i + 10]) for i in range(HEADER, len(data) - 9, 10)]


def main():
    archive, copy = sys.argv[1], sys.argv[2]
    failures = []
    with zipfile.ZipFile(archive) as z:
        bad = z.testzip()
        if bad is not None:
            failures.append("testzip: %s is damaged" % bad)
        names = set(z.namelist())
        channel_values = {}
        for folder, _, files in os.walk(copy):
            for name in files:
                path = os.path.join(folder, name)
                entry = "cur_file/" + os.path.relpath(path, copy).replace(os.sep, "/")
                with open(path, "rb") as f:
                    data = f.read()
                if entry not in names:
                    failures.append("%s is not in the archive" % entry)
                    continue
                if z.read(entry) != data:
                    failures.append("%s differs from the working copy" % entry)
                if name.startswith("CH") and name.endswith(".dat"):
                    channel_values[entry] = whole_values(data)
    unzip_test(archive, failures)
    if not channel_values:
        failures.append("no channel file in %s" % copy)
        finish(failures)
    frames = min(len(v) for v in channel_values.values())
    counters = [v for k, v in channel_values.items() if k.endswith("/" + COUNTER_CHANNEL)]
    if len(counters) != 1:
        failures.append("%d channel files %s" % (len(counters), COUNTER_CHANNEL))
    else:
        counter = counters[0]
        gaps = [k for k in range(1, len(counter)) if counter[k] != (counter[k - 1] + 1) % 65536]
        if gaps:
            failures.append("the frame counter breaks at value %d: %r after %r" %
                            (gaps[0], counter[gaps[0]], counter[gaps[0] - 1]))
        print("counter %d" % int(counter[0]) if counter else "counter none")
    print("frames %d" % frames)
    finish(failures)


if __name__ == "__main__":
    main()
