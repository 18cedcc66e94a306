"""The check of the engine's layering (cmake/check_layering.py) run on small engine trees: a
ground floor (core) and three libraries in order (low, mid, high, each using the one below).
An include against the order fails and is named by file and line, by bare name or by a
relative path; what a library reaches through the libraries it uses passes; a folder without a
row, a row that uses a library above it and an exception that nothing needs any more fail; an
exception that an include needs passes, and a row whose folder does not exist is skipped.

usage: test_layering_check.py <build folder>"""
import os
import subprocess
import sys
import tempfile

import check_reports

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake", "check_layering.py")

ROWS = '  "low:"\n  "mid: low"\n  "high: mid"\n'
TREE = {
    "core/Core.h": "#pragma once\n",
    "low/Low.h": '#pragma once\n#include "Core.h"\n',
    "mid/Mid.h": '#pragma once\n#include "Low.h"\n',
    "high/High.h": '#pragma once\n#include "Mid.h"\n',
    "high/High.cpp": '#include "High.h"\n#include "Low.h"\n#include "../core/Core.h"\n#include <vector>\n',
}
CASES = [
    # name, rows, exceptions, files added to the tree, the failures the check must report
    ("the tree as it is", ROWS, "", {}, []),
    ("the ground floor includes from above", ROWS, "", {"core/Up.cpp": '#include "Mid.h"\n'},
     ["core/Up.cpp:1 includes Mid.h (mid), above the ground floor"]),
    ("a bare name against the order", ROWS, "", {"low/Bad.cpp": '#include "Low.h"\n#include "High.h"\n'},
     ["low/Bad.cpp:2 includes High.h (high), which low does not reach"]),
    ("a relative path against the order", ROWS, "", {"mid/sub/Rel.cpp": '#include "../../high/High.h"\n'},
     ["mid/sub/Rel.cpp:1 includes ../../high/High.h (high), which mid does not reach"]),
    ("a folder without a row", ROWS, "", {"extra/Extra.h": "#pragma once\n"},
     ["base/extra is on neither the ground floor nor the list"]),
    ("a row that uses a library above it", '  "low: mid"\n  "mid: low"\n  "high: mid"\n', "", {},
     ["the row of base/low uses mid, which is not below it"]),
    ("an exception that an include needs", ROWS, '  "low: high"\n', {"low/Up.cpp": '#include "High.h"\n'}, []),
    ("an exception that nothing needs", ROWS, '  "low: high"\n', {},
     ["the exception of low for high is no longer needed"]),
    ("a row whose folder is still to come", ROWS + '  "later: high"\n', "", {}, []),
]


def write_tree(engine, rows, exceptions, extra):
    with open(os.path.join(engine, "CMakeLists.txt"), "w") as f:
        f.write("set(ZVO_ENGINE_LAYERS\n  # a comment\n%s)\nset(ZVO_ENGINE_LAYER_EXCEPTIONS\n%s)\n" %
                (rows, exceptions))
    for path, text in list(TREE.items()) + list(extra.items()):
        full = os.path.join(engine, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)


def run_check(engine):
    done = subprocess.run([sys.executable, CHECK, engine, "core"], capture_output=True, text=True)
    return done.returncode, done.stdout


def main():
    failures = []
    for name, rows, exceptions, extra, expected in CASES:
        with tempfile.TemporaryDirectory() as engine:
            write_tree(engine, rows, exceptions, extra)
            code, output = run_check(engine)
        failures += check_reports.compare(name, code, output, expected)
    with tempfile.TemporaryDirectory() as engine:
        open(os.path.join(engine, "CMakeLists.txt"), "w").write("set(ZVO_ENGINE_LAYERS\n)\n")
        code, output = run_check(engine)
        failures += check_reports.empty_tree_fails(code, output)
    return check_reports.finish(failures)


if __name__ == "__main__":
    sys.exit(main())
