"""Outside check of the mailbox of output changes: two changes of the digital lines handed
over before one recording pass are merged into one, and the devices' rule (written out
here on its own) makes of the merged change what it makes of the two in turn, for every
byte a device may hold and for devices whose lines start at 0, 8 and 24."""
import random
import subprocess
import sys

import zipcheck

ALL = 0xFFFFFFFF


def device(byte, on, keep, first_line):
    """What a device whose lines start at first_line makes of its byte and one change."""
    if on == 0 and keep == ALL:
        return byte
    return ((on >> first_line) | byte) & (keep >> first_line) & 0xFF


def pairs():
    """On and keep sets of two changes: the macro step's forms and a seeded random mix."""
    sets = [0, ALL, 0x1, 0x2, 0x6, ALL & ~0x1, ALL & ~0x4, ALL & ~0xFF, 0xFF00, ALL & ~0xFF00,
            0x80000000, ALL & ~0x01000000]
    table = [(a, b, c, d) for a in sets[:6] for b in sets[:6] for c in sets[:6] for d in sets[:6]]
    rng = random.Random(1605)
    for _ in range(400):
        table.append(tuple(rng.choice(sets) if rng.random() < 0.5 else rng.getrandbits(32) for _ in range(4)))
    return table


def main():
    build = sys.argv[1]
    probe = zipcheck.probe(build, "outchange_probe")
    table = pairs()
    text = "".join("%d %d %d %d\n" % row for row in table)
    out = subprocess.run([probe], input=text, capture_output=True, text=True, check=True).stdout.split("\n")
    failures = []
    if len(out) - 1 != len(table):
        failures.append("%d answers for %d changes" % (len(out) - 1, len(table)))
    for row, line in zip(table, out):
        on1, keep1, on2, keep2 = row
        on, keep = (int(v) for v in line.split())
        for first_line in (0, 8, 24):
            for byte in range(256):
                merged = device(byte, on, keep, first_line)
                in_turn = device(device(byte, on1, keep1, first_line), on2, keep2, first_line)
                if merged != in_turn:
                    failures.append("changes %s from byte %d at line %d: merged %d, in turn %d"
                                    % (row, byte, first_line, merged, in_turn))
                    break
    zipcheck.finish(failures[:20])


if __name__ == "__main__":
    main()
