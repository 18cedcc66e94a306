"""Outside check of the blood-pressure pass over a block: for blocks that tests/tools/bppass_probe
generates from seeds, recomputes with numpy, from the fixture the probe writes, the selection
windows, the accepted beats with their next indices, the rows the recording engine gives
them, the tables of values in the marks (barometric pressure, temperatures, activities) and
the columns they fill, the windows' mark texts and their averaged rows."""
import bisect
import os
import re
import subprocess
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zvoprobe import Checks, probe_path  # noqa: E402

ROW = 138
MARK_FIRST, MARK_END = 112, 137
NUMBER = re.compile(r"[+-]?[0-9]*(\.[0-9]*)?([eE][+-]?[0-9]+)?")


def read_fixture(build_dir, seed):
    out = subprocess.run([probe_path(build_dir, "bppass_probe"), str(seed)], capture_output=True, text=True,
                         check=True).stdout
    f = {"marks": [], "rows": [], "texts": []}
    for line in out.split("\n"):
        if not line:
            continue
        key, _, rest = line.partition(" ")
        words = rest.split()
        if key == "mark":
            f["marks"].append((int(words[0]), int(words[1]), bytes.fromhex(words[2] if len(words) > 2 else "")
                               .decode("utf-8")))
        elif key == "row":
            f["rows"].append(np.array([float(w) for w in words]))
        elif key == "text":
            f["texts"].append(bytes.fromhex(rest.strip()).decode("utf-8"))
        else:
            f[key] = [float(w) for w in words]
    return f


def number_of(text):
    """A number read with a point, blanks around it ignored, the rest after it ignored."""
    m = NUMBER.match(text.strip())
    try:
        return float(m.group(0))
    except ValueError:
        return 0.0


def find_value(text, key, end):
    p = text.find(key)
    if p < 0:
        return None
    start = p + len(key)
    stop = text.find(end, start)
    return number_of(text[start:] if stop < 0 else text[start:stop])


def mark_tables(marks):
    """Table name -> {sample index: value}, the first value at an index staying."""
    tables = {"baro": {}}
    for n in range(1, 13):
        tables["temp%d" % n] = {}
        tables["act%d" % n] = {}

    def put(name, at, value):
        if value is not None and at not in tables[name]:
            tables[name][at] = value

    for at, _, text in marks:
        put("baro", at, find_value(text, "Baro.P.=", "mmHg"))
        put("temp1", at, find_value(text, "Temp.=", "degC:"))
        for n in range(1, 13):
            put("act%d" % n, at, find_value(text, "Act%d=" % n, "#"))
            put("temp%d" % n, at, find_value(text, "Temp%d=" % n, "degC"))
    return {name: (sorted(t), [t[k] for k in sorted(t)]) for name, t in tables.items()}


def latest(table, end):
    keys, values = table
    i = bisect.bisect_left(keys, end)
    return values[i - 1] if i > 0 else None


def engine_row(start, end, nxt, rate, mark_value):
    row = np.array([start % 1000 + k for k in range(148)], dtype=float)
    row[0], row[1], row[2], row[3], row[4] = 1, start / rate, start, end, nxt
    row[112:137] = mark_value
    return row


def expected(f):
    rate = f["rate"][0]
    n_points = int(f["points"][0])
    n29, n30, n31, n32, n38, n39 = f["numbers"]
    bounds = [int(b) for b in f["boundaries"]]
    empty = set(int(b) for b in f["empty"])
    tables = mark_tables(f["marks"])
    offset = int(f["offset_ms"][0] / 1000)
    shortest, longest = 60 * rate / n38, 60 * rate / n39
    s, e = int(n29 * rate), int((n29 + n30) * rate)
    step = int(n32 * rate) if int(n31) != 0 else n_points
    previous = np.zeros(ROW)
    rows, texts, windows = [], [], 0
    while s < n_points and e < n_points:
        windows += 1
        m = [b for b in bounds if s <= b < e]
        beats, text, nxt = [], "", e
        for i in range(len(m) - 1):
            start, end = m[i], m[i + 1]
            if not (shortest <= end - start <= longest):
                continue
            if i + 2 < len(m):
                nxt = m[i + 2]
            if start in empty:
                continue
            row = engine_row(start, end, nxt, rate, f["markcolumns"][0])[:ROW]
            row[MARK_FIRST:MARK_END] = previous[MARK_FIRST:MARK_END]
            text += "".join(t for at, kind, t in f["marks"] if kind != 3 and start <= at < end)
            for column, name in [(112, "baro")] + [(112 + k, "temp%d" % k) for k in range(1, 13)] + \
                    [(124 + k, "act%d" % k) for k in range(1, 13)]:
                value = latest(tables[name], end)
                if value is not None:
                    row[column] = value
            beats.append(row)
            previous = row.copy()
        if beats:
            mean = np.mean(beats, axis=0)
            mean[1] = s / rate + offset
            rows.append(mean)
            texts.append(text)
        if step < 1:
            step = n_points
        if step > n_points - s:
            break
        s += step
        e = int(s + n30 * rate)
    return rows, texts, windows, tables


def main():
    build_dir = sys.argv[1]
    checks = Checks()
    filled = 0
    for seed in range(1, 9):
        f = read_fixture(build_dir, seed)
        rows, texts, windows, tables = expected(f)
        checks.true("seed %d: %d windows with rows, %d expected" % (seed, len(f["rows"]), len(rows)),
                    len(f["rows"]) == len(rows))
        checks.true("seed %d: the texts" % seed, f["texts"] == texts)
        if len(f["rows"]) == len(rows) and rows:
            got, want = np.array(f["rows"]), np.array(rows)
            checks.near("seed %d: the rows" % seed, got, want, 1e-9 * max(1.0, np.max(np.abs(want))))
        filled += sum(len(t[0]) for t in tables.values())
        checks.true("seed %d: rows from %d windows" % (seed, windows), windows >= len(rows) > 0)
    checks.true("the marks fill tables", filled > 20)
    checks.finish()


if __name__ == "__main__":
    main()
