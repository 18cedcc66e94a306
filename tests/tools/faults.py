"""The faults an outside check finds, in one list for the whole run: check() notes each one
and prints the first ones as they are found, finish() reports how the run ended and gives
the check's exit code."""

failures = []

# How many faults are printed as they are found; the rest are only counted.
PRINTED = 20


def check(ok, what):
    if not ok:
        failures.append(what)
        if len(failures) <= PRINTED:
            print("FAIL", what)


def close(a, b, tol):
    """a within tol of b, relative to b and at least absolute."""
    return abs(a - b) <= tol * max(1.0, abs(b))


def finish(done):
    """1 after the count of faults, else 0 after "ok: " and what was done."""
    if failures:
        print("%d failures" % len(failures))
        return 1
    print("ok: " + done)
    return 0
