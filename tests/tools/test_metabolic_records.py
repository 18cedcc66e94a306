"""Outside checks of the metabolic records: python3's zipfile takes "metabolic_protocol.txt"
and "met_graphdata.txt" out of a settings file the program writes and finds the user's
protocol and the graph set-up line by line; the file opened again under the C locale and
under de_DE.UTF-8 gives the same records; the built-in protocols equal a transcription of
their tables and of the incremental generator (elapsed times summed in 32-bit floats); the
report's section rows parse with html.parser as one well-formed table."""
import html.parser
import os
import subprocess
import sys
import tempfile
import zipfile

import numpy as np

import zipcheck

PROTOCOL_ENTRY = "\n".join([
    "BEGIN_INDIVIDUAL_METABOLIC_PROTOCOL ",
    "METABOLIC_PROTOCOL_NAME^Rampe f\u00fcr L\u00e4ufer",
    "PRESTART_MESSAGE^Fit the mask~Wait for the signal",
    "BASELINE^30^Stand still~on the belt",
    "METABOLIC_TYPE^0",
    "METABOLIC_EQUIPMENT^0",
    "TREADMILL_SPEED_UNITS^1",
    "RECOVERY_SPEED^3.2500000000000000",
    "BEGIN_PROTOCOL_STAGES",
    "1^2.50^0.00^8.25",
    "2^5.00^1.50^9.25",
    "3^7.50^3.00^10.25",
    "END_PROTOCOL_STAGES",
    "END_INDIVIDUAL_METABOLIC_PROTOCOL ",
    "End_of_Protocols_Created",
    ""])

GRAPH_ENTRY = "\n".join([
    "BEGIN_MET_ONLINE_GRAPH_DATA",
    "MET_GRAPH_TIMEMAX^2400",
    "MET_GRAPH_WIDTH^640",
    "MET_YAXIS^80.5000000000000000^0.0000000000000000^4^#0080FF^Rel.VO2 (ml/kg/min)",
    "MET_YAXIS^1.5000000000000000^0.5000000000000000^6^#C01020^RER",
    "END_MET_ONLINE_SETUP_DATA",
    ""])

PROMPT = ("Disconnect the large tubing connected to the mask from the mixing chamber \n When the counter "
          "reaches zero\n Reconnect the large tubing to the mixing chamber")

BRUCE = [(1, 3, 10, 1.7), (2, 6, 12, 2.5), (3, 9, 14, 3.4), (4, 12, 16, 4.2), (5, 15, 18, 5.0),
         (6, 18, 20, 5.5), (7, 21, 22, 6.0), (8, 24, 24, 6.5), (9, 27, 26, 7.0), (10, 30, 28, 7.5)]
MOD_BRUCE = [(0, 3, 0, 1.7), (0, 6, 5, 1.7), (1, 9, 10, 1.7), (2, 12, 12, 2.5), (3, 15, 14, 3.4),
             (4, 18, 16, 4.2), (5, 21, 18, 5.0), (6, 24, 20, 5.5), (7, 27, 22, 6.0)]
GERKIN = [(0, 3, 0, 3.5), (1, 4, 0, 4.5), (2, 5, 2, 4.5), (3, 6, 2, 5.0), (4, 7, 4, 5.0), (5, 8, 4, 5.5),
          (6, 9, 6, 5.5), (7, 10, 6, 6.0), (8, 11, 8, 6.0), (9, 12, 8, 6.5), (10, 13, 10, 6.5),
          (11, 14, 10, 7.0), (12, 15, 12, 7.0), (13, 16, 12, 7.5), (14, 17, 14, 7.5)]

# equipment, start, increment, stage minutes, rest seconds, stages, warm-up watts and minutes
WATT = [(2, 50, 50, 3, 60, 5, -1, -1), (2, 25, 25, 3, 60, 5, -1, -1), (2, 50, 50, 2, 30, 5, -1, -1),
        (2, 25, 25, 2, 30, 5, -1, -1), (1, 25, 25, 1, 0, 20, -1, -1), (1, 100, 20, 3, 0, 17, 80, 2),
        (1, 110, 20, 4, 0, 20, 100, 2), (1, 120, 20, 3, 0, 20, 100, 2), (1, 125, 25, 3, 0, 20, 100, 2),
        (1, 150, 25, 3, 0, 20, 130, 2), (1, 100, 5, 0.25, 0, 60, 80, 2), (1, 140, 5, 0.25, 0, 60, 100, 2),
        (1, 150, 5, 0.25, 0, 60, 130, 2), (1, 120, 5, 0.15, 0, 80, 100, 2), (1, 150, 5, 0.15, 0, 80, 130, 2)]
PATTERNS = ["Treadmill %g-%d-%d", "Bike %g-%d-%d", "Rowing %g-%d-%d", "Misc %g-%d-%d", "Bike %g-%d-%d"]


def stage_line(number, elapsed, p1, p2):
    f = np.float32
    return "%d^%.2f^%.2f^%.2f" % (number, float(f(elapsed)), float(f(p1)), float(f(p2)))


def watt_protocol(equipment, start, increment, minutes, rest, stages, warm_watts, warm_minutes):
    minutes32 = np.float32(minutes)
    third = start if equipment in (1, 4) else rest
    name = PATTERNS[equipment] % (float(minutes32), increment, third)
    lines = []
    number, elapsed = -1, np.float32(0)
    if warm_watts > 0 and warm_minutes > 0:
        number, elapsed = 0, np.float32(warm_minutes)
        lines.append(stage_line(number, elapsed, warm_watts, -1))
    work = start + increment
    for _ in range(max(stages, 0)):
        number += 1
        elapsed = np.float32(elapsed + minutes32)
        lines.append(stage_line(number, elapsed, work, -1))
        if rest >= 60:
            number += 1
            elapsed = np.float32(elapsed + np.float32(rest // 60))
            lines.append(stage_line(number, elapsed, 0, -1))
        work += increment
    return name, equipment, lines


def expected_builtins():
    protocols = [("RMR", 3, [stage_line(0, 15, 0, 3.5)])]
    for name, table in (("Bruce", BRUCE), ("Mod. Bruce", MOD_BRUCE), ("Gerkin", GERKIN)):
        protocols.append((name, 0, [stage_line(*row) for row in table]))
    protocols += [watt_protocol(*row) for row in WATT]
    return protocols


def read_builtins(path):
    protocols = []
    with open(path, encoding="utf-8") as f:
        for line in f.read().splitlines():
            if "|" in line:
                name, kind, equipment = line.split("|")
                protocols.append([name, int(kind), int(equipment), []])
            else:
                protocols[-1][3].append(line)
    return protocols


class TableChecker(html.parser.HTMLParser):
    """Checks that every element opened is closed in order (img and br stand alone)."""
    VOID = {"img", "br"}

    def __init__(self):
        super().__init__()
        self.stack, self.errors, self.rows, self.images = [], [], 0, []

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.rows += 1
        if tag == "img":
            self.images.append(dict(attrs))
        if tag not in self.VOID:
            self.stack.append(tag)

    def handle_endtag(self, tag):
        if not self.stack or self.stack[-1] != tag:
            self.errors.append("</%s> closes %r" % (tag, self.stack[-1:]))
        else:
            self.stack.pop()


def main():
    build = sys.argv[1]
    probe = zipcheck.probe(build, "metabolic_probe")
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        written = subprocess.run([probe, "write", folder], capture_output=True, text=True, check=True)
        path = written.stdout.split("\n")[0]
        with zipfile.ZipFile(path) as archive:
            if archive.testzip() is not None:
                failures.append("%s: damaged entry" % path)
            protocols = archive.read("metabolic_protocol.txt").decode("utf-8")
            graph = archive.read("met_graphdata.txt").decode("utf-8")
        zipcheck.unzip_test(path, failures)
        if protocols != PROTOCOL_ENTRY:
            failures.append("metabolic_protocol.txt:\n%s" % protocols)
        if graph != GRAPH_ENTRY:
            failures.append("met_graphdata.txt:\n%s" % graph)
        expected_read = "result 0\n" + PROTOCOL_ENTRY.replace("End_of_Protocols_Created\n", "") + GRAPH_ENTRY
        for locale in ("C", "de_DE.UTF-8"):
            env = dict(os.environ, LC_ALL=locale)
            read = subprocess.run([probe, "read", path, os.path.join(folder, "read-" + locale)], capture_output=True,
                                  check=True, env=env).stdout.decode("utf-8")
            if read != expected_read:
                failures.append("the file opened again under %s gives:\n%s" % (locale, read))

        got = read_builtins(os.path.join(folder, "builtins.txt"))
        expected = expected_builtins()
        if len(got) != 19:
            failures.append("%d built-in protocols" % len(got))
        for (name, equipment, lines), (got_name, kind, got_equipment, got_lines) in zip(expected, got):
            if (name, equipment, lines) != (got_name, got_equipment, got_lines) or kind != 1:
                failures.append("built-in %s: got %s, equipment %d, type %d, %d stages (expected %d): %s" % (
                    name, got_name, got_equipment, kind, len(got_lines), len(lines),
                    [(a, b) for a, b in zip(lines, got_lines) if a != b][:3]))

        checker = TableChecker()
        with open(os.path.join(folder, "sections.html"), encoding="utf-8") as f:
            page = f.read()
        checker.feed(page)
        checker.close()
        failures += checker.errors
        if checker.stack != []:
            failures.append("left open: %r" % checker.stack)
        # Five sections of two to five rows and the normative rows with 2 x 7 table rows.
        if checker.rows < 5 * 2 + 7 + 14:
            failures.append("only %d rows" % checker.rows)
        sources = [img.get("src") for img in checker.images]
        if sources != ["images/a.jpg", "images/b.jpg"]:
            failures.append("image sources %r" % sources)
        if "Results &lt;&amp; &quot;more&quot;&gt;" not in page:
            failures.append("the section name is not escaped")
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
