"""Checks the bytes of channel buffer files both ways against a reference of our own,
built from the standard library: the engine's 80-bit values against math.frexp, its files
against struct, and its reader against files written here."""
from fractions import Fraction
import math
import os
import struct
import subprocess
import sys
import tempfile

HEADER = 128
INF = float("inf")


def encode(x):
    """The ten bytes of x: sign and 15-bit exponent biased by 16383, then the 64-bit
    significand with its integer bit, most significant byte first."""
    if math.isnan(x):
        return struct.pack(">HQ", 0x7FFF, 0)
    sign = 0x8000 if math.copysign(1.0, x) < 0 else 0
    if math.isinf(x):
        return struct.pack(">HQ", sign | 0x7FFF, 0)
    if x == 0:
        return bytes(10)
    m, e = math.frexp(abs(x))  # abs(x) = m * 2**e, 0.5 <= m < 1
    significand = int(m * 2**64)
    assert Fraction(significand) * Fraction(2)**(e - 64) == Fraction(abs(x))
    return struct.pack(">HQ", sign | (e + 16382), significand)


def decode(data):
    field, significand = struct.unpack(">HQ", data)
    sign = -1.0 if field & 0x8000 else 1.0
    exponent = field & 0x7FFF
    if exponent == 0x7FFF:
        return sign * INF
    return sign * math.ldexp(float(significand), exponent - 16383 - 63)


def double_bits(x):
    return "%016X" % struct.unpack("<Q", struct.pack("<d", x))[0]


def float_bits(x):
    return "%08X" % struct.unpack("<I", struct.pack("<f", x))[0]


def as_float(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


class Probe:
    def __init__(self, build):
        self.path = os.path.join(build, "tests", "tools", "bufferfile_probe", "bufferfile_probe")

    def run(self, *args):
        out = subprocess.run([self.path] + [str(a) for a in args], check=True, capture_output=True, text=True)
        return out.stdout.split()


def write_file(path, k, values, extra=b""):
    with open(path, "wb") as f:
        f.write(struct.pack("<32I", k, *([0] * 31)))
        for v in values:
            f.write(encode(v))
        f.write(extra)


def parse_file(path):
    with open(path, "rb") as f:
        data = f.read()
    assert len(data) >= HEADER and (len(data) - HEADER) % 10 == 0, len(data)
    header = struct.unpack("<32I", data[:HEADER])
    assert header[1:] == (0,) * 31, header
    return header[0], [decode(data[i:i + 10]) for i in range(HEADER, len(data), 10)]


def check_codec(probe):
    examples = {1.0: "3FFF8000000000000000", -2.5: "C000A000000000000000", 1000.0: "4008FA00000000000000"}
    values = list(examples) + [0.0, -0.0, INF, -INF, float("nan"), sys.float_info.max, -sys.float_info.max,
                               sys.float_info.min, 5e-324, -3 * 5e-324, 2.0**-1060 * 3, 1 / 3, math.pi, 1e-300,
                               -1e300, 123456789.125, 2.0**63, 2.0**64 - 2048]
    encoded = probe.run("encode", *[double_bits(v) for v in values])
    for v, got in zip(values, encoded):
        assert bytes.fromhex(got) == encode(v), (v, got, encode(v).hex())
    for v, text in examples.items():
        assert encode(v).hex().upper() == text, v
    decoded = probe.run("decode", *[encode(v).hex() for v in values])
    for v, got in zip(values, decoded):
        want = INF if math.isnan(v) else (0.0 if v == 0 else v)  # NaN reads as infinity
        assert got == double_bits(want), (v, got, double_bits(want))
        assert decode(encode(v)) == want or math.isnan(v), v
    return len(values)


def check_writers(probe, folder):
    samples = [1.0, -2.5, 1000.0, 0.1, -0.0, 3.4e38, 1e-45, -7.25, 16777217.0]
    for command in ("save", "record"):
        path = os.path.join(folder, "CH070.dat")
        if os.path.exists(path):
            os.remove(path)
        assert probe.run(command, folder, 70, *[float_bits(as_float(s)) for s in samples]) == ["0"], command
        k, values = parse_file(path)
        assert k == 1, (command, k)
        assert values == [as_float(s) for s in samples], (command, values)
        assert os.path.getsize(path) == HEADER + 10 * len(samples)
    empty = os.path.join(folder, "CH100.dat")
    assert probe.run("save", folder, 100) == ["0"]
    assert parse_file(empty) == (1, [])
    assert probe.run("save", os.path.join(folder, "missing"), 5, "3F800000") == ["15"]
    assert probe.run("record", os.path.join(folder, "missing"), 5, "3F800000") == ["28"]


def check_reader(probe, folder):
    cases = [
        # name, k, values, stray bytes, expected output before the samples, samples
        ("k = 1", 1, [1.0, -2.5, 1e300, 0.1], b"", ["0", "4", "1"], [1.0, -2.5, INF, as_float(0.1)]),
        ("k = 3", 3, [1.0, 2.0], b"", ["0", "6", "3"], [1.0] * 3 + [2.0] * 3),
        ("a cut last value", 1, [4.0, 5.0], b"\x3f\xff\x80", ["0", "2", "1"], [4.0, 5.0]),
        ("empty", 1, [], b"", ["0", "0", "1"], []),
        ("huge k", 2**20 + 1, [1.0], b"", ["16", "0", "1"], []),
    ]
    for name, k, values, extra, head, samples in cases:
        write_file(os.path.join(folder, "CH003.dat"), k, values, extra)
        out = probe.run("read", folder, 3)
        assert out[:3] == head, (name, out[:3])
        assert out[3:] == [float_bits(s) for s in samples], (name, out[3:])
    assert probe.run("read", folder, 4)[:3] == ["16", "0", "1"], "missing file"
    return len(cases) + 1


def main():
    probe = Probe(sys.argv[1])
    values = check_codec(probe)
    with tempfile.TemporaryDirectory() as folder:
        check_writers(probe, folder)
        files = check_reader(probe, folder)
    print("buffer files: %d values encoded and decoded, writers and %d read cases checked" % (values, files))


if __name__ == "__main__":
    main()
