"""Outside transcription of the power set-up's grid: for pairs of settings files saved before
and after every power channel's set-up was confirmed with OK unchanged, the cut-offs and the
resolution stored after must be those the grid gives the ones stored before (read with
zipfile from acq_setting.txt), and the speed and the analysis window must not have moved.

The grid: a stored resolution index is truncated toward zero, and one outside 0 to 3 is
0.1 Hz (index 2); the cut-offs are first rounded to 0.001 Hz, then moved down to a whole
number of steps (within 1e-9 of the next multiple: that multiple), put in order and made at
least one step apart; OK then holds the high one at most half the sampling speed and the
low one at least 0 and, where needed, one step below the high one."""
import math
import sys
import zipfile

# index: (multiplier, divisor) of the step in hertz
STEPS = {0: (10.0, 1.0), 1: (1.0, 1.0), 2: (1.0, 10.0), 3: (1.0, 100.0)}
TOLERANCE = 1e-9
INT32 = (-2147483648.0, 2147483647.0)


def round_half_away(x):
    """C's round: to the nearest whole number, halves away from zero."""
    whole = float(math.trunc(x))
    if abs(x - whole) >= 0.5:
        whole += math.copysign(1.0, x)
    return whole


def whole_part(x, lowest, highest):
    if math.isnan(x):
        return 0.0
    x = min(max(x, lowest), highest)
    nearest = round_half_away(x)
    if abs(x - nearest) <= TOLERANCE * max(1.0, abs(x)):
        return nearest
    return float(math.trunc(x))


def shown_index(stored):
    if not (-1 < stored < 4):
        return 2
    return math.trunc(stored)


def thousandths(hertz):
    return round_half_away(hertz * 1000) / 1000


def stored_band(speed, p1, p2, p4):
    index = shown_index(p4)
    multiplier, divisor = STEPS[index]
    steps = lambda f: whole_part(f * divisor / multiplier, *INT32)
    frequency = lambda k: k * multiplier / divisor
    low, high = steps(thousandths(p2)), steps(thousandths(p1))
    if low > high:
        low, high = high, low
    if low + 1 > high:
        high = low + 1
    low, high = frequency(low), frequency(high)
    step = multiplier / divisor
    maximum = max(0.5 * speed, 0.0)
    high = min(max(high, 0.0), maximum)
    low = min(max(low, 0.0), maximum)
    if low > high - step:
        low = max(0.0, high - step)
    return high, low, float(index)


def power_records(path):
    """The PARAMETERS of each power channel (FUNCTION type 10), by function label."""
    with zipfile.ZipFile(path) as archive:
        if archive.testzip() is not None:
            raise ValueError("damaged archive " + path)
        text = archive.read("acq_setting.txt").decode("utf-8")
    found = {}
    title = None
    for line in text.splitlines():
        stripped = line.strip()
        if stripped.startswith("FUNCTION:"):
            fields = [v.strip() for v in stripped[len("FUNCTION:"):].split(":")]
            title = fields[2] if fields[0] == "10" else None
        elif title is not None and stripped.startswith("PARAMETERS:"):
            found[title] = [float(v) for v in stripped[len("PARAMETERS:"):].split(":")[:5]]
            title = None
    return found


def near(a, b):
    return abs(a - b) <= 1e-9 * max(1.0, abs(a), abs(b))


def check(before_path, after_path):
    failures = []
    before = power_records(before_path)
    after = power_records(after_path)
    if not before or sorted(before) != sorted(after):
        return ["%s: channels %r before, %r after" % (after_path, sorted(before), sorted(after))]
    for title, (p0, p1, p2, p3, p4) in before.items():
        wanted = stored_band(p0, p1, p2, p4)
        got = after[title]
        if not all(near(g, w) for g, w in zip(got[1:3] + got[4:5], wanted)):
            failures.append("%s: %r stored %r, the grid gives %r" % (title, [p0, p1, p2, p4], got, wanted))
        if got[0] != p0 or got[3] != p3:
            failures.append("%s: speed or window moved: %r -> %r" % (title, [p0, p3], [got[0], got[3]]))
    return failures


def main():
    paths = sys.argv[1:]
    if not paths or len(paths) % 2:
        print("usage: power_grid_check.py before after [before after ...]")
        return 2
    failures = []
    for k in range(0, len(paths), 2):
        failures += check(paths[k], paths[k + 1])
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
