"""The saline-bolus calculation against a numpy transcription on synthetic pressure-volume loops.

The loops' measured volume is the true volume, scaled cycle by cycle as the bolus washes in,
plus a known parallel volume. The transcription keeps the program's precision: the traces,
the cycle search and the channel values in float32, the ratio and the regression in float64.
Minima, cycles and their EDV/ESV samples must match exactly; slope, intercept, parallel value
and plot scale to 1e-12 relative; R and the sum of squared errors also against
scipy.stats.linregress. The known parallel volume must be recovered.

usage: test_saline_bolus.py <build dir>"""
import math
import subprocess
import sys

import numpy as np
from scipy import stats

import faults
import zipcheck
from faults import check

CALCULATED, TOO_FEW_CYCLES, NOT_FINITE = 0, 1, 2
PARALLEL = 30.0
YMAX, YMIN = 400.0, 0.0

f32 = np.float32


# ---- The loops.

def loops(cycles=12, period=200, parallel=PARALLEL, noise=0.0, rng=None, wash=0.06, ymax=YMAX, ymin=YMIN):
    """Scaled pressure and volume, starting half a cycle in."""
    t = np.arange(cycles * period) + period // 2
    s = 1.0 + wash * (t // period)
    up = 0.5 - 0.5 * np.cos(2 * np.pi * (t % period) / period)
    pressure = 0.05 + 0.9 * up
    volume = s * (100 - 50 * up) + parallel
    if noise:
        volume = volume + rng.normal(0, noise, volume.size)
    return pressure.astype(np.float32), ((volume - ymin) / (ymax - ymin)).astype(np.float32)


# ---- The transcription.

def minima(p_trace, start, end):
    """The array minimum search with thresholds 0.65 and 0.6 over the pressure trace."""
    n = len(p_trace)
    upper, lower = f32(0.65), f32(0.6)
    if start < 0:
        start = 0
    if start > end:
        end = n
    found = []
    k = 0
    while k < n and p_trace[k] <= upper:
        k += 1
    w, m = 0, -1
    while k < n:
        e = k + 1
        while e < n and p_trace[e] > lower:
            e += 1
        best = p_trace[w]
        for i in range(w, e):
            if p_trace[i] < best:
                best = p_trace[i]
                m = i
        if m > 0 and m >= w:
            if start < m < end:
                found.append(m)
            w = e
        k = e + 1
        while k < n and p_trace[k] <= upper:
            k += 1
    return found


def channel_value(q, ymax, ymin, alpha):
    u = f32(f32(2) * q * f32(f32(ymax) - f32(ymin)) + f32(ymin))
    with np.errstate(all="ignore"):
        return float(np.float64(u) / np.float64(f32(alpha)))


def transcribe(pressure, volume, c1, c2, ymax, ymin, alpha):
    n = len(pressure)
    p_trace = (f32(0.5) * pressure + f32(0.5)).astype(np.float32)
    q_trace = (f32(0.5) * volume).astype(np.float32)
    found = minima(p_trace, int(math.trunc(float(f32(c1)))), int(math.trunc(float(f32(c2)))))
    out = {"minima": found, "cycles": []}
    if len(found) < 2:
        out["status"] = TOO_FEW_CYCLES
        return out
    for a, b in zip(found[:-1], found[1:]):
        largest, smallest, es, ed = 0.0, 10000.0, a, a
        for i in range(a, b):
            ratio = ((float(p_trace[i]) - 0.5) * 2 + 1) / float(f32(f32(2) * q_trace[i] + f32(1)))
            if ratio > largest:
                largest, es = ratio, i
            if ratio < smallest:
                smallest, ed = ratio, i
        es = es - 1 if es > 0 else es
        ed = ed + 1 if ed < n - 1 else ed
        out["cycles"].append((channel_value(q_trace[ed], ymax, ymin, alpha),
                              channel_value(q_trace[es], ymax, ymin, alpha)))
    x = np.array([float(f32(c[0])) for c in out["cycles"]])
    y = np.array([float(f32(c[1])) for c in out["cycles"]])
    k = float(len(x))
    with np.errstate(all="ignore"):
        sx, sy = math.fsum(x), math.fsum(y)
        sxx = sum(v * v for v in x) - sx * sx / k
        syy = sum(v * v for v in y) - sy * sy / k
        sxy = sum(a * b for a, b in zip(x, y)) - sx * sy / k
        m = sxy / sxx if sxx != 0 else (math.nan if sxy == 0 else math.copysign(math.inf, sxy))
        b = sy / k - m * sx / k
        par = b / (1 - m) if m != 1 else math.inf
        r = 0.0 if syy == 0 else sxy / math.sqrt(syy * sxx) if sxx > 0 else math.nan
        fitted = np.array([float(f32(m * v + b)) for v in x])
        sse = sum((a - c) ** 2 for a, c in zip(y, fitted))
        max_y, min_y = max(y.max(), fitted.max()), min(y.min(), fitted.min())
        top_y = max_y + 0.1 * (max_y - min_y)
        top_x = x.max() + 0.1 * (x.max() - x.min())
        top = max(top_x, top_y)
        bottom = min(0.0, min_y - 0.1 * (top_y - min_y))
    out.update(slope=m, intercept=b, parallel=par, r=r, sse=sse, top=top, bottom=bottom, span=top - bottom,
               x=x, y=y)
    finite = all(math.isfinite(v) for v in (m, b, par, top - bottom)) and top - bottom != 0
    out["status"] = CALCULATED if finite else NOT_FINITE
    return out


# ---- The probe.

def probe_path():
    return zipcheck.probe(sys.argv[1], "salinebolus_probe")


def request(case):
    pressure, volume, c1, c2, ymax, ymin, alpha = case
    words = ["run", repr(c1), repr(c2), repr(ymax), repr(ymin), repr(alpha), str(len(pressure))]
    words += [float(v).hex() for v in pressure] + [float(v).hex() for v in volume]
    return " ".join(words)


def parse(line):
    words = line.split()
    status, count = int(words[0]), int(words[1])
    found = [int(w) for w in words[2:2 + count]]
    at = 2 + count
    cycles = int(words[at])
    at += 1
    values = [float.fromhex(w) for w in words[at:]]
    pairs = [(values[2 * i], values[2 * i + 1]) for i in range(cycles)]
    rest = values[2 * cycles:]
    names = ["slope", "intercept", "parallel", "r", "sse", "top", "bottom", "span"]
    got = dict(zip(names, rest))
    got.update(status=status, minima=found, cycles=pairs)
    return got


def close(a, b, rel):
    return a == b or abs(a - b) <= rel * max(abs(a), abs(b))


def main():
    rng = np.random.default_rng(20261218)
    plain = loops()
    noisy = loops(noise=0.4, rng=rng)
    end = float(len(plain[0]) - 10)
    on_minimum = float(minima((f32(0.5) * plain[0] + f32(0.5)).astype(np.float32), 0, len(plain[0]))[2])
    cases = {
        "plain": (*plain, 80.0, end, YMAX, YMIN, 1.0),
        "noisy": (*noisy, 80.0, end, YMAX, YMIN, 1.0),
        "alpha 2": (*plain, 80.0, end, YMAX, YMIN, 2.0),
        "offset range": (*loops(parallel=-20.0, ymax=300.0, ymin=-100.0), 80.0, end, 300.0, -100.0, 1.0),
        "cursor on a minimum": (*plain, on_minimum, end, YMAX, YMIN, 1.0),
        "cursors reversed": (*plain, 80.0, 5.0, YMAX, YMIN, 1.0),
        "from the start": (*plain, -3.0, end, YMAX, YMIN, 1.0),
        "one cycle": (*plain, 80.0, 350.0, YMAX, YMIN, 1.0),
        "one minimum": (*plain, 80.0, 250.0, YMAX, YMIN, 1.0),
        "no wash-in": (*loops(wash=0.0), 80.0, end, YMAX, YMIN, 1.0),
        "alpha 0": (*plain, 80.0, end, YMAX, YMIN, 0.0),
    }
    names = list(cases)
    done = subprocess.run([probe_path()], input="\n".join(request(cases[k]) for k in names) + "\n",
                          capture_output=True, text=True, timeout=600)
    answers = done.stdout.splitlines()
    if len(answers) != len(names):
        sys.exit("salinebolus_probe answered %d of %d runs" % (len(answers), len(names)))
    results = {}
    for name, line in zip(names, answers):
        got, want = parse(line), transcribe(*cases[name])
        results[name] = (got, want)
        check(got["status"] == want["status"], "%s: status %d, transcription %d" % (name, got["status"],
                                                                                     want["status"]))
        check(got["minima"] == want["minima"], "%s: minima differ" % name)
        if want["status"] != CALCULATED:
            continue
        check(got["cycles"] == want["cycles"], "%s: EDV/ESV samples differ" % name)
        for key in ("slope", "intercept", "parallel", "top", "bottom", "span"):
            check(close(got[key], want[key], 1e-12), "%s: %s %r, transcription %r" % (name, key, got[key], want[key]))
        check(close(got["r"], want["r"], 1e-10), "%s: r" % name)
        check(close(got["sse"], want["sse"], 1e-9) or abs(got["sse"] - want["sse"]) < 1e-12, "%s: sse" % name)
        # The regression against scipy's.
        fit = stats.linregress(want["x"], want["y"])
        check(close(got["slope"], fit.slope, 1e-9), "%s: slope against linregress" % name)
        check(close(got["intercept"], fit.intercept, 1e-9) or abs(got["intercept"] - fit.intercept) < 1e-9,
              "%s: intercept against linregress" % name)
        check(close(got["r"], fit.rvalue, 1e-9), "%s: R against linregress" % name)
        residual = want["y"] - (fit.slope * want["x"] + fit.intercept)
        check(abs(got["sse"] - float(np.sum(residual ** 2))) <= 1e-5 * max(1.0, got["sse"]),
              "%s: SSE against linregress" % name)

    # What the cases mean, so that a wrong case cannot pass unseen.
    plain_got = results["plain"][0]
    check(plain_got["status"] == CALCULATED and len(plain_got["cycles"]) == 11, "plain: eleven cycles")
    check(abs(plain_got["parallel"] - PARALLEL) < 0.03 * PARALLEL, "plain: the known parallel volume")
    check(abs(plain_got["slope"] - 0.5) < 0.02 and plain_got["r"] > 0.999, "plain: slope one half")
    check(abs(results["noisy"][0]["parallel"] - PARALLEL) < 0.1 * PARALLEL, "noisy: near the parallel volume")
    check(close(results["alpha 2"][0]["parallel"], plain_got["parallel"] / 2, 1e-5), "alpha divides")
    check(abs(results["offset range"][0]["parallel"] + 20.0) < 0.03 * 20.0, "offset range: a negative parallel")
    on = results["cursor on a minimum"][0]["minima"]
    check(int(on_minimum) not in on and on[0] > on_minimum, "a minimum on the cursor is not reported")
    check(results["cursors reversed"][0]["minima"] == plain_got["minima"], "reversed cursors run to the end")
    check(results["one cycle"][0]["status"] == NOT_FINITE, "one cycle: no line")
    check(results["one minimum"][0]["status"] == TOO_FEW_CYCLES, "one minimum: no cycle")
    check(results["no wash-in"][0]["status"] == NOT_FINITE, "equal EDVs: no line")
    check(results["alpha 0"][0]["status"] == NOT_FINITE, "alpha 0: no finite values")

    return faults.finish("%d runs" % len(names))


if __name__ == "__main__":
    sys.exit(main())
