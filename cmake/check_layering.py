"""The layering of the engine, as base/CMakeLists.txt declares it: the ground floor (the folders
every other one builds on) and above it one library for each folder, in the ordered list
ZVO_ENGINE_LAYERS, each row naming the libraries it uses; ZVO_ENGINE_LAYER_EXCEPTIONS names the
libraries above it that a row still reaches while code moves.

The build already keeps each library from seeing a header it may not include by name; this
check also names an include that reaches one by a relative path, and says which file and line.
It fails when
- a file of the ground floor includes a header from above it;
- a file of a row includes a header of a folder that the row does not reach: its own, the
  ground floor, the libraries it uses and what they use in turn, and its exceptions;
- a folder of the engine has no row, a row uses a library that is not below it, or a row
  names a folder twice;
- an exception is no longer needed: no include of the row reaches that library.

usage: check_layering.py <engine folder> <ground floor folder>..."""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = (".h", ".cpp", ".c")


def cmake_rows(text, variable):
    """The quoted rows of set(<variable> ...) as (folder, [names]), comments left out."""
    match = re.search(r"set\(%s\b(.*?)\n\)" % re.escape(variable), text, re.S)
    if not match:
        return None
    rows = []
    for line in match.group(1).splitlines():
        line = line.strip()
        if line.startswith("#"):
            continue
        for row in re.findall(r'"([^"]*)"', line):
            words = row.replace(":", " ").split()
            if words:
                rows.append((words[0], words[1:]))
    return rows


def headers_below(folder):
    """Every header below the folder, by its file name."""
    found = {}
    for parent, _, names in os.walk(folder):
        for name in names:
            if name.endswith(".h"):
                found.setdefault(name, []).append(os.path.join(parent, name))
    return found


def folder_of(engine, path):
    """The folder of the engine that a path lies in (its first part below the engine)."""
    return os.path.relpath(path, engine).split(os.sep)[0]


class Layers:
    """The rows of the order, what each reaches, and the faults of the list itself."""

    def __init__(self, engine, ground):
        self.engine = engine
        self.ground = set(ground)
        self.faults = []
        listed = os.path.join(engine, "CMakeLists.txt")
        text = open(listed, encoding="utf-8").read() if os.path.exists(listed) else ""
        rows = cmake_rows(text, "ZVO_ENGINE_LAYERS")
        if rows is None:
            self.faults.append("no list ZVO_ENGINE_LAYERS in %s" % listed)
            rows = []
        exceptions = cmake_rows(text, "ZVO_ENGINE_LAYER_EXCEPTIONS") or []
        present = lambda folder: os.path.isdir(os.path.join(engine, folder))
        self.order = []
        self.uses = {}
        for folder, uses in rows:
            if folder in self.uses or folder in self.ground:
                self.faults.append("base/%s has two rows in ZVO_ENGINE_LAYERS" % folder)
                continue
            for used in uses:
                if used != "ground" and used not in self.uses and present(used):
                    self.faults.append("the row of base/%s uses %s, which is not below it in ZVO_ENGINE_LAYERS" %
                                       (folder, used))
            if present(folder):
                self.order.append(folder)
            self.uses[folder] = [u for u in uses if u != "ground"]
        for entry in sorted(os.listdir(engine)):
            if os.path.isdir(os.path.join(engine, entry)) and entry not in self.ground and entry not in self.uses:
                self.faults.append("base/%s is on neither the ground floor nor the list ZVO_ENGINE_LAYERS" % entry)
        self.exceptions = {}
        for folder, reached in exceptions:
            self.exceptions.setdefault(folder, []).extend(r for r in reached if present(r))
        self.reach = {folder: self.reached(folder) for folder in self.order}

    def closure(self, folder, seen):
        for used in self.uses.get(folder, []):
            if used not in seen:
                seen.add(used)
                self.closure(used, seen)
        return seen

    def reached(self, folder):
        seen = self.closure(folder, {folder} | self.ground)
        for above in self.exceptions.get(folder, []):
            seen |= self.closure(above, {above})
        return seen

    def allowed(self, folder):
        """The folders a file of the folder may include from."""
        if folder in self.ground:
            return self.ground
        return self.reach.get(folder, {folder} | self.ground)


def check(engine, ground):
    layers = Layers(engine, ground)
    everywhere = headers_below(engine)
    failures = list(layers.faults)
    used_exceptions = set()
    checked = 0
    for folder in sorted(layers.ground | set(layers.order)):
        allowed = layers.allowed(folder)
        without = layers.closure(folder, {folder} | layers.ground) if folder not in layers.ground else allowed
        for parent, _, names in sorted(os.walk(os.path.join(engine, folder))):
            for name in sorted(names):
                if not name.endswith(SOURCES):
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
                            targets = [beside]
                        else:
                            targets = everywhere.get(os.path.basename(included), [])
                        if not targets:
                            continue
                        folders = [folder_of(engine, t) for t in targets]
                        if any(f in allowed for f in folders):
                            for f in folders:
                                if f in allowed and f not in without:
                                    used_exceptions.add((folder, f))
                            continue
                        where = folders[0]
                        if folder in layers.ground:
                            why = "above the ground floor"
                        else:
                            why = "which %s does not reach in the order of the engine's libraries" % folder
                        failures.append("%s:%d includes %s (%s), %s" %
                                        (os.path.relpath(path, engine), number, included,
                                         os.path.relpath(os.path.dirname(targets[0]), engine), why))
    for folder, reached in sorted(layers.exceptions.items()):
        if folder not in layers.order:
            continue
        for above in reached:
            hit = any(f == above or f in layers.closure(above, {above}) for (g, f) in used_exceptions if g == folder)
            if not hit:
                failures.append("the exception of %s for %s is no longer needed: delete it from "
                                "ZVO_ENGINE_LAYER_EXCEPTIONS" % (folder, above))
    if not checked:
        failures.append("no file in the engine's folders: %s" % " ".join(sorted(layers.ground)))
    return failures


def main():
    engine = os.path.abspath(sys.argv[1])
    failures = check(engine, sys.argv[2:])
    for failure in failures:
        print("FAIL", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
