"""The ECG groups' rows (the averaged cycle and entries 0 to 4 of a group, entry 13, the TP
duration, between neighbouring groups) against a numpy transcription, over families of
synthetic cycles: P, QRS and T waves as Gaussian pieces with noise, accepted, rejected and
hand-chosen cycles, windows cut short, two blocks at different rates."""
import sys

import numpy as np

from zvoprobe import Checks, counted, run

build = sys.argv[1]
check = Checks()
f32 = np.float32
rng = np.random.default_rng(74)

STATES = [1, 1, 1, 1, 2, 3, 0, -2, -3]


def probe(commands):
    return run(build, commands, "ecgrowprobe")


def wave(length, rate):
    t = np.arange(length) / rate
    r = 0.25 + rng.uniform(-0.01, 0.01)
    v = (0.15 * np.exp(-((t - r + 0.16) / 0.02) ** 2) + np.exp(-((t - r) / 0.008) ** 2)
         + 0.3 * np.exp(-((t - r - 0.25) / 0.04) ** 2) + rng.normal(0, 0.01, length))
    return v.astype(f32)


def group_command(group, start, end, first_processed, fallback, rates, cycles, waves):
    text = "group %d %d %d %d %r %s %d" % (group, start, end, first_processed, fallback, counted(rates), len(cycles))
    for c in cycles:
        text += " %d %d %r %d %r" % (c["state"], c["r"], c["rate"], c["block"], c["offset"])
    text += " %d" % len(waves)
    for w in waves:
        text += " " + counted(w)
    return text


def expected_group(group, start, end, first_processed, fallback, rates, cycles, waves):
    accepted = [c for c in range(start, end) if cycles[c]["state"] > 0]
    rate = fallback
    row = np.zeros(5)
    row[0] = group
    if accepted:
        first = cycles[accepted[0]]
        b = first["block"]
        rate = rates[b] if 0 <= b < len(rates) and rates[b] > 0 else fallback
        row[1] = first["r"] / rate + first["offset"]
    if start >= end or len(waves) < end:
        return rate, np.zeros(0), row, 0, 0.0
    length = len(waves[start])
    used = [waves[c][:length].astype(np.float64) for c in accepted if len(waves[c]) >= length]
    average = np.mean(used, axis=0) if used else np.zeros(length)
    rr = {c: 60000.0 / cycles[c]["rate"] for c in range(len(cycles))}
    if accepted:
        row[3] = np.mean([rr[c] for c in accepted])
        row[2] = 60000.0 / row[3]
    changes = [abs(rr[c] - rr[c - 1]) for c in accepted
               if c - 1 >= first_processed and c - 1 >= 0 and cycles[c - 1]["state"] > 0]
    row[4] = np.mean(changes) if changes else 0.0
    return rate, average, row, len(used), max((float(np.max(np.abs(w))) for w in used), default=0.0)


def one_family(k):
    rates = [1000.0, 500.0]
    n = int(rng.integers(3, 14))
    cycles = []
    waves = []
    block = 0
    for i in range(n):
        if i > 0 and rng.random() < 0.15:
            block = 1 - block
        rate = rates[block]
        cycles.append({"state": int(rng.choice(STATES)), "r": int(rng.integers(300, 200000)),
                       "rate": float(rng.uniform(40, 180)), "block": block, "offset": float(rng.uniform(0, 30))})
        length = 400 if rng.random() > 0.15 else int(rng.integers(300, 400))
        waves.append(wave(length, rate))
    start = int(rng.integers(0, n))
    end = int(rng.integers(start + 1, n + 1))
    first_processed = int(rng.integers(0, start + 1))
    if k % 7 == 0:
        for c in range(start, end):
            cycles[c]["state"] = 0  # no accepted cycle
    if k % 11 == 0:
        waves = waves[:end - 1]  # too few waveforms
    return (k, start, end, first_processed, 250.0, rates, cycles, waves)


families = [one_family(k) for k in range(60)]
answers = probe([group_command(*f) for f in families])
for f, got in zip(families, answers):
    what = "family %d (cycles %d..%d)" % (f[0], f[1], f[2])
    rate, average, row, averaged, wave_max = expected_group(*f)
    check.near(what + " rate", got[0], rate, 0)
    length = int(got[1])
    check.true("%s: average of %d samples, expected %d" % (what, length, average.size), length == average.size)
    if length == average.size:
        # Summed in single precision: each of the sums rounds by half an epsilon of its size.
        tolerance = float(np.finfo(f32).eps) * (averaged + 1) * max(wave_max, 1e-30)
        check.near(what + " average", got[2:2 + length], average, tolerance)
    check.near(what + " entries 0..4", got[2 + length:], row, 1e-9 * max(np.max(np.abs(row)), 1.0))

# TP durations: rows of two blocks at their own rates; the last row has none.
for n in (1, 2, 5):
    rows = []
    row_rates = []
    for g in range(n):
        r = np.zeros(48)
        rate = [1000.0, 360.0][g % 2]
        r[3] = rng.uniform(400, 1200)
        r[37] = rng.uniform(20, 80)
        r[42] = r[37] + rng.uniform(0.1, 0.2) * rate
        r[47] = r[42] + rng.uniform(0.25, 0.4) * rate
        rows.append(r)
        row_rates.append(rate)
    command = "tp %d %s %s" % (n, " ".join(counted(r) for r in rows), counted(row_rates))
    got = probe([command])[0]
    expected = np.zeros(n)
    for g in range(n - 1):
        p_to_r = (rows[g + 1][42] - rows[g + 1][37]) * 1000.0 / row_rates[g + 1]
        r_to_t = (rows[g][47] - rows[g][42]) * 1000.0 / row_rates[g]
        expected[g] = (rows[g][3] + rows[g + 1][3]) / 2.0 - (p_to_r + r_to_t)
    check.near("TP of %d rows" % n, got, expected, 1e-9 * 1000)

check.finish()
