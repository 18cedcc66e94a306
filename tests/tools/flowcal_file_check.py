"""Reads a flow calibration file (".zvofcd") with the standard library alone and prints what
it holds: "lines <n>", then for each line "<keyword> <count of values>" (the step line
"step <value as python reads it>"), and "end" for the end line. Exit code 1 when a line is
not one of the six the format allows, or they are out of order.

usage: flowcal_file_check.py <file>"""
import re
import sys

ORDER = ["FLOW_CAL_VERSION:2", "FLOW_CAL_STEP_VOLTAGE", "FLOW_CAL_CONDUCTANCE_VCTR",
         "RAW_CONDUCTANCE_VCTR", "FLOW_CAL_COEFF_VCTR", "END_FLOW_CAL_FILE"]
NUMBER = re.compile(r"^-?\d+\.\d{16}$")


def main(path):
    data = open(path, "rb").read()
    if b"\r" in data or not data.endswith(b"\n"):
        print("line ends")
        return 1
    lines = data.decode("utf-8").split("\n")[:-1]
    print("lines %d" % len(lines))
    last = -1
    for line in lines:
        key = line.split(",")[0]
        if key not in ORDER or ORDER.index(key) <= last:
            print("unexpected " + key)
            return 1
        last = ORDER.index(key)
        values = [v.strip() for v in line.split(",")[1:]]
        if key in ORDER[2:5]:
            if values[-1] != "" or not all(NUMBER.match(v) for v in values[:-1]):
                print("badly written " + key)
                return 1
            print("%s %d" % (key, len(values) - 1))
        elif key == "FLOW_CAL_STEP_VOLTAGE":
            if len(values) != 1 or not NUMBER.match(values[0]):
                print("badly written step")
                return 1
            print("step %r" % float(values[0]))
        elif key == "END_FLOW_CAL_FILE":
            print("end")
        else:
            print("version 2")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
