"""Outside check of the stimulator preview's sampled protocols: the engine test program
writes checked protocol records with the points it draws for them, and a numpy
transcription of the sampled protocol (single-precision counts and levels, the sample
limit, the closing holding samples, the range from the data) must give the same points."""
import os
import subprocess
import sys
import tempfile

import numpy as np

import zipcheck

LIMIT = 10000
SQUARE, TRIANGLE = 14, 6


def steps(time, delta):
    value = np.trunc(np.float64(np.float32(time)) / delta)
    return int(value) if value > 0 else 0


def transcribe(rec):
    (protocol, delay, delay_amp, amp, amp2, hold, off_amp, on, off, interval, n_steps, repeat_count, inc,
     resolution, bipolar, delta) = rec
    f = np.float32
    # The time step is the float product of the update period and the time scale.
    delta = np.float64(f(delta))
    n = n_steps if n_steps > 0 else 10
    repeats = repeat_count if repeat_count > 0 else 1
    start = f(amp)
    duration = ((f(on) + f(off)) * f(n) + f(interval)) * f(repeats)
    if protocol == SQUARE:
        off_amp = f(f(amp2) - f(amp))
        start = f(f(amp) + f(amp2))
    if protocol == TRIANGLE:
        duration = f(duration * f(2))
        interval = 0.0
    count = np.trunc(f((np.float64(duration) + np.float64(f(delay))) / delta))
    whole = count <= LIMIT
    limit = (int(count) if count > 0 else 0) if whole else LIMIT
    cap = LIMIT + 2 if whole else limit
    samples = []

    def add(k, v):
        room = cap - len(samples)
        samples.extend([f(v)] * max(0, min(k, room)))

    if whole:
        add(steps(delay, delta), delay_amp)
    levels = [f(delay_amp), f(off_amp), f(hold)]
    k_on, k_off, k_it = steps(on, delta), steps(off, delta), steps(interval, delta)

    def pulse(level):
        q = f(np.trunc(f(level) / f(resolution)) * f(resolution)) if resolution > 0 else f(level)
        levels.append(f(level))
        if bipolar:
            add(k_on // 2, q)
            add(k_on // 2, -q)
            levels.append(f(-level))
        else:
            add(k_on, q)
        return q

    for _ in range(repeats):
        if len(samples) >= limit:
            break
        level = f(start - f(inc))
        for _ in range(n):
            if len(samples) >= cap:
                break
            level = f(level + f(inc))
            pulse(level)
            add(k_off, off_amp)
        if protocol == TRIANGLE:
            add(k_it, level)
            for _ in range(n):
                if len(samples) >= cap:
                    break
                level = f(level - f(inc))
                add(k_off, pulse(level))
        add(k_it, hold)
    if repeat_count > 0 and (whole or len(samples) < limit):
        add(2, hold)
    top_level, bottom_level = max(levels), min(levels)
    if top_level != bottom_level:
        span = f(f(1.1) * f(top_level - bottom_level))
        margin = f(f(0.05) * span)
        bottom, top = float(f(bottom_level - margin)), float(f(top_level + margin))
        span = float(span)
    else:
        bottom, top, span = -5.0, 5.0, 10.0
    m = len(samples)
    x = np.cumsum(np.full(m, 1.0 / m)) - 1.0 / m if m else np.zeros(0)
    y = (np.array(samples, dtype=np.float64) - bottom) / span
    return x, y, bottom, top, "ok" if whole else "partial"


def main():
    build = sys.argv[1]
    program = os.path.join(build, "tests", "zvobase_stimulator_tests")
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "preview.txt")
        run = subprocess.run([program, "--gtest_filter=StimProtocolPreview.DumpForTheOutsideCheck"],
                             env=dict(os.environ, ZVO_STIM_PREVIEW_DUMP=path), capture_output=True, text=True,
                             timeout=240)
        if run.returncode != 0 or not os.path.exists(path):
            failures.append("the engine test program wrote no points:\n%s" % run.stdout[-3000:])
            zipcheck.finish(failures)
            return
        with open(path) as handle:
            lines = handle.read().split("\n")
    cases = 0
    for i in range(0, len(lines) - 3, 4):
        name = lines[i].split()[1]
        raw = lines[i + 1].split()[1:]
        rec = [int(raw[0])] + [float(v) for v in raw[1:10]] + [int(raw[10]), int(raw[11]), float(raw[12]),
                                                                 float(raw[13]), int(raw[14]), float(raw[15])]
        rng = lines[i + 2].split()[1:]
        pts = np.array([float(v) for v in lines[i + 3].split()[2:]]).reshape(-1, 2)
        x, y, bottom, top, status = transcribe(rec)
        cases += 1
        if len(x) != len(pts):
            failures.append("%s: %d points, numpy %d" % (name, len(pts), len(x)))
            continue
        if not (np.allclose(pts[:, 0], x, atol=1e-9) and np.allclose(pts[:, 1], y, atol=1e-6)):
            failures.append("%s: points differ from numpy's" % name)
        if abs(float(rng[0]) - bottom) > 1e-6 or abs(float(rng[1]) - top) > 1e-6 or rng[3] != status:
            failures.append("%s: range %r, numpy %r" % (name, rng, (bottom, top, status)))
    if cases != 8:
        failures.append("%d cases in the dump" % cases)
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
