"""Reads the online calculation records of a settings or data file with python3's zipfile
alone and prints, for each record keyword given ("PVLOOP", "BP", "BP_3", "METABOLIC",
"MIXING_CHAMBER", "OSB"), one line:
  "<keyword> <type> <export mode> <average> | <channels> | <params> | <widths> | <used>"
with the numbers as python reads them. Exit code 1 when the archive is damaged or a record
is missing.

usage: online_records_check.py <file> <keyword>..."""
import sys
import zipfile


def values(line, kind):
    return " ".join(repr(kind(v.strip())) for v in line.split(",")[1:] if v.strip())


def record(lines, keyword):
    if keyword.startswith("BP_"):
        head = "NUM_ONLINE_BP_STRUCT_%s " % keyword[3:]
        stem = "NUM_ONLINE_BP"
    else:
        head = "NUM_ONLINE_%s_STRUCT " % keyword
        stem = "NUM_ONLINE_" + keyword
    for k, line in enumerate(lines):
        if not line.startswith(head):
            continue
        numbers = [int(v) for v in line[len(head):].split(",") if v.strip()]
        parts = {}
        for follow in lines[k + 1:k + 5]:
            for name, kind in (("_CH_VCTR", int), ("_PARAM_VCTR", float), ("_WIDTH_VCTR", int),
                               ("_VALUES_USED_VCTR", int)):
                if follow.startswith(stem + name + ","):
                    parts[name] = values(follow, kind)
        return "%s %s | %s | %s | %s | %s" % (
            keyword, " ".join(str(n) for n in numbers), parts.get("_CH_VCTR", ""), parts.get("_PARAM_VCTR", ""),
            parts.get("_WIDTH_VCTR", ""), parts.get("_VALUES_USED_VCTR", ""))
    return None


def main():
    with zipfile.ZipFile(sys.argv[1]) as archive:
        if archive.testzip() is not None:
            print("damaged archive")
            return 1
        lines = []
        for name in archive.namelist():
            if name.endswith(".txt"):
                lines += archive.read(name).decode("utf-8", "replace").splitlines()
    code = 0
    for keyword in sys.argv[2:]:
        found = record(lines, keyword)
        if found is None:
            print("no record " + keyword)
            code = 1
        else:
            print(found)
    return code


if __name__ == "__main__":
    sys.exit(main())
