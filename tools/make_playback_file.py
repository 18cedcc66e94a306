#!/usr/bin/env python3
"""Makes a playback file (.zvoply) from a CSV file with a header row, for recording without
hardware: choose "File" in the hardware search and open the file made here.

    tools/make_playback_file.py input.csv output.zvoply [--time-column NAME] [--speed S]
                                [--rows N]

The time column (the first whose name starts with "time", or the one named) gives the
sampling rate: the rows per second between its first and last value, rounded to a whole
number; without a time column --speed gives it. The rate is 1 to 2000000 samples per second,
the program's sampling speeds: a replay records at the file's rate, in real time. Every other column becomes a channel named
after its header (blanks become underscores, since a channel name holds none), at most 65.
--rows keeps only the first N rows. The playback file is a zip archive whose one entry,
"playback.txt", holds the header (SPEED, NUM_CHANNELS, CH_OPTIONS, END_HEADER) and one line
of samples per row, each sample written as it stands in the CSV."""
import argparse
import csv
import sys
import zipfile

MAX_CHANNELS = 65
# The program's top sampling speed: a replay records at the file's speed.
MAX_SPEED = 2000000


class PlaybackError(Exception):
    pass


def number_text(text, line, column):
    """The cell as written, once it is known to be a number with a point."""
    cell = text.strip()
    try:
        float(cell)
    except ValueError:
        raise PlaybackError("line %d, column %r: %r is not a number" % (line, column, text))
    if cell.lower().lstrip("+-") in ("nan", "inf", "infinity"):
        raise PlaybackError("line %d, column %r: %r is not a number" % (line, column, text))
    return cell


def read_table(path, rows_wanted):
    with open(path, newline="", encoding="utf-8-sig") as f:
        reader = csv.reader(f)
        try:
            header = [name.strip() for name in next(reader)]
        except StopIteration:
            raise PlaybackError("%s is empty" % path)
        rows = []
        for row in reader:
            if rows_wanted is not None and len(rows) >= rows_wanted:
                break
            if not row or all(not cell.strip() for cell in row):
                continue
            if len(row) != len(header):
                raise PlaybackError("line %d has %d cells for %d columns" % (reader.line_num, len(row), len(header)))
            rows.append([number_text(cell, reader.line_num, header[k]) for k, cell in enumerate(row)])
    if not rows:
        raise PlaybackError("%s has no rows of samples" % path)
    return header, rows


def time_column_of(header, named):
    if named is not None:
        if named not in header:
            raise PlaybackError("no column named %r" % named)
        return header.index(named)
    for k, name in enumerate(header):
        if name.lower().startswith("time"):
            return k
    return None


def speed_of(rows, time_column, given):
    speed = given if given is not None else measured_speed(rows, time_column)
    if not 1 <= speed <= MAX_SPEED:
        raise PlaybackError("%d samples per second: the speed must be 1 to %d" % (speed, MAX_SPEED))
    return speed


def measured_speed(rows, time_column):
    if time_column is None:
        raise PlaybackError("no time column: give the speed with --speed")
    if len(rows) < 2:
        raise PlaybackError("one row gives no rate: give the speed with --speed")
    span = float(rows[-1][time_column]) - float(rows[0][time_column])
    if span <= 0:
        raise PlaybackError("the time column does not increase")
    speed = round((len(rows) - 1) / span)
    if speed < 1:
        raise PlaybackError("fewer than one row per second")
    return speed


def playback_text(header, rows, time_column, speed):
    channels = [k for k in range(len(header)) if k != time_column]
    if not 1 <= len(channels) <= MAX_CHANNELS:
        raise PlaybackError("%d channels: a playback file holds 1 to %d" % (len(channels), MAX_CHANNELS))
    names = [("_".join(header[k].split()) or "Ch%d" % (n + 1)) for n, k in enumerate(channels)]
    lines = ["SPEED %d" % speed, "NUM_CHANNELS %d" % len(channels), "CH_OPTIONS " + " ".join(names),
             "END_HEADER"]
    lines.extend(" ".join(row[k] for k in channels) for row in rows)
    return "\n".join(lines) + "\n"


def make_playback_file(source, target, time_column=None, speed=None, rows=None):
    header, table = read_table(source, rows)
    column = time_column_of(header, time_column)
    rate = speed_of(table, column, speed)
    text = playback_text(header, table, column, rate)
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("playback.txt", text.encode("utf-8"))
    return rate, len(table)


def main(argv):
    parser = argparse.ArgumentParser(description="Makes a playback file (.zvoply) from a CSV file.")
    parser.add_argument("source", help="CSV file with a header row")
    parser.add_argument("target", help="playback file to write (.zvoply)")
    parser.add_argument("--time-column", help="the column of times in seconds (default: the first named time...)")
    parser.add_argument("--speed", type=int, help="samples per second, when there is no time column")
    parser.add_argument("--rows", type=int, help="only the first ROWS rows")
    args = parser.parse_args(argv)
    if args.rows is not None and args.rows < 1:
        parser.error("--rows must be 1 or more")
    try:
        rate, count = make_playback_file(args.source, args.target, args.time_column, args.speed, args.rows)
    except (PlaybackError, OSError) as error:
        print("make_playback_file: %s" % error, file=sys.stderr)
        return 1
    print("%s: %d rows at %d samples per second" % (args.target, count, rate))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
