"""The build keeps each library of the engine to the order of base/CMakeLists.txt: for every
library, a header of a library that it does not reach is not found when a source of that
library includes it, compiled exactly as the build compiles the library's sources (the
commands of compile_commands.json, syntax only). A library whose include path lists every
folder again would pass the build and fail here.

usage: test_layer_include_paths.py <build folder>"""
import json
import os
import shlex
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "cmake"))
import check_layering  # noqa: E402

GROUND = ["core", "algo", "record", "hw", "usb"]


def library_command(commands, library):
    """The compile command of a source of the library, without its output and source."""
    for entry in commands:
        words = shlex.split(entry["command"])
        if not any("/%s.dir/" % library in w for w in words):
            continue
        kept = []
        skip = False
        for word in words:
            if skip:
                skip = False
            elif word in ("-o", "-c", "-MF", "-MT", "-MQ"):
                skip = True
            elif word not in ("-MD", "-MMD"):
                kept.append(word)
        return kept, entry["directory"]
    return None, None


def unreached_header(layers, everywhere, folder):
    """A header, by file name, of the lowest library above the folder that it does not reach,
    found in no other folder; None when it reaches every library above it. The libraries that
    an exception lets a library below reach may be on its path too, while the exception lasts."""
    allowed = set(layers.allowed(folder))
    for reached in list(allowed):
        allowed |= set(layers.exceptions.get(reached, []))
    for above in layers.order[layers.order.index(folder) + 1:]:
        if above in allowed:
            continue
        for name, paths in sorted(everywhere.items()):
            folders = {check_layering.folder_of(layers.engine, p) for p in paths}
            if folders == {above}:
                return name, above
    return None, None


def main():
    build = os.path.abspath(sys.argv[1])
    listed = os.path.join(build, "compile_commands.json")
    if not os.path.exists(listed):
        print("no compile_commands.json in", build)
        return 77
    commands = json.load(open(listed))
    engine = os.path.join(ROOT, "base")
    layers = check_layering.Layers(engine, GROUND)
    everywhere = check_layering.headers_below(engine)
    failures = []
    tried = 0
    with tempfile.TemporaryDirectory() as folder:
        probe = os.path.join(folder, "probe.cpp")
        for library in layers.order:
            if library == "chart":
                continue
            header, above = unreached_header(layers, everywhere, library)
            command, directory = library_command(commands, "zvobase_" + library)
            if not header or not command:
                continue
            with open(probe, "w") as f:
                f.write('#include "%s"\n' % header)
            done = subprocess.run(command + ["-fsyntax-only", probe], cwd=directory, capture_output=True, text=True)
            tried += 1
            if done.returncode == 0 or header not in done.stderr:
                failures.append("zvobase_%s compiles an include of %s (%s), which it does not reach:\n%s" %
                                (library, header, above, done.stderr[-2000:]))
    if not tried:
        failures.append("no library of the engine in %s" % listed)
    print("%d libraries tried" % tried)
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
