"""Times python3's zipfile reading every entry of a data file (which inflates it and checks
each entry's CRC-32), zlib's raw deflate at the default level over the same bytes and pigz -6
on as many threads as the cores this process may run on (the entries as files), the
measures BenchDataFile's open and save are held against. The read gives its median (the
open's figure is a median too) and its best. Run it under the same taskset as
the benchmark. Usage:
    python3 bench/bench_datafile_python.py [archive] [repetitions] [read|pigz]
The archive defaults to the one BenchDataFile leaves in the temporary folder; with "read"
only the zipfile read is timed (the open's measure), with "pigz" only pigz (the save's second
measure, beside BenchDataFile's own zlib deflate)."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import zipfile
import zlib


def read_all(path):
    total = 0
    with zipfile.ZipFile(path) as archive:
        for info in archive.infolist():
            with archive.open(info) as entry:
                while True:
                    chunk = entry.read(1 << 20)
                    if not chunk:
                        break
                    total += len(chunk)
    return total


def deflate_all(entries):
    total = 0
    for data in entries:
        compressor = zlib.compressobj(zlib.Z_DEFAULT_COMPRESSION, zlib.DEFLATED, -15)
        total += len(compressor.compress(data)) + len(compressor.flush())
    return total


def pigz_all(paths, threads):
    for path in paths:
        subprocess.run(["pigz", "-6", "-p", str(threads), "-c", path], check=True, stdout=subprocess.DEVNULL)


def times_of(repetitions, work):
    times = []
    for _ in range(repetitions):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return times


def best_of(repetitions, work):
    return min(times_of(repetitions, work))


def read_text(times):
    """The read's median, the measure held against the open's median, and its best."""
    return "%.1f ms median, %.1f ms best of %d" % (statistics.median(times) * 1e3, min(times) * 1e3, len(times))


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(tempfile.gettempdir(), "zvobench_datafile.zvodata")
    repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    only = sys.argv[3] if len(sys.argv) > 3 else ""
    size = read_all(path)
    read_times = times_of(repetitions, lambda: read_all(path)) if only != "pigz" else [0]
    if only == "read":
        print("zipfile read of every entry: %s (%d bytes)" % (read_text(read_times), size))
        return
    with zipfile.ZipFile(path) as archive:
        entries = [archive.read(info) for info in archive.infolist()]
    if only != "pigz":
        compressed = deflate_all(entries)
        deflate_seconds = best_of(repetitions, lambda: deflate_all(entries))
        print("uncompressed bytes: %d, deflated: %d" % (size, compressed))
        print("zipfile read of every entry: %s" % read_text(read_times))
        print("zlib raw deflate at the default level: %.1f ms" % (deflate_seconds * 1e3))
    if shutil.which("pigz") is None:
        print("pigz: not installed")
        return
    threads = len(os.sched_getaffinity(0))
    with tempfile.TemporaryDirectory() as folder:
        paths = []
        for k, data in enumerate(entries):
            paths.append(os.path.join(folder, "entry%d" % k))
            with open(paths[-1], "wb") as file:
                file.write(data)
        pigz_seconds = best_of(repetitions, lambda: pigz_all(paths, threads))
    print("pigz -6 on %d threads: %.1f ms" % (threads, pigz_seconds * 1e3))


if __name__ == "__main__":
    main()
