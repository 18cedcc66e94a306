"""The temperature probes' voltage tables looked up independently of the program.

Reads lines "probe kind x result" on stdin: probe 560 or 570; kind "t" (volts x to Celsius:
whole degrees plus the fraction truncated to hundredths, extrapolated from the end intervals)
or "r" (Celsius x to volts, linear within the degree, extrapolated likewise). Prints OK or the
failures; exits 1 on a failure."""
import math
import sys

import file_check

TM_560 = [
    -7.7924862704, -7.597284446, -7.3967431263, -7.1914091876, -6.9814016838, -6.7667500122, -6.5476537347,
    -6.3242130103, -6.0965781556, -5.8649008097, -5.6293584638, -5.3901371436, -5.1474051494, -4.9013979946,
    -4.6523125592, -4.400361913, -4.145818817, -3.8888396818, -3.6297185054, -3.3687131023, -3.1060797535,
    -2.8420245247, -2.5768472797, -2.3108066442, -2.044167247, -1.7771428571, -1.5100268036, -1.243075134,
    -0.9765273787, -0.710554188, -0.4456385069, -0.1817731597, 0.0807252895, 0.3422051975, 0.6013268886,
    0.8588295462, 1.115382017, 1.365379659, 1.6153854497, 1.8626536558, 2.1070534031, 2.3484326877,
    2.5866469318, 2.8215940269, 3.053307406, 3.2811906654, 3.5075729948, 3.7287091287, 3.9434967439,
    4.1567427336, 4.3661172105,
]
TM_570 = [
    -7.1197250051, -6.9039881091, -6.6829929032, -6.4573683875, -6.2272921658, -5.9928174032, -5.7542362697,
    -5.5116835698, -5.2653603901, -5.0154835783, -4.7622791228, -4.5059723329, -4.2468012112, -3.9850072044,
    -3.720867848, -3.4546445403, -3.1865778517, -2.9169742193, -2.6460739662, -2.3741756583, -2.1015701698,
    -1.8285175913, -1.5552653154, -1.2821486936, -1.0093808261, -0.7372718721, -0.4660558415, -0.1959657679,
    0.0726987799, 0.3397168224, 0.6049258227, 0.8680508894, 1.1288614264, 1.3879454552, 1.6435503227,
    1.8963805825, 2.1456172213, 2.3919925125, 2.6352703157, 2.8751045835, 3.1113607441, 3.3439476998,
    3.5727690248, 3.7977181046, 4.0188363709, 4.235770869, 4.4505845853, 4.6597151193, 4.8622893544,
    5.0628843178, 5.259240953,
]


def temperature(t, x):
    j = next((k for k in range(50) if t[k] < x <= t[k + 1]), 0 if x <= t[0] else 49)
    return j + math.trunc(100 * (x - t[j]) / (t[j + 1] - t[j])) / 100


def voltage(t, c):
    k = min(max(math.trunc(c), 0), 49)
    return t[k] + (c - k) * (t[k + 1] - t[k])


def main():
    failures = []
    count = 0
    for line in sys.stdin:
        fields = line.split()
        if len(fields) != 4:
            continue
        t = TM_560 if fields[0] == "560" else TM_570
        x, got = float(fields[2]), float(fields[3])
        want = temperature(t, x) if fields[1] == "t" else voltage(t, x)
        count += 1
        if abs(got - want) > 1e-9 * max(1.0, abs(want)):
            failures.append("%s: want %.12g" % (line.strip(), want))
    if count == 0:
        failures.append("no values")
    return file_check.verdict(failures)


if __name__ == "__main__":
    sys.exit(main())
