"""Checks a text export as another program reads it: strict UTF-8 without a byte-order
mark, every line ended by a line feed alone. Arguments: PATH and the expected number of
lines. Prints OK or the failures; exits 1 on a failure."""
import sys


def check(path, lines):
    data = open(path, "rb").read()
    failures = []
    if data.startswith(b"\xef\xbb\xbf"):
        failures.append("byte-order mark")
    if b"\r" in data:
        failures.append("carriage return")
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as error:
        return failures + ["not UTF-8: %s" % error]
    if not text.endswith("\n"):
        failures.append("last line not ended by a line feed")
    if text.count("\n") != lines:
        failures.append("%d lines" % text.count("\n"))
    return failures


def main():
    failures = check(sys.argv[1], int(sys.argv[2]))
    print("OK" if not failures else "\n".join(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
