"""Reads the engine's MAT-file, DADiSP and EDF exports with what the world uses: scipy's
loadmat for the MAT-files (names, shapes, values against a numpy transcription of the
reduction, the mark structures, 300 blocks and 1,200 marks), python's struct for the EDF+
header, EDFlib for an EDF export of MIT-BIH record 100 and a pressure wave (every sample
within half a digital step of the recorded value, no bias, labels equal to the channels'
titles), and a parser of the DADiSP header and data lines."""
import os
import struct
import subprocess
import sys
import tempfile

import numpy as np
from scipy.io import loadmat

import edflib_reader

HERE = os.path.dirname(os.path.abspath(__file__))
RECORDING = os.path.join(HERE, "..", "data", "ecg", "mitbih-100-0-10min.csv")


def raw(block, channel, i):
    """Sample i of channel c of block b, as the probe's blocks hold them."""
    return block * 1000.0 + channel * 100.0 + (np.asarray(i) % 157) * 0.5 - 30.0


def check_mat(folder):
    run = loadmat(os.path.join(folder, "run.mat"))
    assert run["n"].item() == 2, run["n"]
    b1, b2 = run["b1"], run["b2"]
    assert b1.shape == (1000, 3) and b2.shape == (250, 3), (b1.shape, b2.shape)
    assert np.allclose(b1[:, 0], np.arange(1000) / 100.0, atol=1e-9)
    assert np.array_equal(b1[:, 1], raw(0, 0, np.arange(1000)))
    assert np.array_equal(b2[:, 2], raw(1, 1, np.arange(250)))
    assert np.allclose(b2[1, 0] - b2[0, 0], 1 / 62.5)
    marks = [(k, run[k]) for k in ("m000", "m001", "m002")]
    expected = [(0.0, "m0"), (0.04, "m4"), (2.0, "m125")]
    for (name, mark), (time, text) in zip(marks, expected):
        assert mark["time"][0, 0].item() == time, (name, mark["time"])
        assert mark["value"][0, 0][0] == text, (name, mark["value"])

    red = loadmat(os.path.join(folder, "red.mat"))["b1"]
    # Ten samples in groups of three: the mean of each full group, the last sample left out.
    groups = raw(0, 1, np.arange(9)).reshape(3, 3).mean(axis=1)
    assert red.shape == (3, 3) and np.allclose(red[:, 2], groups), red
    assert np.allclose(red[:, 0], [0, 0.03, 0.06])

    many = loadmat(os.path.join(folder, "many.mat"))
    assert many["n"].item() == 300, many["n"]
    blocks = [k for k in many if k.startswith("b")]
    marks = [k for k in many if k.startswith("m")]
    assert len(blocks) == 300, len(blocks)
    assert len(marks) == 1200 and "m1000" in many and "m1199" in many, len(marks)
    print("MAT-files: run, red and many read by scipy")


def dadisp(path):
    with open(path, "rb") as f:
        text = f.read().decode("utf-8")
    head, data = text.split("DATA\n")
    fields = {}
    for line in head.split("\n"):
        parts = line.strip().split("\t")
        if len(parts) == 2:
            fields[parts[0].strip()] = parts[1].strip()
    rows = [[float(v) for v in line.split("\t")] for line in data.split("\n") if line]
    return fields, np.array(rows)


def check_dadisp(folder):
    fields, rows = dadisp(os.path.join(folder, "run1.dat"))
    assert int(fields["NUM_SAMPS"]) == len(rows) == 1000, (fields, len(rows))
    assert float(fields["RATE"]) == 100
    assert np.allclose(rows[:, 2], raw(0, 1, np.arange(1000)), atol=1e-4)
    fields, rows = dadisp(os.path.join(folder, "run2.dat"))
    assert int(fields["NUM_SAMPS"]) == len(rows) == 250 and float(fields["RATE"]) == 62.5
    fields, rows = dadisp(os.path.join(folder, "red1.dat"))
    # Ten samples in groups of three: four lines, the last a group of one.
    assert int(fields["NUM_SAMPS"]) == len(rows) == 4, (fields, rows)
    assert abs(float(fields["RATE"]) - 100 / 3) < 1e-3
    means = [raw(0, 0, np.arange(k, min(k + 3, 10))).mean() for k in (0, 3, 6, 9)]
    assert np.allclose(rows[:, 1], means), rows
    print("DADiSP: header counts and data lines agree")


def edf_header(path):
    with open(path, "rb") as f:
        data = f.read()
    text = data[:256].decode("ascii")
    ns = int(text[252:256])
    signals = data[256:256 + 256 * ns].decode("ascii")

    def column(offset, width):
        start = offset * ns
        return [signals[start + k * width:start + (k + 1) * width] for k in range(ns)]

    labels = column(0, 16)
    dims = column(16 + 80, 8)
    pmin = [float(v) for v in column(16 + 80 + 8, 8)]
    pmax = [float(v) for v in column(16 + 80 + 16, 8)]
    dmin = [int(v) for v in column(16 + 80 + 24, 8)]
    dmax = [int(v) for v in column(16 + 80 + 32, 8)]
    samples = [int(v) for v in column(16 + 80 + 40 + 80, 8)]
    record_bytes = 2 * sum(samples)
    return {
        "version": text[0:8], "reserved": text[192:236], "records": int(text[236:244]),
        "duration": float(text[244:252]), "ns": ns, "labels": labels, "dims": dims, "pmin": pmin,
        "pmax": pmax, "dmin": dmin, "dmax": dmax, "samples": samples,
        "body": len(data) - 256 * (ns + 1), "record_bytes": record_bytes,
    }


def check_edf(folder):
    first = edf_header(os.path.join(folder, "run1.edf"))
    assert first["version"] == "0       ", first["version"]
    assert first["reserved"].startswith("EDF+C"), first["reserved"]
    assert first["records"] == 11 and first["duration"] == 1.0, first
    assert first["ns"] == 3 and first["labels"][:2] == ["Input 1         ", "Input 2         "], first
    assert first["labels"][2] == "EDF Annotations ", first["labels"]
    assert first["dims"][:2] == ["mV      ", "mV      "], first["dims"]
    assert first["samples"][:2] == [100, 100], first["samples"]
    assert first["dmin"][:2] == [-32767, -32767] and first["dmax"][:2] == [32767, 32767]
    # The physical range holds every sample of the block (channel 1 reaches 148).
    assert first["pmin"][1] <= 70 and first["pmax"][1] >= 148, (first["pmin"], first["pmax"])
    assert first["body"] == first["records"] * first["record_bytes"], first
    second = edf_header(os.path.join(folder, "run2.edf"))
    # 62.5 samples per second: records of 2 s holding 125.
    assert second["duration"] == 2.0 and second["samples"][:2] == [125, 125], second
    assert second["records"] == 3, second
    print("EDF: headers of run1.edf and run2.edf checked")


def edf_label(title):
    """A title as an EDF label holds it: the lab's signs spelt out in ASCII, anything else
    outside printable ASCII as "_", the first 16 characters."""
    spelt = {"\u00b5": "u", "\u03bc": "u", "\u00b0": "deg", "\u03a9": "Ohm", "\u2126": "Ohm", "\u00b2": "2",
             "\u00b3": "3"}
    text = "".join(c if " " <= c <= "~" else spelt.get(c, "_") for c in title)
    return text[:16]


def check_edf_recording(probe, folder):
    """The recording through EDFlib: each sample is the nearest digital value of the file's
    own scale, so within half a step of the recorded value, with no bias."""
    edf = edflib_reader.library()
    assert edf is not None, "EDFlib is not installed (tools/install-deps.sh installs libedf-dev)"
    result = subprocess.run([probe, "read", RECORDING, folder], capture_output=True, text=True, check=True)
    titles = result.stdout.splitlines()
    recorded = np.loadtxt(RECORDING, delimiter=",", skiprows=1, dtype=np.float64)
    rate = 360.0
    n = len(recorded)
    pressure = 100.0 + 20.0 * np.sin(2 * np.pi * 1.2 * np.arange(n) / rate)
    # The block holds single-precision samples.
    truth = [np.float32(recorded[:, 1]), np.float32(recorded[:, 2]), np.float32(pressure)]
    header, signals = edflib_reader.read(edf, os.path.join(folder, "recording1.edf"))
    assert header.edfsignals == 3, header.edfsignals
    assert titles[:2] == ["MLII_mV", "V5_mV"], titles
    for s in range(3):
        param = header.signalparam[s]
        label = param.label.decode("ascii").rstrip(" ")
        assert label == edf_label(titles[s]), (label, titles[s])
        assert param.transducer.strip() == b"" and param.prefilter.strip() == b"", (param.transducer, param.prefilter)
        assert param.dig_min == -32767 and param.dig_max == 32767, (param.dig_min, param.dig_max)
        step = (param.phys_max - param.phys_min) / (param.dig_max - param.dig_min)
        error = (np.asarray(signals[s][:n]) - truth[s].astype(np.float64)) / step
        worst = np.max(np.abs(error))
        bias = np.mean(error)
        assert worst <= 0.5 + 1e-6, "signal %d: a sample %.3f steps off" % (s, worst)
        assert abs(bias) < 0.02, "signal %d: a mean error of %+.3f steps" % (s, bias)
        print("EDF via EDFlib: %-16s %d samples, step %.3g %s, largest error %.3f steps, mean %+.4f steps"
              % (label, n, step, param.physdimension.decode("ascii").strip(), worst, bias))


def main():
    build = sys.argv[1]
    probe = os.path.join(build, "tests", "tools", "export_probe", "export_probe")
    if not os.access(probe, os.X_OK):
        raise SystemExit("the probe program is missing: " + probe)
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([probe, "write", folder], check=True)
        check_mat(folder)
        check_dadisp(folder)
        check_edf(folder)
        check_edf_recording(probe, folder)


if __name__ == "__main__":
    main()
