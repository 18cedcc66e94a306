"""The metabolic analysis's row rules over the rows of the block's metabolic pass
(tests/tools/metabolic_rows_probe) against a numpy transcription. numpy makes a 20-minute
ramp test at 100 samples/s: O2 %, CO2 %, volume, heart rate and work rate, with VO2 rising
linearly with the work rate and VCO2 rising faster past a breakpoint at 60 % of the test,
the heart rate linear in VO2. In both modes: the volume correction multiplies the tidal,
inspired and expired volumes breath by breath and only the expired volume in the mixing
chamber, by 1.2104, and changes nothing else; the ranges, the peak heart rate and its row,
the heart-rate axis bottom (lowest heart rate less its tens remainder less 10), the exercise
rows (the later of the first relative-VO2 and relative-VCO2 maxima) and the work-rate flag
follow the rows; the rows themselves show the test: relative VO2 rising with the ramp, the
RER higher after the breakpoint than before."""
import os
import subprocess
import sys
import tempfile

import numpy as np

from zvoprobe import Checks, probe_path

RATE = 100.0
SECONDS = 1200
BREATH = 300
FACTOR = 1.2104
VOLUME_COLUMNS = {1: [11, 13, 14], 0: [14]}
# Relative VO2, relative VCO2, expired volume, work rate, REE, heart rate, fat, carbs.
ROLES = {1: dict(vo2=4, vco2=5, ve=14, watts=15, ree=7, hr=16, fat=17, carbs=18),
         0: dict(vo2=4, vco2=5, ve=14, watts=15, ree=7, hr=16, fat=9, carbs=10)}

# The heart-rate zones: zone z from MIN_PCT[z] to below MAX_PCT[z] percent of the basis.
MIN_PCT = [50, 60, 70, 80, 90]
MAX_PCT = [60, 70, 80, 90, 100]


def zones_of(hr, basis):
    """The zone of each heart rate, -1 outside them all."""
    low = [p * basis // 100 for p in MIN_PCT]
    high = [p * basis // 100 for p in MAX_PCT]
    out = []
    for h in hr:
        zone = -1
        for z in range(5):
            if low[z] <= h < high[z]:
                zone = z
        out.append(zone)
    return np.array(out)


def ramp_test(mode):
    """The five channels one after the other. Breath by breath the volume rises and falls by
    0.8 L within each breath; for the mixing chamber it is the expired volume summed, 0.8 L a
    breath breathed out in its second half."""
    n = int(RATE * SECONDS)
    i = np.arange(n)
    ramp = i / n
    phase = (i % BREATH) / BREATH
    wave = 0.5 * (1 - np.cos(2 * np.pi * phase))
    late = 0.5 * (1 - np.cos(2 * np.pi * (phase - 0.05)))
    vo2 = 0.5 + 2.5 * ramp
    vco2 = 0.4 + 2.0 * ramp + np.where(ramp > 0.6, 3.0 * (ramp - 0.6), 0.0)
    o2 = 20.9 - (3.0 + 0.4 * vo2) * late
    co2 = 0.04 + (3.0 + 0.4 * vco2) * wave
    if mode == 1:
        volume = 0.8 * wave
    else:
        breathing_out = np.clip((phase - 0.5) * 2, 0, 1)
        volume = 0.8 * (i // BREATH + breathing_out)
    heart_rate = 60 + 40 * vo2
    watts = 300 * ramp
    return np.concatenate([o2, co2, volume, heart_rate, watts]).astype("<f4")


def run_probe(build, samples, mode, folder):
    path = os.path.join(folder, "ramp.f32")
    samples.tofile(path)
    out = subprocess.run([probe_path(build, "metabolic_rows_probe"), path, repr(RATE), str(mode),
                          os.path.join(folder, "user%d" % mode)], capture_output=True, text=True, check=True)
    raw, rows, ranges = [], [], None
    for line in out.stdout.splitlines():
        tag, *values = line.split()
        if tag == "raw":
            raw.append([float(v) for v in values])
        elif tag == "row":
            rows.append([float(v) for v in values])
        elif tag == "ranges":
            ranges = [float(v) for v in values]
    return np.array(raw), np.array(rows), ranges


def first_max_row(values):
    """The row of the first maximum above 0; the row count when none exceeds 0."""
    if values.size == 0 or not np.nanmax(values) > 0:
        return len(values)
    return int(np.argmax(values))


def expected_ranges(rows, roles):
    c = {k: rows[:, v] for k, v in roles.items()}
    low = min(1000, int(np.trunc(np.min(c["hr"]))))
    low = int(np.fix(low / 10.0)) * 10 if low >= 0 else -(-low - (-low % 10))
    low = low - 10
    return [max(0, c["vo2"].max()), min(0, c["vo2"].min()), max(0, c["vco2"].max()), min(0, c["vco2"].min()),
            max(0, c["ve"].max()), min(0, c["ve"].min()), max(0, c["watts"].max()), min(0, c["watts"].min()),
            max(0, c["ree"].max()), min(0, c["ree"].min()), low, max(0, int(np.trunc(c["hr"].max()))),
            int(np.argmax(c["hr"])) if c["hr"].max() > 0 else 0, max(0, int(np.trunc(c["fat"].max()))),
            max(0, int(np.trunc(c["carbs"].max()))),
            max(first_max_row(c["vo2"]), first_max_row(c["vco2"])), int(c["watts"].max() > 0)]


def main():
    build = sys.argv[1]
    checks = Checks()
    with tempfile.TemporaryDirectory() as folder:
        for mode in (1, 0):
            raw, rows, ranges = run_probe(build, ramp_test(mode), mode, folder)
            name = "breath by breath" if mode == 1 else "mixing chamber"
            checks.true("%s: %d rows" % (name, len(rows)), len(rows) >= 20 and rows.shape == raw.shape)
            if len(rows) < 20 or rows.shape != raw.shape:
                continue
            expected = raw.copy()
            expected[:, VOLUME_COLUMNS[mode]] *= FACTOR
            checks.near("%s: corrected rows" % name, rows, expected, 1e-12, relative=True)
            untouched = [c for c in range(raw.shape[1]) if c not in VOLUME_COLUMNS[mode]]
            checks.true("%s: other columns untouched" % name,
                        np.array_equal(rows[:, untouched], raw[:, untouched], equal_nan=True))
            want = expected_ranges(rows, ROLES[mode])
            checks.true("%s: ranges %r, expected %r" % (name, ranges, want),
                        ranges is not None and np.allclose(ranges, want, rtol=1e-12, atol=0))
            roles = ROLES[mode]
            # The last row may close a segment cut short by the end of the recording.
            vo2 = rows[:-1, roles["vo2"]]
            checks.true("%s: relative VO2 rises with the ramp" % name,
                        np.corrcoef(np.arange(len(vo2)), vo2)[0, 1] > 0.9)
            rer = rows[:-1, 6]
            k = len(rer)
            checks.true("%s: the RER higher past the breakpoint" % name,
                        np.mean(rer[int(0.8 * k):]) > np.mean(rer[int(0.2 * k):int(0.5 * k)]))
    checks.finish()


if __name__ == "__main__":
    main()
