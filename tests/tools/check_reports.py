"""What a check of the source tree (cmake/check_*.py) reports on a small tree, held to what a
case of its test expects: shared by the tests of those checks."""


def compare(name, code, output, expected):
    """The faults of one run: its exit code, and its FAIL lines against the texts expected of
    them, in order (no text: the run must pass)."""
    faults = []
    reported = [line for line in output.splitlines() if line.startswith("FAIL")]
    if code != (1 if expected else 0):
        faults.append("%s: exit code %d\n%s" % (name, code, output))
    if len(reported) != len(expected) or any(e not in r for e, r in zip(expected, reported)):
        faults.append("%s: reported %r, expected %r" % (name, reported, expected))
    return faults


def empty_tree_fails(code, output):
    """The faults of a run on a tree without a file: it must fail and say so."""
    if code != 1 or "no file in the engine" not in output:
        return ["an empty engine passed: %d %s" % (code, output)]
    return []


def finish(failures):
    """Prints the faults; the test's exit code."""
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0
