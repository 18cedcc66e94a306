"""Prints the marks of every block of a data file with the standard library alone: one line
"<block entry>\t<line>" for each line of each block's "marks.txt" after its header line.
Exit code 1 when the archive holds no marks entry.

usage: marks_check.py <file>"""
import sys
import zipfile


def main(path):
    found = False
    with zipfile.ZipFile(path) as archive:
        for name in sorted(archive.namelist()):
            if not name.endswith("marks.txt"):
                continue
            found = True
            block = name[: -len("marks.txt")].rstrip("/")
            lines = archive.read(name).decode("utf-8").splitlines()
            for line in lines[1:]:
                if line.strip():
                    print("%s\t%s" % (block, line))
    return 0 if found else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
