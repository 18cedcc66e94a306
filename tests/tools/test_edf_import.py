"""Imports EDF files written by other programs through the engine and holds the result to
EDFlib's own reading and to the header and annotations as python reads them from the bytes:
the generator's file with its two units set to plain ASCII gives 11 channels of 600 s, each
sample within one digital step of EDFlib's physical value, the header's start and units, and
its annotations as marks; the file as it is (two units holding a byte outside ASCII) and the
annotations-only file are refused with their reasons."""
import os
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(SOURCE, "data", "edf")


def header(data):
    """The EDF header fields as the format lays them out."""
    count = int(data[252:256])
    fields = {"signals": count, "records": int(data[236:244]), "duration": float(data[244:252]),
              "date": data[168:176].decode("ascii"), "time": data[176:184].decode("ascii")}
    at = 256
    for name, width in (("label", 16), ("transducer", 80), ("dimension", 8), ("pmin", 8), ("pmax", 8),
                        ("dmin", 8), ("dmax", 8), ("prefilter", 80), ("per_record", 8), ("reserved", 32)):
        fields[name] = [data[at + s * width:at + (s + 1) * width] for s in range(count)]
        at += count * width
    fields["bytes"] = int(data[184:192])
    return fields


def annotations(data, h):
    """(onset in seconds, text) of every annotation of the EDF+ annotations signal, without the
    time-keeping entries of the records."""
    per = [int(v) for v in h["per_record"]]
    index = [s for s in range(h["signals"]) if h["label"][s].startswith(b"EDF Annotations")][0]
    offset = 2 * sum(per[:index])
    size = 2 * sum(per)
    found = []
    for r in range(h["records"]):
        start = h["bytes"] + r * size + offset
        for tal in data[start:start + 2 * per[index]].split(b"\x00"):
            parts = tal.split(b"\x14")
            if len(parts) < 2:
                continue
            onset = float(parts[0].split(b"\x15")[0])
            found += [(onset, t.decode("utf-8")) for t in parts[1:] if t]
    return found


def probe(build, *args):
    path = os.path.join(build, "tests", "tools", "edf_import_probe", "edf_import_probe")
    if not os.access(path, os.X_OK):
        raise SystemExit("the probe program is missing: " + path)
    out = subprocess.run([path] + list(args), capture_output=True, check=True).stdout.decode("utf-8")
    return out.splitlines()


def parse(lines):
    facts = {"channels": [], "samples": {}, "marks": [], "refused": []}
    for line in lines:
        word, _, rest = line.partition(" ")
        if word == "channel":
            numbers, title, units = rest.split("\t")
            index, count, step = numbers.split()
            facts["channels"].append((int(index), int(count), float(step), title, units))
        elif word == "samples":
            values = rest.split()
            facts["samples"][int(values[0])] = [float(v) for v in values[1:]]
        elif word == "mark":
            where, text = rest.split("\t", 1)
            facts["marks"].append((int(where), text))
        elif word in ("start", "speed", "result"):
            facts[word] = rest
        elif word == "refused":
            facts["refused"].append(rest)
        else:
            onset, text = line.split("\t", 1)
            facts["marks"].append((float(onset), text))
    return facts


def check_ascii_copy(build, folder):
    with open(os.path.join(DATA, "test_generator_2.edf"), "rb") as f:
        data = bytearray(f.read())
    h = header(bytes(data))
    # The two physical-dimension bytes outside ASCII (signals 9 and 10) become plain ASCII.
    dims_at = 256 + h["signals"] * (16 + 80)
    changed = 0
    for at in range(dims_at, dims_at + 8 * h["signals"]):
        if data[at] > 126:
            data[at] = ord("d")
            changed += 1
    assert changed == 2, changed
    copy = os.path.join(folder, "generator_ascii.edf")
    with open(copy, "wb") as f:
        f.write(bytes(data))
    h = header(bytes(data))
    engine = parse(probe(build, "read", copy, os.path.join(folder, "work")))
    world = parse(probe(build, "edflib", copy))
    assert engine["result"] == "1", engine["refused"]
    signals = [s for s in range(h["signals"]) if not h["label"][s].startswith(b"EDF Annotations")]
    assert len(signals) == 11 and len(engine["channels"]) == 11 == len(world["channels"]), engine["channels"]
    rate = int(h["per_record"][0]) / h["duration"]
    assert float(engine["speed"]) == rate == 200, engine["speed"]
    for (index, count, _, title, units), (_, world_count, step, world_title, world_units), s in zip(
            engine["channels"], world["channels"], signals):
        assert count == world_count == h["records"] * int(h["per_record"][s]) == 120000, (index, count)
        assert count / rate == 600
        assert title == world_title == h["label"][s].decode("ascii").strip(), (title, world_title)
        assert units == world_units == h["dimension"][s].decode("ascii").strip(), (units, world_units)
        ours, theirs = engine["samples"][index], world["samples"][index]
        worst = max(abs(a - b) for a, b in zip(ours, theirs))
        assert worst <= step, (title, worst, step)
    day, month, year = h["date"].split(".")
    hour, minute, second = h["time"].split(".")
    expected_start = "20%s-%s-%s %s:%s:%s" % (year, month, day, hour, minute, second)
    assert engine["start"] == world["start"] == expected_start == "2009-12-10 12:44:02", engine["start"]
    notes = annotations(bytes(data), h)
    assert [(round(o * rate), t) for o, t in notes] == engine["marks"], (notes, engine["marks"])
    assert [(o, t) for o, t in notes] == world["marks"], world["marks"]
    print("test_generator_2.edf (ASCII copy): 11 channels of 600 s within one digital step of EDFlib's values, "
          "start %s, units from the header, %d annotations as marks" % (engine["start"], len(notes)))


def check_refusals(build, folder):
    original = os.path.join(DATA, "test_generator_2.edf")
    engine = parse(probe(build, "read", original, os.path.join(folder, "original")))
    world = parse(probe(build, "edflib", original))
    assert engine["result"] == "0" and world["refused"], (engine, world["refused"])
    assert not engine["channels"]
    reason = engine["refused"][0]
    assert reason.endswith("(EDF header field 'physical dimension' of signal 9 holds a byte that is not ASCII)"), reason
    only_notes = os.path.join(DATA, "test_edfann.edf")
    with open(only_notes, "rb") as f:
        data = f.read()
    h = header(data)
    assert h["signals"] == 1 and h["label"][0].startswith(b"EDF Annotations")
    engine = parse(probe(build, "read", only_notes, os.path.join(folder, "notes")))
    assert engine["result"] == "0" and engine["refused"][0].endswith("(the file holds no signals)"), engine
    assert not engine["channels"] and not engine["marks"]
    world = parse(probe(build, "edflib", only_notes))
    assert not world["channels"] and len(world["marks"]) == len(annotations(data, h)) == 856
    print("refused: test_generator_2.edf as it is, as EDFlib refuses it: %s; test_edfann.edf: %s (its 856 "
          "annotations have no signal to lie on)" % (reason, engine["refused"][0]))


def main():
    build = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        check_ascii_copy(build, folder)
        check_refusals(build, folder)


if __name__ == "__main__":
    main()
