"""Outside check of the pressure-volume loop catalog's texts as translators get them:
xgettext extracts every long label, short label and unit that goes through the message
catalog, and neither short label 0 (" # ") nor unit 22 (the efficiency's "%"), which are
stored as they stand."""
import ast
import os
import re
import shutil
import subprocess
import sys

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "base", "online",
                      "CZvoOnlineCalcDataLabels.cpp")

LONG_LABELS = [
    "Beat #(#)", "Time(sec)", "Heart Rate (HR)", "End Systolic Pressure (ESP)", "End Diastolic Pressure (EDP)",
    "Max Pressure (Pmax)", "Min Pressure (Pmin)", "Max dP/dt (dPmax)", "MIn dP/dt (dPmin)", "Max Volume (Vmax)",
    "Min Volume (Vmin)", "End Systolic Volume (ESV)", "End Diastolic Volume (EDV)", "Stroke Volume (SV)",
    "Cardiac Output (CO)", "Ejection Fraction (EF)", "Stroke Work (SW)", "Max Power (maxPwr)",
    "Preload Adjusted Max Power (plPwr)", "Arterial Elastance (EA)", "Pressure Volume Area (PVA)",
    "Potential Energy (PE)", "Efficiency (Eff)", "Tau Weiss", "Tau Logistic", "Tau Glantz", "Tau Mirsky",
    "P@dP/dt max", "P@dV/dt max", "P@dP/dt min", "P@dV/dt min",
]
SHORT_LABELS = [" HR  ", " ESP ", " EDP ", "Pmax ", "Pmin ", "dPmax", "dPmin", "Vmax ", "Vmin ", " ESV ", " EDV ",
                " SV  ", " CO  ", " EF  ", " SW  ", "maxPwr", "plPwr", "  EA   ", "  PVA  ", "  PE   ", "  Eff  ",
                "Time"]
UNITS = ["#", "sec", "bpm", "mmHg", "mmHg/sec", "uL", "ul/min", "%", "mJoules", "mWatt", "mWatt/(uL*uL)",
         "mmHg/uL", "msec"]


def messages(po):
    """msgid -> list of source line numbers."""
    found = {}
    refs = []
    for line in po.split("\n"):
        if line.startswith("#:"):
            refs += [int(r.rsplit(":", 1)[1]) for r in line[2:].split()]
        elif line.startswith("msgid "):
            found[ast.literal_eval(line[6:])] = refs
            refs = []
    return found


def main():
    failures = []
    xgettext = shutil.which("xgettext")
    if xgettext is None:
        print("FAIL xgettext is not installed (tools/install-deps.sh installs gettext)")
        sys.exit(1)
    po = subprocess.run([xgettext, "--keyword=_", "--language=C++", "--from-code=UTF-8", "--omit-header",
                         "--no-wrap", "-o", "-", SOURCE], capture_output=True, text=True, check=True).stdout
    found = messages(po)
    for text in LONG_LABELS + SHORT_LABELS + UNITS:
        if text not in found:
            failures.append("%r is not in the catalog" % text)
    if " # " in found:
        failures.append("short label 0 goes through the catalog")
    with open(SOURCE, encoding="utf-8") as source:
        percent_lines = [i + 1 for i, line in enumerate(source) if re.search(r'"%"', line)]
    if len(percent_lines) != 2:
        failures.append("two units \"%%\" expected in the source, found them on lines %r" % percent_lines)
    elif found.get("%") != percent_lines[:1]:
        failures.append("\"%%\" extracted from lines %r; only unit 15 (line %d) goes through the catalog"
                        % (found.get("%"), percent_lines[0]))
    for failure in failures:
        print("FAIL", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
