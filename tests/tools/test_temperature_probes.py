"""The temperature-probe conversion ("Linearize Sensor") against a numpy transcription of
its algorithm: the three probe tables from their published points (the voltage tables shared
with tests/tools/probe_table_check.py), dense sweeps of
each table's range and beyond, both units, scale and offset, the search position carried
from sample to sample in one call (rising, falling and jumping series). Single precision
where the conversion computes in it."""
import sys

import numpy as np

import probe_table_check
from zvoprobe import Checks, counted, run

f32 = np.float32

# The voltage tables as the calibration dialogs' outside check has them, each closed by 0.
TM_560 = probe_table_check.TM_560 + [0.0]
TM_570 = probe_table_check.TM_570 + [0.0]
TM_10K = [
    32650.5, 31032.1, 29499.9, 28052.4, 26684.6, 25391.2, 24168.2, 23011.2, 21916.3, 20879.8, 19898.3, 18968.6,
    18087.6, 17252.6, 16460.9, 15710.0, 14997.7, 14321.6, 13679.8, 13070.4, 12491.6, 11941.6, 11418.9, 10922.0,
    10449.5, 10000.0, 9572.32, 9165.29, 8777.79, 8408.68, 8057.31, 7722.43, 7403.29, 7098.42, 6808.36, 6531.31,
    6265.75, 6016.47, 5776.05, 5546.53, 5327.34, 5117.97, 4917.94, 4726.77, 4543.91, 4369.33, 4200.84, 4040.81,
    3889.51, 3743.17, 3603.1, -1000000.0]
TABLES = {0: TM_560, 1: TM_570, 2: TM_10K}


def table_of(sensor):
    return TABLES.get(sensor, TM_560)


def interval(t, v, p, decreasing):
    """The interval [f, f + 1] bracketing v, searched from p within 0 to 50."""
    if not decreasing:
        if v == t[p]:
            return p - 1
        if v > t[p]:
            k = next((k for k in range(p + 1, 51) if v <= t[k]), 51)
            return k - 1
        return next((m for m in range(p - 1, -1, -1) if t[m] <= v), -1)
    if v == t[p]:
        return p
    if v < t[p]:
        k = next((k for k in range(p + 1, 51) if t[k] <= v), 51)
        return k - 1
    return next((m for m in range(p - 1, -1, -1) if v <= t[m]), -1)


def convert(sensor, fahrenheit, scale, offset, samples):
    t = table_of(sensor)
    decreasing = sensor == 2
    p = 25
    out = []
    for s in samples:
        v = float(f32(f32(s) * f32(scale) + f32(offset)))
        f = min(max(interval(t, v, p, decreasing), 0), 49)
        p = f
        fraction = (v - t[f]) * 100.0 / (t[f + 1] - t[f])
        hundredths = int(fraction) + f * 100
        temperature = f32(f32(hundredths) / f32(100.0))
        if int(fahrenheit) != 0:
            temperature = f32(float(temperature) * 1.8 + 32)
        out.append(float(temperature))
    return out


def sweeps(sensor):
    t = np.array(table_of(sensor)[:51])
    low, high = t.min(), t.max()
    span = high - low
    dense = np.linspace(low - 0.2 * span, high + 0.2 * span, 4001)
    rng = np.random.default_rng(sensor + 7)
    jumps = rng.uniform(low - 0.1 * span, high + 0.1 * span, 500)
    return {"rising": dense, "falling": dense[::-1], "jumping": jumps, "points": t, "points backwards": t[::-1]}


def main():
    build = sys.argv[1]
    check = Checks()
    for sensor in (0, 1, 2, 3):
        got = run(build, ["temptable %d" % sensor])[0]
        check.near("table of sensor %d" % sensor, got, table_of(sensor), 0.0)
        t = np.array(table_of(sensor)[:51])
        steps = np.diff(t)
        check.true("table of sensor %d is monotonic" % sensor, np.all(steps > 0) or np.all(steps < 0))
    cases = []
    for sensor in (0, 1, 2, 3):
        for name, samples in sweeps(sensor).items():
            for fahrenheit, scale, offset in ((0, 1.0, 0.0), (1, 1.0, 0.0)):
                cases.append(("sensor %d %s f=%d" % (sensor, name, fahrenheit), sensor, fahrenheit, scale, offset,
                              samples))
    # Scale and offset bring a source into the table's units (millivolts into volts, say).
    volts = np.linspace(-9.0, 6.0, 1501)
    cases.append(("sensor 0 millivolts", 0, 0, 0.001, 0.0, volts * 1000.0))
    cases.append(("sensor 1 offset", 1, 1, 1.0, -0.5, volts + 0.5))
    cases.append(("sensor 2 kiloohms", 2, 0, 1000.0, 0.0, np.linspace(2.0, 40.0, 1001)))
    commands = ["temperature %d %r %r %r %s" % (sensor, float(f), scale, offset, counted(samples))
                for _, sensor, f, scale, offset, samples in cases]
    results = run(build, commands)
    for (name, sensor, f, scale, offset, samples), got in zip(cases, results):
        check.near(name, got, convert(sensor, f, scale, offset, samples), 0.0)
    check.finish()


if __name__ == "__main__":
    main()
