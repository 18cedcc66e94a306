"""The command line of the outside checks of one file the program wrote: `<script> <file>
<expected>...` runs the script's check(path, expected), prints each fault it found, one a
line, and exits with 1 when there is one, else 0."""
import sys


def run(check):
    failures = check(sys.argv[1], sys.argv[2:])
    for failure in failures:
        print(failure)
    return 1 if failures else 0


def verdict(failures):
    """Prints each fault after "FAIL", or "OK" when there is none; the exit code."""
    for failure in failures:
        print("FAIL", failure)
    if not failures:
        print("OK")
    return 1 if failures else 0
