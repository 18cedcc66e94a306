"""Reads the values the main frame keeps in a data file's views entry with the standard
library alone: prints "word <n>" for "TOOLBAR_VISIBLE_SETTINGS:", then for each view in
file order "flags <n>" for "SHOWXY_VOLTMETER:" and "layout <text>" for the line after
"VOLTMETER_PERSPECTIVE_STR". Exit code 1 when the archive or a key is missing.

usage: views_entry_check.py <file.zvodata>"""
import sys
import zipfile


def main():
    with zipfile.ZipFile(sys.argv[1]) as archive:
        if archive.testzip() is not None:
            print("the archive is damaged")
            return 1
        lines = archive.read("Views.txt").decode("utf-8").splitlines()
    out = []
    for k, line in enumerate(lines):
        text = line.strip()
        if text.startswith("TOOLBAR_VISIBLE_SETTINGS:"):
            out.append("word %d" % int(text.split(":", 1)[1]))
        elif text.startswith("SHOWXY_VOLTMETER:"):
            out.append("flags %d" % int(text.split(":", 1)[1]))
        elif text == "VOLTMETER_PERSPECTIVE_STR":
            out.append("layout " + (lines[k + 1] if k + 1 < len(lines) else ""))
    print("\n".join(out))
    return 0 if out and out[0].startswith("word ") else 1


if __name__ == "__main__":
    sys.exit(main())
