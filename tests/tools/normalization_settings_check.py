"""Outside reading of a settings file saved after the vessel normalization dialog was
confirmed: the first channel setting record of acq_setting.txt, read with zipfile, must hold
the three NORMALIZATION lines, each value followed by a colon and a tab, with the five
parameters and the four points the dialog stored."""
import sys
import zipfile

EXPECTED = {
    "NORMALIZATION_PARAMETERS": [12.5, 25, 2, 90, 3],
    "NORMALIZATION_MICROMETER": [100, 150, 200, 250],
    "NORMALIZATION_FORCE": [1, 2, 4, 7.25],
}


def main(path):
    with zipfile.ZipFile(path) as archive:
        names = [n for n in archive.namelist() if n.endswith("acq_setting.txt")]
        if not names:
            sys.exit("no acq_setting.txt in %s: %s" % (path, archive.namelist()))
        text = archive.read(names[0]).decode("utf-8")
    found = {}
    order = []
    for line in text.splitlines():
        for keyword in EXPECTED:
            prefix = "        " + keyword + ": "
            if line.startswith(prefix) and keyword not in found:
                pieces = line[len(prefix):].split(":")
                if pieces[-1] != "\t" or any(not p.startswith("\t") for p in pieces[1:-1]):
                    sys.exit("%s: values not each followed by a colon and a tab: %r" % (keyword, line))
                found[keyword] = [float(p) for p in pieces[:-1]]
                order.append(keyword)
    failures = []
    for keyword, values in EXPECTED.items():
        got = found.get(keyword)
        if got is None or len(got) != len(values) or any(abs(a - b) > 1e-5 * max(1, abs(b))
                                                         for a, b in zip(got, values)):
            failures.append("%s: %r, expected %r" % (keyword, got, values))
    if order != list(EXPECTED):
        failures.append("lines in the order %r" % order)
    if failures:
        sys.exit("\n".join(failures))
    print("normalization lines as stored")


main(sys.argv[1])
