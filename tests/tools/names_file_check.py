"""Outside reading of a names file the program wrote: the bytes are the names given on
the command line, each followed by a line feed, in UTF-8 without a byte-order mark; no
header, no quoting, no carriage return. Prints what differs and exits 1 then."""
import sys

import file_check


def check(path, names):
    with open(path, "rb") as handle:
        data = handle.read()
    failures = []
    if data.startswith(b"\xef\xbb\xbf"):
        failures.append("byte-order mark")
    if b"\r" in data:
        failures.append("carriage return")
    expected = "".join(name + "\n" for name in names).encode("utf-8")
    if data != expected:
        failures.append("bytes %r, expected %r" % (data, expected))
    return failures


def main():
    return file_check.run(check)


if __name__ == "__main__":
    sys.exit(main())
