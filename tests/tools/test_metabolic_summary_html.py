"""The metabolic results summary (tests/tools/metabolic_summary_probe) read by python3's
html.parser: for plain and hostile subject texts (markup, ampersands, quotes, non-ASCII) each
fragment's elements open and close in order, the name, protocol and sex come back as the exact
text typed (escaped, never markup), and the volume factor stays finite and positive for any
entered pressure (47 mmHg or less counts as sea level)."""
import math
import subprocess
import sys
from html.parser import HTMLParser

from zvoprobe import Checks, probe_path

VOID = {"br"}


class Fragment(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []
        self.tags = set()
        self.errors = []
        self.cells = []
        self.text = ""
        self.in_cell = False

    def handle_starttag(self, tag, attrs):
        self.tags.add(tag)
        if tag in VOID:
            return
        self.stack.append(tag)
        if tag == "td":
            self.in_cell = True
            self.cells.append("")

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if not self.stack or self.stack[-1] != tag:
            self.errors.append("</%s> closes %r" % (tag, self.stack[-1:] or None))
            return
        self.stack.pop()
        if tag == "td":
            self.in_cell = False

    def handle_data(self, data):
        self.text += data
        if self.in_cell:
            self.cells[-1] += data


def run(build, name, protocol, sex, mode, pressure):
    out = subprocess.run([probe_path(build, "metabolic_summary_probe"), name, protocol, sex, str(mode), repr(pressure)],
                         capture_output=True, check=True).stdout.decode("utf-8")
    parts = out.split("----\n")
    factor = float(parts[3].split()[1])
    return parts[:3], factor


def main():
    build = sys.argv[1]
    checks = Checks()
    cases = [("Ann Lee", "Ramp", "Female"),
             ("<b>Smith</b> & \"Jones\"", "Bruce's <script>alert(1)</script>", "M<F"),
             ("Zoë O'Brien &amp;", "10 W/min > 5", "Male"),
             ("", "", "")]
    for mode in (1, 0):
        for name, protocol, sex in cases:
            what = "mode %d, %r" % (mode, name)
            fragments, _ = run(build, name, protocol, sex, mode, 745.0)
            parsed = []
            for label, html in zip(("heading", "patient", "test"), fragments):
                f = Fragment()
                f.feed(html)
                f.close()
                checks.true("%s: %s balanced %r" % (what, label, f.errors + f.stack), not f.errors and not f.stack)
                parsed.append(f)
            patient = parsed[1]
            checks.true("%s: name cell %r" % (what, patient.cells[1:2]), patient.cells[1:2] == [name])
            checks.true("%s: sex cell %r" % (what, patient.cells[5:6]), patient.cells[5:6] == [sex])
            tags = set().union(*(f.tags for f in parsed))
            checks.true("%s: only the summary's own elements %r" % (what, sorted(tags)),
                        tags <= {"div", "h1", "h3", "small", "table", "tr", "td", "br"})
            checks.true("%s: protocol text" % what, parsed[2].text.startswith("Protocol:\t" + protocol + "\n"))
    for pressure in (760.0, 745.0, 401.0, 400.0, 47.0, 46.9, 0.0, -100.0):
        _, factor = run(build, "A", "B", "Male", 1, pressure)
        used = pressure if pressure > 400 else 760.0
        checks.true("pressure %r: factor %r" % (pressure, factor),
                    math.isfinite(factor) and factor > 1 and abs(factor - used / (used - 47)) < 1e-12)
    checks.finish()


if __name__ == "__main__":
    main()
