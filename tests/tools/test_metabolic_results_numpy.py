"""The summary of a metabolic test (tests/tools/metabolic_results_probe) against a numpy
transcription of its rules: the aerobic base is the first searched row in Zone2; the heart
rate at the threshold averages the first searched row whose VO2 lies above the threshold
with the whole heart rate of the row before it (the first row: its own); the recoveries are
the maximum heart rate less the whole heart rate one and two minutes (60 // whole seconds
rows) after the peak row, with no row written for a recovery whose row does not exist or
a period longer than a minute; the means are the Mean row's texts read as numbers; the
earlier tests are date columns in the order given. Passes follow each other on one record:
a shorter second pass keeps nothing of the first.
The rows: the block's own mixing-chamber rows of the ramp test of test_metabolic_rows_numpy,
and synthetic ramps with a peak and a recovery."""
import html.parser
import subprocess
import sys
import tempfile

import numpy as np

from test_metabolic_rows_numpy import ramp_test, run_probe, zones_of
from zvoprobe import Checks, probe_path

def expected(p):
    vo2, vco2, hr, zone = p["vo2"], p["vco2"], p["hr"], p["zone"]
    n, searched = len(vo2), min(p["threshold_rows"], len(vo2))
    out = {"ab": (-1, 0.0, 0.0), "at": -1, "one": None, "two": None}
    if not p["hr_channel"]:
        return out
    base = [i for i in range(searched) if zone[i] == 1]
    if base:
        i = base[0]
        out["ab"] = (int(np.trunc(hr[i])), vo2[i], vco2[i])
    if p["at"] > 0:
        above = [i for i in range(searched) if vo2[i] > p["at"]]
        if above:
            i = above[0]
            before = np.trunc(hr[i - 1]) if i > 0 else np.trunc(hr[i])
            out["at"] = int(np.trunc((before + hr[i]) * 0.5))
    per_minute = 60 // int(p["average"]) if int(p["average"]) > 0 else 0
    if per_minute > 0:
        for key, k in (("one", 1), ("two", 2)):
            r = p["max_hr_row"] + k * per_minute
            if r < n:
                out[key] = p["max_hr"] - int(np.trunc(hr[r]))
    return out


def mean_number(text):
    """A Mean cell read as a number; one that is none gives 0."""
    try:
        return float(text)
    except ValueError:
        return 0.0


def pass_text(p):
    lines = ["%d %d %r %d %d %r %r %r %r %r %d %d" % (
        len(p["vo2"]), p["threshold_rows"], p["average"], p["max_hr"], p["max_hr_row"], float(np.max(p["vo2"])),
        float(np.max(p["vco2"])), p["at"], p["slope"], p["intercept"], 1 if p["hr_channel"] else 0, len(p["earlier"]))]
    for a, b, c, z in zip(p["vo2"], p["vco2"], p["hr"], p["zone"]):
        lines.append("%r %r %r %d" % (float(a), float(b), float(c), int(z)))
    for day, max_hr, rer in p["earlier"]:
        lines.append("%d %d %r" % (day, max_hr, rer))
    lines.append(" ".join(t if t else "-" for t in p["means"]))
    return "\n".join(lines)


class Table(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.rows, self.row, self.cell, self.open = [], None, None, []
        self.borders = []

    def handle_starttag(self, tag, attrs):
        self.open.append(tag)
        if tag == "table":
            self.borders.append(dict(attrs).get("border"))
        if tag == "tr":
            self.row = []
        if tag in ("td", "th"):
            self.cell = ""

    def handle_endtag(self, tag):
        if not self.open or self.open.pop() != tag:
            self.rows.append(["unbalanced </%s>" % tag])
        if tag in ("td", "th") and self.row is not None:
            self.row.append(self.cell.strip())
            self.cell = None
        if tag == "tr":
            self.rows.append(self.row)

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def run_passes(build, passes):
    text = "%d\n" % len(passes) + "\n".join(pass_text(p) for p in passes) + "\n"
    out = subprocess.run([probe_path(build, "metabolic_results_probe")], input=text, capture_output=True, text=True,
                         check=True).stdout.splitlines()
    results = []
    for record, page in zip(out[0::2], out[1::2]):
        values = record.split()[1:]
        results.append(([float(v) for v in values], page[len("html "):].replace("|", "\n")))
    return results


def check_pass(checks, name, p, got):
    values, page = got
    e = expected(p)
    checks.true("%s: max hr %s" % (name, values[0]), values[0] == p["max_hr"])
    checks.true("%s: hr at threshold %s, expected %s" % (name, values[1], e["at"]), values[1] == e["at"])
    checks.true("%s: aerobic base hr %s, expected %s" % (name, values[2], e["ab"][0]), values[2] == e["ab"][0])
    checks.near(name + ": aerobic base VO2, VCO2", values[3:5], e["ab"][1:], 0)
    checks.near(name + ": VCO2 at threshold", values[5], p["at"] * p["slope"] + p["intercept"], 1e-12, True)
    if p["hr_channel"]:
        means = [mean_number(t) for t in p["means"]]
        checks.near(name + ": means", values[6:10], means, 0)
    checks.true("%s: recoveries %s, expected %s %s" % (name, values[10:12], e["one"], e["two"]),
                values[10] == (e["one"] or 0) and values[11] == (e["two"] or 0))
    if not p["hr_channel"]:
        checks.true(name + ": a table without a heart-rate channel", page == "")
        return
    table = Table()
    table.feed(page)
    table.close()
    checks.true(name + ": the table's border is an attribute", table.borders == ["1"])
    head = ["Calculation"] + ["2026-01-%02d" % d for d, _, _ in p["earlier"]] + ["2026-03-04", "Units"]
    checks.true("%s: head %s, expected %s" % (name, table.rows[:1], head), table.rows[:1] == [head])
    labels = [r[0] for r in table.rows[1:]]
    checks.true(name + ": one-minute row", ("One Minute Recovery Heartrate" in labels) == (e["one"] is not None))
    checks.true(name + ": two-minute row", ("Two Minute Recovery Heartrate" in labels) == (e["two"] is not None))
    for row in table.rows[1:]:
        checks.true("%s: row %s has a cell per column" % (name, row), len(row) == len(head))
    rer = [r for r in table.rows if r[0] == "Mean RER"]
    if rer:
        checks.true(name + ": mean RER cells", rer[0][1:-1] == ["%.1f" % r for _, _, r in p["earlier"]] + [p["means"][0]])


def ramp(n, average, peak, recovery_drop=2.0):
    i = np.arange(n, dtype=float)
    vo2 = np.where(i <= peak, 8 + 40 * i / peak, 48 - 0.5 * (i - peak))
    hr = np.where(i <= peak, 70 + 110 * i / peak, 180 - recovery_drop * (i - peak)) + 0.37
    return {"vo2": vo2, "vco2": 0.9 * vo2 + 0.1, "hr": hr, "zone": zones_of(hr, 190), "threshold_rows": peak,
            "average": average, "max_hr": int(np.trunc(np.max(hr))), "max_hr_row": int(np.argmax(hr)), "at": 31.25,
            "slope": 0.82, "intercept": 1.5, "hr_channel": True, "earlier": [(20, 181, 0.86), (5, 179, 1.04)],
            "means": ["0.91", "1834.5", "7.25", "61.0"]}


def main():
    build = sys.argv[1]
    checks = Checks()
    for average in (15, 20.7, 30, 60, 61):
        p = ramp(90, average, 60)
        check_pass(checks, "ramp, period %r" % average, p, run_passes(build, [p])[0])
    # The peak in the last minute: no recovery rows.
    late = ramp(64, 15, 62)
    check_pass(checks, "late peak", late, run_passes(build, [late])[0])
    # No threshold, no earlier tests, a Mean cell that is not a number.
    plain = ramp(40, 15, 30)
    plain.update({"at": 0.0, "earlier": [], "means": ["n/a", "", "3.5", "42"]})
    check_pass(checks, "no threshold", plain, run_passes(build, [plain])[0])
    # The first row already above the threshold.
    first = ramp(40, 15, 30)
    first["at"] = 1.0
    check_pass(checks, "first row above", first, run_passes(build, [first])[0])
    # Two passes on one record, the second over fewer rows without Zone2 or a recovery.
    long_pass = ramp(120, 15, 60)
    short_pass = ramp(20, 15, 19)
    short_pass["zone"] = np.zeros(20, dtype=int)
    short_pass["means"] = ["", "", "", ""]
    results = run_passes(build, [long_pass, short_pass])
    check_pass(checks, "first of two passes", long_pass, results[0])
    check_pass(checks, "second of two passes", short_pass, results[1])
    # Without a heart-rate channel.
    none = ramp(40, 15, 30)
    none["hr_channel"] = False
    check_pass(checks, "no heart-rate channel", none, run_passes(build, [none])[0])

    # The block's own mixing-chamber rows of the ramp test.
    with tempfile.TemporaryDirectory() as folder:
        _, rows, ranges = run_probe(build, ramp_test(0), 0, folder)
        if len(rows) < 10:
            checks.true("ramp test rows", False)
        else:
            p = ramp(len(rows), 30, len(rows) - 1)
            p.update({"vo2": rows[:, 4], "vco2": rows[:, 5], "hr": rows[:, 16], "zone": zones_of(rows[:, 16], 170),
                      "threshold_rows": len(rows), "max_hr": int(np.trunc(np.max(rows[:, 16]))),
                      "max_hr_row": int(np.argmax(rows[:, 16])), "at": float(np.median(rows[:, 4]))})
            check_pass(checks, "ramp test", p, run_passes(build, [p])[0])
    checks.finish()


if __name__ == "__main__":
    main()
