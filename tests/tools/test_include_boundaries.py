"""The include boundaries of the tree, read from the files themselves: under app/ only the
application class (app/frame/PlurimondApp.h and .cpp) and the program's entry point
(app/main.cpp, which makes the application object) include PlurimondApp.h, so that every
window takes its document instead of looking the application up; and no file of the engine
(base/ without the chart controls of base/chart/) mentions wxGauge or wxStatusBar, since
the engine reports progress to its progress sink and takes no window pointers."""
import os
import re
import sys

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
APPLICATION_CLASS = {"app/frame/PlurimondApp.h", "app/frame/PlurimondApp.cpp", "app/main.cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)
WINDOW_POINTERS = re.compile(r"\b(wxGauge|wxStatusBar)\b")
SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c")


def files_under(folder, skip=()):
    root = os.path.join(SOURCE, folder)
    for path, dirs, names in os.walk(root):
        relative = os.path.relpath(path, SOURCE).replace(os.sep, "/")
        dirs[:] = sorted(d for d in dirs if "%s/%s" % (relative, d) not in skip)
        for name in sorted(names):
            if name.endswith(SUFFIXES):
                yield "%s/%s" % (relative, name)


def read(relative):
    with open(os.path.join(SOURCE, relative), encoding="utf-8", errors="replace") as f:
        return f.read()


def main():
    failures = []
    for relative in files_under("app"):
        if relative in APPLICATION_CLASS:
            continue
        for included in INCLUDE.findall(read(relative)):
            if os.path.basename(included) == "PlurimondApp.h":
                failures.append("%s includes PlurimondApp.h: take the document (or a narrow interface) "
                                "in the constructor instead" % relative)
    for relative in files_under("base", skip={"base/chart"}):
        for number, line in enumerate(read(relative).splitlines(), 1):
            found = WINDOW_POINTERS.search(line)
            if found:
                failures.append("%s:%d mentions %s: the engine reports to its progress sink"
                                % (relative, number, found.group(1)))
    for failure in failures:
        print("FAIL", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
