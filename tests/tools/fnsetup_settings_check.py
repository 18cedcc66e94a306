"""Outside reading of a settings file saved after the periodic, smoothing and notch filter
set-ups were confirmed: the computed-channel records of acq_setting.txt, read with zipfile,
must hold the FUNCTION, RAW_DATA_CH, PARAMETERS and EXTRA_PARAM lines the set-ups wrote."""
import sys
import zipfile

# title: (FUNCTION type and subtype, RAW_DATA_CH, PARAMETERS, EXTRA_PARAM or None)
EXPECTED = {
    "Rate": ((1, 0), [0, 0, 0, 0], [1000, 7.2, 6.8, 70, 4], [0, 1, 40, 180, 1]),
    "Smooth": ((8, 0), [0, 0, 0, 0], [1000, 3, 0, 9, 2], None),
    "Notch": ((7, 1), [0, 0, 0, 0], [1000, 50, 0, 1, 0], None),
}


def fields(line, keyword):
    """The colon-separated values after keyword on a record line."""
    rest = line.strip()[len(keyword):]
    return [value.strip() for value in rest.split(":")[:-1]]


def records(text):
    """Each computed-channel record as a dict of its keyword lines."""
    found = []
    current = None
    for line in text.splitlines():
        stripped = line.strip()
        if stripped.startswith("FUNCTION:"):
            current = {"FUNCTION": fields(line, "FUNCTION:")}
        elif current is not None and stripped.startswith("RAW_DATA_CH:"):
            current["RAW_DATA_CH"] = fields(line, "RAW_DATA_CH:")
        elif current is not None and stripped.startswith("PARAMETERS:"):
            current["PARAMETERS"] = fields(line, "PARAMETERS:")
        elif current is not None and stripped.startswith("EXTRA_PARAM:"):
            current["EXTRA_PARAM"] = fields(line, "EXTRA_PARAM:")
        elif current is not None and stripped.startswith("END_COMP_CHANNEL_SETTING"):
            found.append(current)
            current = None
    return found


def close(values, wanted):
    return len(values) == len(wanted) and all(abs(float(v) - w) <= 1e-5 for v, w in zip(values, wanted))


def check(path):
    failures = []
    with zipfile.ZipFile(path) as archive:
        if archive.testzip() is not None:
            failures.append("damaged archive")
        text = archive.read("acq_setting.txt").decode("utf-8")
    by_title = {}
    for record in records(text):
        function = record["FUNCTION"]
        if len(function) >= 3:
            by_title[function[2]] = record
    for title, (function, sources, parameters, extra) in EXPECTED.items():
        record = by_title.get(title)
        if record is None:
            failures.append("no record titled %s in %s" % (title, sorted(by_title)))
            continue
        if [int(v) for v in record["FUNCTION"][:2]] != list(function):
            failures.append("%s FUNCTION %r" % (title, record["FUNCTION"]))
        if [int(v) for v in record.get("RAW_DATA_CH", [])] != sources:
            failures.append("%s RAW_DATA_CH %r" % (title, record.get("RAW_DATA_CH")))
        if not close(record.get("PARAMETERS", []), parameters):
            failures.append("%s PARAMETERS %r" % (title, record.get("PARAMETERS")))
        if extra is None and "EXTRA_PARAM" in record:
            failures.append("%s has EXTRA_PARAM %r" % (title, record["EXTRA_PARAM"]))
        if extra is not None and not close(record.get("EXTRA_PARAM", []), extra):
            failures.append("%s EXTRA_PARAM %r" % (title, record.get("EXTRA_PARAM")))
    return failures


def main():
    failures = check(sys.argv[1])
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
