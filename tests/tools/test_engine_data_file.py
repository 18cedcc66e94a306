"""The data file written by the engine alone and the one the program saves are the same
entry for entry: from one saved file, the program's document opens it and saves it again
through its Save, and the data module without a document or a window reads it and writes it
again; python3's zipfile lists the same names in the same order with the same CRC-32 and
the same CRC sum as comment, and both open in the program with every sample."""
import os
import subprocess
import sys
import tempfile
import zipfile

import test_data_file_zip
import zipcheck


def entries(path):
    with zipfile.ZipFile(path) as archive:
        return [(info.filename, info.CRC) for info in archive.infolist()], archive.comment


def main():
    build = sys.argv[1]
    program = zipcheck.probe(build, "datafile_probe")
    resave = zipcheck.probe(build, "datafile_resave_probe")
    engine = zipcheck.probe(build, "datafile_engine_probe")
    if program is None or resave is None or engine is None:
        return
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        written = subprocess.run([program, "write", folder], capture_output=True, text=True, check=True)
        source = written.stdout.split("\n")[0]
        results = {}
        for name, probe in (("program", resave), ("engine", engine)):
            run = subprocess.run([probe, "read", source, os.path.join(folder, name)], capture_output=True, text=True,
                                 check=True)
            result, path = run.stdout.split("\n")[:2]
            if result != "result 0 0":
                failures.append("%s: open and save gave %s" % (name, result))
            results[name] = path
        if not failures:
            saved, path = results["program"], results["engine"]
            program_entries, program_comment = entries(saved)
            engine_entries, engine_comment = entries(path)
            names = [name for name, _ in program_entries]
            if names != [name for name, _ in engine_entries]:
                failures.append("names: program %s, engine %s" % (names, [n for n, _ in engine_entries]))
            for (name, crc), (_, engine_crc) in zip(program_entries, engine_entries):
                if crc != engine_crc:
                    failures.append("%s: CRC %08x from the program, %08x from the engine" % (name, crc, engine_crc))
            if program_comment != engine_comment:
                failures.append("comment %r from the program, %r from the engine" % (program_comment, engine_comment))
            test_data_file_zip.check_archive(path, test_data_file_zip.DATA_NAMES, failures)
            for name, opened in results.items():
                read = subprocess.run([program, "read", opened, os.path.join(folder, "read_" + name)],
                                      capture_output=True, text=True, check=True)
                if read.stdout.rstrip("\n").split("\n") != test_data_file_zip.expected_samples():
                    failures.append("the %s's file opens in the program with other samples" % name)
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
