#!/usr/bin/env python3
"""Writes the archives the archive tests extract, made by python's own zipfile, tarfile
and gzip modules: archive_fixtures.py FOLDER."""

import gzip
import io
import os
import sys
import tarfile
import zipfile


def write_zip(path, entries, folders=()):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for name in folders:
            archive.writestr(zipfile.ZipInfo(name), b"")
        for name, data in entries:
            archive.writestr(name, data)


def stored_zip(path, name, data):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_STORED) as archive:
        archive.writestr(name, data)


def tar_member(archive, name, kind, data=b"", mode=0o644, link=""):
    info = tarfile.TarInfo(name)
    info.type = kind
    info.mode = mode
    info.linkname = link
    info.size = len(data) if kind == tarfile.REGTYPE else 0
    archive.addfile(info, io.BytesIO(data) if kind == tarfile.REGTYPE else None)


def main():
    folder = sys.argv[1]
    at = lambda name: os.path.join(folder, name)
    write_zip(at("nested.zip"), [("a/b/c.txt", b"deep text"), ("top.txt", b"top" * 1000)], ["a/", "a/b/"])
    write_zip(at("folders.zip"), [], ["x/", "x/y/"])
    write_zip(at("progress.zip"), [("second.txt", b"2")], ["first/"])
    write_zip(at("twice.zip"), [("one.txt", b"first"), ("One.txt", b"case"), ("one.txt", b"again")])
    for name, entry in [("up.zip", "../x.txt"), ("deep_up.zip", "a/../../x.txt"), ("absolute.zip", "/abs.txt"),
                        ("backslash.zip", "a\\..\\..\\b/x.txt")]:
        write_zip(at(name), [("fine.txt", b"fine"), (entry, b"outside")])

    # A stored entry whose data byte is changed keeps its length: only the CRC tells.
    stored_zip(at("badcrc.zip"), "data.txt", b"ABCDEFGHIJ" * 10)
    raw = bytearray(open(at("badcrc.zip"), "rb").read())
    raw[raw.index(b"ABCDEFGHIJ") + 3] ^= 0x20
    open(at("badcrc.zip"), "wb").write(bytes(raw))
    write_zip(at("whole.zip"), [("big.bin", os.urandom(20000))])
    whole = open(at("whole.zip"), "rb").read()
    open(at("truncated.zip"), "wb").write(whole[: len(whole) // 2])

    with tarfile.open(at("mixed.tar"), "w", format=tarfile.GNU_FORMAT) as archive:
        tar_member(archive, "dir", tarfile.DIRTYPE, mode=0o755)
        tar_member(archive, "dir/link", tarfile.SYMTYPE, link="/etc/passwd")
        tar_member(archive, "dir/tool", tarfile.REGTYPE, b"#!/bin/sh\n", mode=0o4755)
        tar_member(archive, "plain.txt", tarfile.REGTYPE, b"plain", mode=0o640)
    with tarfile.open(at("up.tar"), "w", format=tarfile.GNU_FORMAT) as archive:
        tar_member(archive, "fine.txt", tarfile.REGTYPE, b"fine")
        tar_member(archive, "a\\..\\..\\b/x.txt", tarfile.REGTYPE, b"outside")
    with tarfile.open(at("big.tar"), "w", format=tarfile.GNU_FORMAT) as archive:
        tar_member(archive, "big.bin", tarfile.REGTYPE, os.urandom(20000))
    big = open(at("big.tar"), "rb").read()
    open(at("truncated.tar"), "wb").write(big[:8000])

    text = b"breath by breath\n" * 500
    open(at("good.gz"), "wb").write(gzip.compress(text))
    open(at("good.txt"), "wb").write(text)
    packed = bytearray(gzip.compress(text))
    packed[-6] ^= 0xFF  # the CRC of the trailer
    open(at("badcrc.gz"), "wb").write(bytes(packed))
    open(at("truncated.gz"), "wb").write(gzip.compress(text)[:60])


if __name__ == "__main__":
    main()
