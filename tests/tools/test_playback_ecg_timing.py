"""A replay keeps the recording's time: the 10-minute MIT-BIH excerpt (record 100, 360 samples
per second) made into a playback file by tools/make_playback_file.py, replayed once through
the playback-file device by tests/tools/playback_probe (asked for 100 samples per second, as a
fresh document holds), recorded into channel files; the R waves that scipy.signal.find_peaks
finds in the recorded MLII, placed on the recording's own time axis (sample / speed), against
the cardiologists' annotations: the span from the first to the last beat within 0.2 %, every
annotated beat within 150 ms of a recorded R wave, the recorded samples the CSV's in order."""
import csv
import os
import struct
import subprocess
import sys
import tempfile

import numpy as np
from scipy.signal import find_peaks

import zipcheck
from test_playback_file import replay
from test_zvo560_recording import values_of

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TOOL = os.path.join(ROOT, "tools", "make_playback_file.py")
DATA = os.path.join(ROOT, "tests", "data", "ecg")
ECG = os.path.join(DATA, "mitbih-100-0-10min.csv")
ANNOTATIONS = os.path.join(DATA, "mitbih-100-0-10min-annotations.csv")
RATE = 360
# The standard scoring window of a beat detector.
WINDOW_S = 0.150


def float32(text):
    return struct.unpack("<f", struct.pack("<f", float(text)))[0]


def read_csv():
    with open(ECG) as f:
        rows = list(csv.reader(f))[1:]
    with open(ANNOTATIONS) as f:
        marks = list(csv.reader(f))[1:]
    beats = np.array([float(m[1]) for m in marks if m[2] != "+"])
    return [float32(r[1]) for r in rows], beats


def check_timing(mlii, speed, beats, failures):
    signal = np.array(mlii, dtype=float)
    peaks, _ = find_peaks(signal, distance=int(0.3 * speed), prominence=0.5)
    if len(peaks) < 2:
        failures.append("%d R waves found" % len(peaks))
        return
    times = peaks / float(speed)
    nearest = np.array([np.min(np.abs(times - b)) for b in beats])
    missed = np.nonzero(nearest > WINDOW_S)[0]
    if len(missed):
        k = missed[0]
        failures.append("%d annotated beats without an R wave within 150 ms; the first at %.3f s, %.3f s off" %
                        (len(missed), beats[k], nearest[k]))
    # The beats that open and close the annotated span, found in the recording.
    first = times[np.argmin(np.abs(times - beats[0]))]
    last = times[np.argmin(np.abs(times - beats[-1]))]
    ratio = (last - first) / (beats[-1] - beats[0])
    print("R waves %d, annotated beats %d, span ratio %.5f, largest offset %.1f ms, 60/mean RR %.2f bpm "
          "(annotations %.2f bpm)" % (len(peaks), len(beats), ratio, 1000 * nearest.max(),
                                      60.0 / np.mean(np.diff(times)), 60.0 / np.mean(np.diff(beats))))
    if abs(ratio - 1.0) > 0.002:
        failures.append("span ratio %.5f" % ratio)


def main():
    build = sys.argv[1]
    probe = zipcheck.probe(build, "playback_probe")
    lead, beats = read_csv()
    failures = []
    with tempfile.TemporaryDirectory() as work:
        playback = os.path.join(work, "ecg.zvoply")
        out = subprocess.run([sys.executable, TOOL, ECG, playback], capture_output=True, text=True, timeout=120)
        if out.returncode != 0:
            print("tool failed:", out.returncode, out.stderr)
            return 1
        folder = os.path.join(work, "blk0")
        frames = len(lead)
        lines = replay(probe, playback, folder, frames, work)
        if lines is None:
            return 1
        if lines[1] != "speed %d" % RATE:
            failures.append("the recording's speed: %r" % lines[1])
        speed = float(lines[1].split()[1])
        mlii = values_of(folder, 0, failures)
        if len(mlii) != frames:
            failures.append("%d frames recorded, %d rows replayed" % (len(mlii), frames))
        bad = [k for k, v in enumerate(mlii[:frames]) if v != lead[k]]
        if bad:
            failures.append("%d recorded samples are not the CSV's row of their place; the first at %d" %
                            (len(bad), bad[0]))
        check_timing(mlii, speed, beats, failures)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
