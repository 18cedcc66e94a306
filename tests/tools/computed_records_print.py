"""Prints the computed-channel records of a settings or data file as zipfile reads them, one
line each: "<title>|<type> <subtype>|RAW_DATA_CH <4 values>|PARAMETERS <5 values>|EXTRA_PARAM
<values or none>|UNITS <units text>", numbers as "%.10g". Exit code 1 when the archive is
damaged or holds no "acq_setting.txt".

usage: computed_records_print.py <file>"""
import sys
import zipfile


def values(line, keyword):
    rest = line.strip()[len(keyword):]
    return [v.strip() for v in rest.split(":")[:-1]]


def numbers(texts):
    return " ".join("%.10g" % float(v) for v in texts)


def main(path):
    with zipfile.ZipFile(path) as archive:
        if archive.testzip() is not None or "acq_setting.txt" not in archive.namelist():
            print("damaged archive")
            return 1
        text = archive.read("acq_setting.txt").decode("utf-8")
    records, units, current, inside = [], [], None, False
    for line in text.splitlines():
        s = line.strip()
        if s.startswith("FUNCTION:"):
            current = {"FUNCTION": values(line, "FUNCTION:")}
        elif current is not None and s.startswith("END_COMP_CHANNEL_SETTING"):
            records.append(current)
            current = None
        elif current is not None:
            for key in ("RAW_DATA_CH", "PARAMETERS", "EXTRA_PARAM"):
                if s.startswith(key + ":"):
                    current[key] = values(line, key + ":")
        if s.startswith("COMP_CH_CALIBRATION_BEGIN"):
            inside = True
        elif s.startswith("COMP_CH_CALIBRATION_END"):
            inside = False
        elif inside and s.startswith("GENERAL:"):
            units.append([v.strip() for v in s[len("GENERAL:"):].split(":")])
    for k, r in enumerate(records):
        f = r["FUNCTION"]
        unit = units[k][2] if k < len(units) and len(units[k]) > 2 else ""
        extra = numbers(r["EXTRA_PARAM"]) if "EXTRA_PARAM" in r else "none"
        print("%s|%s %s|RAW_DATA_CH %s|PARAMETERS %s|EXTRA_PARAM %s|UNITS %s" % (
            f[2] if len(f) > 2 else "", f[0], f[1], " ".join(r.get("RAW_DATA_CH", [])),
            numbers(r.get("PARAMETERS", [])), extra, unit))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
