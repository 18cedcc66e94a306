"""Reads the records the metabolic set-up writes from a settings or data file with the
standard library alone and prints them one per line:
  "online <type> <export mode>" from "NUM_ONLINE_MIXING_CHAMBER_STRUCT",
  "channels ...", "params ...", "widths ...", "used ..." from its four vectors,
  "analysis-channels ...", "analysis-params ..." and "analysis-strings ..." (joined with
  "|") from the offline analysis record of type 4 in "Views.txt",
  "graph <time span> <width>" and "axis <value index> <ymax> <ymin> <colour> <title>" for
  each axis line of "met_graphdata.txt".
Numbers are printed as python reads them (repr of float), so that "20.93" and
"20.9300000000000000" compare alike. Exit code 1 when the archive or a section is missing.

usage: metabolic_setup_check.py <file>"""
import re
import sys
import zipfile


def numbers(line, kind):
    values = [v.strip() for v in line.split(",")[1:]]
    return " ".join(repr(kind(v)) for v in values if v)


def online_record(lines):
    out = []
    for k, line in enumerate(lines):
        if line.startswith("NUM_ONLINE_MIXING_CHAMBER_STRUCT "):
            head = line[len("NUM_ONLINE_MIXING_CHAMBER_STRUCT "):].split(",")
            out.append("online %d %d" % (int(head[0]), int(head[1])))
            names = [("_CH_VCTR", "channels", int), ("_PARAM_VCTR", "params", float),
                     ("_WIDTH_VCTR", "widths", int), ("_VALUES_USED_VCTR", "used", int)]
            for line2 in lines[k + 1:k + 5]:
                for suffix, name, kind in names:
                    if line2.startswith("NUM_ONLINE_MIXING_CHAMBER" + suffix + ","):
                        out.append((name + " " + numbers(line2, kind)).rstrip())
            return out
    return None


def analysis_record(lines):
    head = re.compile(r"^    BEGIN_OFFLINE_CALCULATION_DATA: \d+: \d+: 4: ")
    for k, line in enumerate(lines):
        if not head.match(line):
            continue
        out = []
        strings = None
        for line2 in lines[k + 1:]:
            if line2.startswith("END_OFFLINE_CALCULATION_DATA"):
                break
            if line2.startswith("OFFLINE_CALCULATION_CH_VCTR,"):
                out.append(("analysis-channels " + numbers(line2, int)).rstrip())
            elif line2.startswith("OFFLINE_CALCULATION_PARAM_DOUBLE_VCTR,"):
                out.append(("analysis-params " + numbers(line2, float)).rstrip())
            elif line2.startswith("BEGIN_OFFLINE_CALCULATION_PARAM_STRING_VCTR"):
                strings = []
            elif line2.startswith("END_OFFLINE_CALCULATION_PARAM_STRING_VCTR"):
                out.append("analysis-strings " + "|".join(strings))
                strings = None
            elif strings is not None:
                strings.append(line2)
        return out
    return None


def graph_setup(text):
    out = []
    for line in text.splitlines():
        fields = line.split("^")
        if fields[0] == "MET_GRAPH_TIMEMAX":
            span = int(fields[1])
        elif fields[0] == "MET_GRAPH_WIDTH":
            out.append("graph %d %d" % (span, int(fields[1])))
        elif fields[0] == "MET_YAXIS":
            out.append("axis %d %r %r %s %s" % (int(fields[3]), float(fields[1]), float(fields[2]), fields[4],
                                                 "^".join(fields[5:])))
    return out


def main():
    with zipfile.ZipFile(sys.argv[1]) as archive:
        if archive.testzip() is not None:
            print("the archive is damaged")
            return 1
        views = archive.read("Views.txt").decode("utf-8").splitlines()
        graph = archive.read("met_graphdata.txt").decode("utf-8")
    online = online_record(views)
    analysis = analysis_record(views)
    if online is None or analysis is None:
        print("a record is missing")
        return 1
    print("\n".join(online + analysis + graph_setup(graph)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
