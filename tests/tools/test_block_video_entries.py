"""A block's video in the data file: an archive that python3's zipfile wrote, holding a block
with its video "pmvideo.mp4" and its record "videocapture.txt", is read by the data module and
written again; unzip tests the written file, the video comes back byte for byte and the record
as its text. A video entry whose bytes do not match its CRC-32 fails the read."""
import os
import random
import subprocess
import sys
import tempfile
import zipfile

import zipcheck

RECORD = ("BEGIN_VIDEOCAPTURE_DATA_SETTINGS\nSTARTTIME^2024-03-01^10:00:01^250\n"
          "VIDEOCAPTURE_TIME_OFFSET^-1.5000000000000000^\nEND_VIDEOCAPTURE_DATA_SETTINGS \n").encode()
VIDEO = "blk0//pmvideo.mp4"
VIDEO_RECORD = "blk0//videocapture.txt"


def with_video(source, target, video, damaged=False):
    """source's entries with the first block's video and record after its other entries; the
    video stored, so that damaging it changes its bytes and not the archive's layout."""
    with zipfile.ZipFile(source) as archive:
        entries = [(info.filename, archive.read(info)) for info in archive.infolist()]
    last = max(i for i, (name, _) in enumerate(entries) if name.startswith("blk0//"))
    with zipfile.ZipFile(target, "w") as out:
        for i, (name, data) in enumerate(entries):
            out.writestr(name, data, compress_type=zipfile.ZIP_DEFLATED)
            if i == last:
                out.writestr(VIDEO, video, compress_type=zipfile.ZIP_STORED)
                out.writestr(VIDEO_RECORD, RECORD, compress_type=zipfile.ZIP_DEFLATED)
    if damaged:
        with open(target, "r+b") as file:
            content = file.read()
            at = content.index(video[:64]) + len(video) // 2
            file.seek(at)
            file.write(bytes([content[at] ^ 0xFF]))


def read_and_write(engine, path, folder):
    run = subprocess.run([engine, "read", path, folder], capture_output=True, text=True, check=True)
    result, written = run.stdout.split("\n")[:2]
    return result, written


def main():
    build = sys.argv[1]
    program = zipcheck.probe(build, "datafile_probe")
    engine = zipcheck.probe(build, "datafile_engine_probe")
    failures = []
    video = random.Random(5).randbytes(300000)
    with tempfile.TemporaryDirectory() as folder:
        written = subprocess.run([program, "write", folder], capture_output=True, text=True, check=True)
        source = written.stdout.split("\n")[0]

        whole = os.path.join(folder, "video.zvodata")
        with_video(source, whole, video)
        result, path = read_and_write(engine, whole, os.path.join(folder, "whole"))
        if result != "result 0 0":
            failures.append("a file with a video: read and write gave %s" % result)
        else:
            zipcheck.unzip_test(path, failures)
            with zipfile.ZipFile(path) as archive:
                names = archive.namelist()
                for name in (VIDEO, VIDEO_RECORD):
                    if name not in names:
                        failures.append("%s is not in the written file: %s" % (name, names))
                if VIDEO in names and archive.read(VIDEO) != video:
                    failures.append("the written video differs from the one read")
                if VIDEO_RECORD in names and archive.read(VIDEO_RECORD) != RECORD:
                    failures.append("the written record is %r" % archive.read(VIDEO_RECORD))
                if any(name.startswith("blk1//") and name.endswith(("pmvideo.mp4", "videocapture.txt"))
                       for name in names):
                    failures.append("the block without video got video entries: %s" % names)

        damaged = os.path.join(folder, "damaged.zvodata")
        with_video(source, damaged, video, damaged=True)
        with zipfile.ZipFile(damaged) as archive:
            if archive.testzip() != VIDEO:
                failures.append("the damage did not reach the video entry alone")
        result, _ = read_and_write(engine, damaged, os.path.join(folder, "damaged"))
        if result.split()[:2] == ["result", "0"]:
            failures.append("a video that fails its CRC-32 was read as whole: %s" % result)
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
