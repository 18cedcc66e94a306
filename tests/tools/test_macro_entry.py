"""Outside checks of the macros: python3's zipfile takes "macro.txt" out of a data file the
program writes, splits its bytes at 0x1D and 0x1C and finds every field; a macro entry that
python3 writes (its own number forms, CR LF line ends) is read back by the program field by
field; html.parser reads the fifteen help texts of the macro editor."""
import html.parser
import os
import subprocess
import sys
import tempfile
import zipfile

import zipcheck

GS = b"\x1d"
LF_MARK = b"\x1c"

# The probe's macros as lines of fields (bytes), 0x1C kept inside the fields.
EXPECTED_ENTRY = [
    [b"BEGIN_ALL_MACRO_SETTINGS:\t1\t3"],
    [b"BEGIN_MACRO_VECTOR_SETTINGS:", b"Trial"],
    [b"BEGIN_MACRO_OBJECT_SETTINGS:", b"1", b"1", b"Start"],
    [b"MACRO_OBJECT_INT_PARAM:", b"0", b"0"],
    [b"MACRO_OBJECT_FLOAT_PARAM:", b"1.5000000000000000", b"1.0000000000000000"],
    [b"MACRO_OBJECT_STRING_PARAM:"],
    [b"END_MACRO_OBJECT_SETTINGS:"],
    [b"END_MACRO_VECTOR_SETTINGS:"],
    [b"BEGIN_MACRO_VECTOR_SETTINGS:", "Line one\x1cline two \u00e4".encode()],
    [b"BEGIN_MACRO_OBJECT_SETTINGS:", b"10", b"-2", b"a b\x1cc"],
    [b"MACRO_OBJECT_INT_PARAM:", b"0", b"1"],
    [b"MACRO_OBJECT_FLOAT_PARAM:"],
    [b"MACRO_OBJECT_STRING_PARAM:", b"Hello\x1cWorld\x1cand\x1cmore"],
    [b"END_MACRO_OBJECT_SETTINGS:"],
    [b"BEGIN_MACRO_OBJECT_SETTINGS:", b"4", b"0", b""],
    [b"MACRO_OBJECT_INT_PARAM:", b"0", b"3", b"24", b"45"],
    [b"MACRO_OBJECT_FLOAT_PARAM:"],
    [b"MACRO_OBJECT_STRING_PARAM:", b"Hi", b"red", b""],
    [b"END_MACRO_OBJECT_SETTINGS:"],
    [b"BEGIN_MACRO_OBJECT_SETTINGS:", b"2", b"0", b""],
    [b"MACRO_OBJECT_INT_PARAM:", b"1", b"3", b"1"],
    [b"MACRO_OBJECT_FLOAT_PARAM:", b"0.1000000014901161"],
    [b"MACRO_OBJECT_STRING_PARAM:"],
    [b"END_MACRO_OBJECT_SETTINGS:"],
    [b"END_MACRO_VECTOR_SETTINGS:"],
    [b"BEGIN_MACRO_VECTOR_SETTINGS:", b""],
    [b"END_MACRO_VECTOR_SETTINGS:"],
    [b"END_ALL_MACRO_SETTINGS:"],
]

# The probe's own macros as it reads them back.
OWN_READ = [
    "macro|Trial",
    "op|1|1|Start|i:0,0,|f:1.5,1,|s:",
    "macro|Line one\\nline two \u00e4",
    "op|10|-2|a b\\nc|i:0,1,|f:|s:Hello\\nWorld\\nand\\nmore,",
    "op|4|0||i:0,3,24,45,|f:|s:Hi,red,,",
    "op|2|0||i:1,3,1,|f:0.100000001,|s:",
    "macro|",
]

# A macro entry as another program might write it: CR LF line ends, blanks in the head
# line, short numbers, an empty last string, an old wait with its durations as texts.
PYTHON_ENTRY = b"\r\n".join([
    b"BEGIN_ALL_MACRO_SETTINGS: 1 2",
    b"BEGIN_MACRO_VECTOR_SETTINGS:" + GS + "Gr\u00fc\u00dfe".encode(),
    b"BEGIN_MACRO_OBJECT_SETTINGS:" + GS + b"10" + GS + b"1" + GS + b"two" + LF_MARK + b"lines",
    b"MACRO_OBJECT_INT_PARAM:" + GS + b"1" + GS + b"0",
    b"MACRO_OBJECT_FLOAT_PARAM:",
    b"MACRO_OBJECT_STRING_PARAM:" + GS + b"<b>x</b>" + LF_MARK + b"y" + GS,
    b"END_MACRO_OBJECT_SETTINGS:",
    b"BEGIN_MACRO_OBJECT_SETTINGS:" + GS + b"1" + GS + b"0",
    b"MACRO_OBJECT_INT_PARAM:" + GS + b"1" + GS + b"0",
    b"MACRO_OBJECT_FLOAT_PARAM:",
    b"MACRO_OBJECT_STRING_PARAM:" + GS + b"00:00:02" + GS + b"5 s",
    b"END_MACRO_OBJECT_SETTINGS:",
    b"BEGIN_MACRO_OBJECT_SETTINGS:" + GS + b"2" + GS + b"0",
    b"MACRO_OBJECT_INT_PARAM:" + GS + b"-3" + GS + b"12",
    b"MACRO_OBJECT_FLOAT_PARAM:" + GS + b"2.5" + GS + b"1e-3" + GS + b"-0.25",
    b"MACRO_OBJECT_STRING_PARAM:",
    b"END_MACRO_OBJECT_SETTINGS:",
    b"END_MACRO_VECTOR_SETTINGS:",
    b"BEGIN_MACRO_VECTOR_SETTINGS:" + GS + b"Second",
    b"END_MACRO_VECTOR_SETTINGS:",
    b"END_ALL_MACRO_SETTINGS:",
    b"",
])

PYTHON_READ = [
    "macro|Gr\u00fc\u00dfe",
    "op|10|1|two\\nlines|i:1,0,|f:|s:<b>x</b>\\ny,,",
    "op|1|0||i:1,0,|f:2,5,|s:00:00:02,5 s,",
    "op|2|0||i:-3,12,|f:2.5,0.00100000005,-0.25,|s:",
    "macro|Second",
]

# What the help texts open with, after the html and body tags.
HELP_OPENINGS = {
    0: "Start Recording: Start recording data using the current settings.",
    1: "The wait command is used to pause the execution of the macro for a certain amount of time.",
    2: "Choose the stimulator. Then choose the stimulator parameter you want to change.",
    3: "The digital outputs can be turned on and off using macros.",
    4: "This is used as part of the experiment set-up to display a text to the user.",
    5: "Plurimond can be programmed to display a window with a solid color.",
    6: "Plurimond can display images and other media.",
    7: "Spreadsheet can be used to automate selection of images , videos, text, colors etc.",
    8: "Macro commands can be repeated using a loop.",
    9: "There are 4 parameters that can be used by the Macros.\u00a0",
    10: "Display a Text or HTML message.\u00a0",
    11: "Conditional Macros:",
    12: "Launch Application:",
    13: "Simulate Keyboard Input:",
    14: "Create a new macro by clicking on the New button.",
}


def check_entry(path, failures):
    with zipfile.ZipFile(path) as archive:
        data = archive.read("macro.txt")
    if not data.endswith(b"\n") or b"\r" in data:
        failures.append("%s: macro.txt does not end its lines with line feeds alone" % path)
    lines = [line.split(GS) for line in data[:-1].split(b"\n")]
    if lines != EXPECTED_ENTRY:
        first = next((i for i, (a, b) in enumerate(zip(lines, EXPECTED_ENTRY)) if a != b), min(len(lines),
                                                                                            len(EXPECTED_ENTRY)))
        failures.append("%s: macro.txt line %d is %r, expected %r" % (
            path, first, lines[first] if first < len(lines) else None,
            EXPECTED_ENTRY[first] if first < len(EXPECTED_ENTRY) else None))
    # The texts with line ends come back as lines when split at 0x1C.
    message = lines[12][1].split(LF_MARK)
    if message != [b"Hello", b"World", b"and", b"more"]:
        failures.append("%s: message lines %r" % (path, message))
    return data


def replaced(source, target, entry):
    """The archive source with its macro entry replaced by entry, written as target."""
    with zipfile.ZipFile(source) as archive:
        entries = [(info.filename, archive.read(info)) for info in archive.infolist()]
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as out:
        for name, data in entries:
            out.writestr(name, entry if name == "macro.txt" else data)


class HelpParser(html.parser.HTMLParser):
    """Collects the tags and the text of one help page; fails on what a help page must not hold."""
    ALLOWED = {"html", "body", "br", "b", "ul", "li"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open = []
        self.problems = []
        self.text = ""
        self.first_tags = []

    def handle_starttag(self, tag, attrs):
        if len(self.first_tags) < 2:
            self.first_tags.append(tag)
        if tag not in self.ALLOWED:
            self.problems.append("tag %s" % tag)
        if attrs:
            self.problems.append("attributes on %s" % tag)
        if tag != "br":
            self.open.append(tag)

    def handle_endtag(self, tag):
        if not self.open or self.open[-1] != tag:
            self.problems.append("closing %s with %s open" % (tag, self.open))
        else:
            self.open.pop()

    def handle_data(self, data):
        if self.open and self.open[-1] in ("html", "ul") and data.strip():
            self.problems.append("text %r outside body or list item" % data)
        self.text += data


def check_help(paths, failures):
    if len(paths) != 15:
        failures.append("%d help texts" % len(paths))
    for k, path in enumerate(paths):
        with open(path, "rb") as handle:
            raw = handle.read().decode("utf-8")
        parser = HelpParser()
        parser.feed(raw)
        parser.close()
        if not raw.startswith("<html><body>") or not raw.endswith("</body></html>"):
            failures.append("help %d: not framed by the html and body tags" % k)
        if parser.open:
            failures.append("help %d: left open %s" % (k, parser.open))
        for problem in parser.problems:
            failures.append("help %d: %s" % (k, problem))
        if "&" in raw.replace("&nbsp;", ""):
            failures.append("help %d: an entity other than the non-breaking space" % k)
        if not parser.text.startswith(HELP_OPENINGS[k]):
            failures.append("help %d opens %r" % (k, parser.text[:80]))


def read(probe, path, folder, expected, failures):
    lines = subprocess.run([probe, "read", path, folder], capture_output=True, check=True).stdout.decode(
        "utf-8").rstrip("\n").split("\n")
    if lines[0] != "result 0" or lines[1:] != expected:
        failures.append("%s: read %s, expected %s" % (path, lines, ["result 0"] + expected))


def main():
    build = sys.argv[1]
    probe = zipcheck.probe(build, "macro_probe")
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        written = subprocess.run([probe, "write", folder], capture_output=True, check=True)
        paths = written.stdout.decode("utf-8").rstrip("\n").split("\n")
        data = paths[0]
        check_entry(data, failures)
        check_help(paths[1:], failures)
        read(probe, data, os.path.join(folder, "own"), OWN_READ, failures)

        other = os.path.join(folder, "python.zvodata")
        replaced(data, other, PYTHON_ENTRY)
        read(probe, other, os.path.join(folder, "other"), PYTHON_READ, failures)
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
