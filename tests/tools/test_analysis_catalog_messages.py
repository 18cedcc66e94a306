"""Outside check of the spike, lymphatic-contraction, action-potential, dose-response and
respiratory catalogs as translators get them: xgettext extracts an entry from every line of
their text tables except respiratory short label 0 ("#") and spike unit 0 (empty), which are
stored as they stand; and each table has its module's number of entries."""
import os
import re
import shutil
import subprocess
import sys

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "base", "online",
                      "CZvoOnlineCalcDataLabels.cpp")

# Table name -> (entries, indices stored without the lookup).
TABLES = {
    "Online_NEURO_Long_Labels": (12, []),
    "Online_NEURO_Units": (12, [0]),
    "Online_LC_Long_Labels": (13, []),
    "Online_LC_Units": (13, []),
    "Online_AP_Long_Labels": (16, []),
    "Online_AP_Short_Labels": (16, []),
    "Online_AP_Units": (16, []),
    "Online_DR_Long_Labels": (7, []),
    "Online_DR_Short_Labels": (7, []),
    "Online_RESP_Long_Labels": (14, []),
    "Online_RESP_Short_Labels": (14, [0]),
    "Online_RESP_Units": (14, []),
}


def entry_lines(lines, name):
    """Line numbers (from 1) of the entries of one table's definition."""
    start = None
    for i, line in enumerate(lines):
        if re.match(r"const std::vector<wxString> CZvoOnlineCalcData::%s = \{" % name, line):
            start = i
            break
    if start is None:
        return None
    found = []
    for i in range(start + 1, len(lines)):
        text = lines[i].strip()
        if text == "};":
            return found
        if text and not text.startswith("//"):
            found.append(i + 1)
    return None


def referenced_lines(xgettext, source=SOURCE):
    env = dict(os.environ, LC_ALL="C.UTF-8")
    po = subprocess.run([xgettext, "--keyword=_", "--language=C++", "--from-code=UTF-8", "--omit-header",
                         "--no-wrap", "-o", "-", source], capture_output=True, text=True, check=True, env=env).stdout
    refs = set()
    for line in po.split("\n"):
        if line.startswith("#:"):
            refs.update(int(r.rsplit(":", 1)[1]) for r in line[2:].split())
    return refs


def check(source, tables):
    """Exits with 1 after listing every table entry of source that does not go through the
    catalog as tables say (name -> (entries, indices stored without the lookup))."""
    failures = []
    xgettext = shutil.which("xgettext")
    if xgettext is None:
        print("FAIL xgettext is not installed (tools/install-deps.sh installs gettext)")
        sys.exit(1)
    with open(source, encoding="utf-8") as text:
        lines = text.read().split("\n")
    refs = referenced_lines(xgettext, source)
    for name, (count, fixed) in tables.items():
        at = entry_lines(lines, name)
        if at is None:
            failures.append("%s: no definition found" % name)
            continue
        if len(at) != count:
            failures.append("%s: %d entries, expected %d" % (name, len(at), count))
            continue
        for index, line in enumerate(at):
            through = line in refs
            if index in fixed and through:
                failures.append("%s[%d] (line %d) goes through the catalog" % (name, index, line))
            elif index not in fixed and not through:
                failures.append("%s[%d] (line %d) does not go through the catalog" % (name, index, line))
    for failure in failures:
        print("FAIL", failure)
    sys.exit(1 if failures else 0)


def main():
    check(SOURCE, TABLES)


if __name__ == "__main__":
    main()
