"""The layering of the engine: no file of its ground floor (base/core, base/algo, base/record,
base/hw, base/usb: the folders every other one builds on) includes a header from a folder above
it. The build already keeps the ground floor's library from seeing those headers by name; this
check also names an include that reaches them by a path, and says which file and line.

usage: check_layering.py <engine folder> <ground floor folder>..."""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def headers_below(folder):
    """Every header below the folder, by its file name."""
    found = {}
    for parent, _, names in os.walk(folder):
        for name in names:
            if name.endswith(".h"):
                found.setdefault(name, []).append(os.path.join(parent, name))
    return found


def main():
    engine = os.path.abspath(sys.argv[1])
    ground = [os.path.join(engine, folder) for folder in sys.argv[2:]]
    everywhere = headers_below(engine)
    own = {}
    for folder in ground:
        for name, paths in headers_below(folder).items():
            own.setdefault(name, []).extend(paths)

    def on_ground(path):
        return any(os.path.commonpath([path, folder]) == folder for folder in ground)

    failures = []
    checked = 0
    for folder in ground:
        for parent, _, names in os.walk(folder):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp", ".c")):
                    continue
                path = os.path.join(parent, name)
                checked += 1
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        included = match.group(1)
                        beside = os.path.normpath(os.path.join(parent, included))
                        if os.path.exists(beside):
                            above = not on_ground(beside)
                            where = beside
                        else:
                            base_name = os.path.basename(included)
                            above = base_name not in own and base_name in everywhere
                            where = everywhere.get(base_name, [""])[0]
                        if above:
                            failures.append("%s:%d includes %s (%s), above the ground floor" %
                                            (os.path.relpath(path, engine), number, included,
                                             os.path.relpath(os.path.dirname(where), engine)))
    for failure in failures:
        print("FAIL", failure)
    if not checked:
        failures.append("no file in the ground floor")
        print("FAIL no file in the ground floor:", " ".join(ground))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
