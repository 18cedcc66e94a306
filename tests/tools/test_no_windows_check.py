"""The check that the engine opens no window (cmake/check_no_windows.py) run on small engine
trees: a header of the toolkit's windows or a window type outside the chart folder fails and
is named by file and line; the toolkit's base headers, the listed exceptions, window types in
comments and texts, and anything inside the chart folder pass.

usage: test_no_windows_check.py <build folder>"""
import os
import subprocess
import sys
import tempfile

import check_reports

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake", "check_no_windows.py")

BASE_ONLY = ("#include <wx/string.h>\n#include <wx/zipstrm.h>\n#include <wx/xml/xml.h>\n"
             "#include <wx/geometry.h>\n// wxWindow* in a comment\n/* a wxStaticText\n   too */\n"
             "const char* text = \"wxDC\";\nint wxWindowsCount = 0;\n")
CASES = [
    # name, file below the engine, its text, the lines the check must report (none: it passes)
    ("base headers, comments and texts", "data/CBlock.h", BASE_ONLY, []),
    ("a window header", "data/CBlock.h", "#include <wx/string.h>\n#include <wx/stattext.h>\n",
     ["data/CBlock.h:2 includes <wx/stattext.h>"]),
    ("a drawing header in a source", "core/Draw.cpp", "#include \"Draw.h\"\n#include <wx/dcmemory.h>\n",
     ["core/Draw.cpp:2 includes <wx/dcmemory.h>"]),
    ("a forward-declared window type", "analysis/Pass.h", "#pragma once\nclass wxStaticText;\n",
     ["analysis/Pass.h:2 names wxStaticText"]),
    ("a window pointer parameter", "acq/Module.h", "void Preview(wxWindow* window, bool show);\n",
     ["acq/Module.h:1 names wxWindow"]),
    ("the chart folder", "chart/Axis.h", "#include <wx/panel.h>\nclass Axis : public wxPanel {};\n", []),
]


def run_check(engine):
    done = subprocess.run([sys.executable, CHECK, engine, "chart"], capture_output=True, text=True)
    return done.returncode, done.stdout


def main():
    failures = []
    for name, path, text, expected in CASES:
        with tempfile.TemporaryDirectory() as engine:
            # Every tree holds a file that passes, so that the check has something to read.
            os.makedirs(os.path.join(engine, "core"))
            with open(os.path.join(engine, "core", "Clean.h"), "w") as f:
                f.write("#include <wx/string.h>\n")
            full = os.path.join(engine, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
            code, output = run_check(engine)
        failures += check_reports.compare(name, code, output, expected)
    with tempfile.TemporaryDirectory() as engine:
        code, output = run_check(engine)
        failures += check_reports.empty_tree_fails(code, output)
    return check_reports.finish(failures)


if __name__ == "__main__":
    sys.exit(main())
