#!/usr/bin/env python3
"""Writes the corpora of the import harnesses and of the marking messages: the EDF files
beside this script (the two reference recordings and one of our own writer's) with damaged
copies of them, text files in the forms the import reads behind each harness's option bytes,
and marking messages of every command. usage: make_import_seeds.py <corpus folder>"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def read(name):
    with open(os.path.join(HERE, name), "rb") as f:
        return f.read()


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def field(data, offset, width, text):
    """The header field at offset replaced by text, blank-padded to its width."""
    value = text.encode("ascii").ljust(width)[:width]
    return data[:offset] + value + data[offset + width:]


def edf_layout(data):
    signals = int(data[252:256])
    samples = [int(data[256 + signals * 216 + 8 * i:256 + signals * 216 + 8 * i + 8]) for i in range(signals)]
    return 256 * (signals + 1), signals, samples


def one_record(data):
    """The recording cut to its first data record, the record count saying so."""
    header, _, samples = edf_layout(data)
    return field(data, 236, 8, "1")[:header + 2 * sum(samples)]


def edf_seeds(folder):
    generator = one_record(read("test_generator_2.edf"))
    annotations = read("test_edfann.edf")
    own = read("own_writer.edf")
    header, signals, samples = edf_layout(generator)
    seeds = {
        "annotations.edf": annotations,
        "generator-one-record.edf": generator,
        "own-writer.edf": own,
        # Damaged: data cut inside the record, a count of -1 and one far beyond the data,
        # a signal of 0 samples, no signals, more signals than the header holds, NUL bytes in
        # the labels, a header size that disagrees, nothing after the fixed header.
        "truncated-record.edf": generator[:header + sum(samples)],
        "records-minus-one.edf": field(generator, 236, 8, "-1"),
        "records-huge.edf": field(generator, 236, 8, "99999999"),
        "signal-zero-samples.edf": field(generator, 256 + signals * 216, 8, "0"),
        "no-signals.edf": field(generator, 252, 4, "0")[:256],
        "signals-beyond-header.edf": field(generator, 252, 4, "9999"),
        "nul-labels.edf": generator[:256] + bytes(16 * signals) + generator[256 + 16 * signals:],
        "header-size-wrong.edf": field(generator, 184, 8, "1"),
        "fixed-header-only.edf": generator[:256],
        "own-writer-cut.edf": own[:len(own) // 2],
    }
    for name, data in seeds.items():
        write(folder, name, data)


def options(mode, speed=2, block_speed=2, channels=1, first=0, row=1, column=0, delimiters=0x07,
            comma=False, jumps=False, units=0, append_first=1):
    """The harness's eight option bytes (see FuzzTextImport.cpp)."""
    flags = delimiters | (0x40 if comma else 0) | (0x80 if jumps else 0)
    return bytes([mode | (speed << 2), block_speed | (channels << 4), first, row, column, flags, units, append_first])


def text_seeds(folder):
    own = read("own_writer.dat")
    csv = b"Time,Pressure,Flow\n" + b"".join(b"%g,%g,%g\n" % (i / 100, 80 + i % 7, i % 3 - 1) for i in range(200))
    comma = b"Zeit;Druck\n" + b"".join(b"%d,%02d;%d,5\n" % (i // 100, i % 100, i) for i in range(200))
    jumps = b"".join(b"%g\t%d\n" % (t, v) for t, v in [(0, 1), (0.01, 2), (0.02, 3), (5, 4), (5.01, 5), (9, 6)])
    seeds = {
        "own-writer.bin": options(2, row=11, column=0, delimiters=0x03, channels=2) + own,
        "csv-new-blocks.bin": options(2, channels=2, column=1, delimiters=0x04) + csv,
        "csv-append-data.bin": options(0, channels=2, column=1, delimiters=0x04) + csv,
        "csv-default-settings.bin": options(1, channels=2, column=1, delimiters=0x04) + csv,
        "csv-append-channels.bin": options(3, channels=2, column=1, delimiters=0x04, first=2) + csv,
        "decimal-comma.bin": options(2, channels=1, column=1, delimiters=0x08, comma=True) + comma,
        "time-jumps.bin": options(2, channels=1, column=1, delimiters=0x02, jumps=True, row=0) + jumps,
        "many-channels.bin": options(2, channels=7, delimiters=0x04) + b"1," * 999 + b"1\n" * 3,
        "nul-bytes.bin": options(2, channels=2, delimiters=0x04) + b"1,2\n\x00\x00,3\n4,\x005\n",
        "long-line.bin": options(2, channels=1, delimiters=0x01) + b"7 " * 30000 + b"\n8\n",
        "start-beyond-file.bin": options(2, row=0xFF, column=0xFF) + b"1\n2\n",
        "empty.bin": options(2),
        "header-only.bin": options(2, row=1) + b"Time,Value\n",
    }
    for name, data in seeds.items():
        write(folder, name, data)


def marking_seeds(folder):
    seeds = {
        "start.txt": b"cmdstart^12:30:45^123456",
        "mark.txt": b"mark^1500^Drug A",
        "mark-channel.txt": b"markChannel^2500^Left arm",
        "mark-only.txt": b"markonly^Eyes closed\r\n",
        "stop.txt": b"cmdstop^60000",
        "plain.txt": b"Hello from the stimulus program\n",
        "utf8.txt": "mark^10^\u00dcbung \u2013 \u03b1".encode("utf-8"),
        "bad-utf8.txt": b"mark^10^\xff\xfe",
        "nul-inside.txt": b"mark^10^a\x00b",
        "huge-number.txt": b"mark^99999999999999999999^x",
        "carets.txt": b"^^^^mark^^",
    }
    for name, data in seeds.items():
        write(folder, name, data)


def main():
    corpus = sys.argv[1]
    edf_seeds(os.path.join(corpus, "EDFImport"))
    text_seeds(os.path.join(corpus, "TextImport"))
    marking_seeds(os.path.join(corpus, "MarkingMessages"))


if __name__ == "__main__":
    main()
