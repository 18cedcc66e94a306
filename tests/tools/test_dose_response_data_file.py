"""Outside check of the dose-response data file (.zvodrd): the GUI test program saves the 16
selections of a "Calculate"; python3's zipfile finds one deflated entry per record, named
"drdata,1" to "drdata,16" in order, each a whole record text with a good CRC, and unzip -t
agrees. python3 then writes archives for the loader: foreign entries and a reversed order (the
records come in archive order, the foreign ones skipped) and a damaged member (skipped, the
others kept)."""
import os
import re
import subprocess
import sys
import tempfile
import zipfile

import zipcheck

FILTER = "--gtest_filter=DRDialogTest.DataFileForTheOutsideCheck"


def run_program(program, displayed, env):
    run = subprocess.run(displayed + [program, FILTER], env=dict(os.environ, **env), capture_output=True,
                         text=True, timeout=240)
    return run


def record_text(concentration):
    return ("BEGIN_DOSERESPONSE_DATA\n  DRDATA_PARAM^ %d^ 0^ 5^ 1000^ 0^ 1^ 1^ 0^ \n"
            "DRDATA_BEGIN_DATA_VECTOR^\n0\n1\nDRDATA_END_DATA_VECTOR^\nEND_DOSERESPONSE_DATA\n" % concentration)


def loaded(program, displayed, path, failures):
    run = run_program(program, displayed, {"ZVO_DR_LOAD_FILE": path})
    found = re.search(r"^loaded concentrations:(.*)$", run.stdout, re.M)
    if run.returncode != 0 or found is None:
        failures.append("the GUI test program did not load %s:\n%s" % (path, run.stdout[-2000:]))
        return None
    return [int(v) for v in found.group(1).split()]


def main():
    build = sys.argv[1]
    program, displayed = zipcheck.gui_test_program(build)
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "ileum.zvodrd")
        run = run_program(program, displayed, {"ZVO_DR_DATA_FILE": path})
        if run.returncode != 0 or not os.path.exists(path):
            failures.append("the GUI test program saved no file:\n%s" % run.stdout[-3000:])
            zipcheck.finish(failures)
            return
        with zipfile.ZipFile(path) as archive:
            if archive.testzip() is not None:
                failures.append("%s: damaged entry %s" % (path, archive.testzip()))
            infos = archive.infolist()
            names = [i.filename for i in infos]
            if names != ["drdata,%d" % k for k in range(1, 17)]:
                failures.append("entry names %r" % names)
            for info in infos:
                text = archive.read(info).decode("utf-8")
                if info.compress_type != zipfile.ZIP_DEFLATED:
                    failures.append("%s is not deflated" % info.filename)
                if not text.startswith("BEGIN_DOSERESPONSE_DATA\n") or not text.endswith("END_DOSERESPONSE_DATA\n"):
                    failures.append("%s holds no whole record: %r" % (info.filename, text[:80]))
            if archive.comment:
                failures.append("an archive comment %r" % archive.comment)
        zipcheck.unzip_test(path, failures)

        # Foreign entries and a reversed order: records in archive order, the others skipped.
        foreign = os.path.join(folder, "foreign.zvodrd")
        with zipfile.ZipFile(foreign, "w", zipfile.ZIP_DEFLATED) as archive:
            archive.writestr("readme.txt", record_text(7))
            for c in (1000, 100, 10, 1):
                archive.writestr("drdata,%d" % {1000: 1, 100: 2, 10: 3, 1: 4}[c], record_text(c))
        got = loaded(program, displayed, foreign, failures)
        if got is not None and got != [1000, 100, 10, 1]:
            failures.append("foreign archive loaded %r" % got)

        # A damaged member adds nothing; the ones around it stay.
        damaged = os.path.join(folder, "damaged.zvodrd")
        with zipfile.ZipFile(damaged, "w", zipfile.ZIP_DEFLATED) as archive:
            for k, c in enumerate((1, 10, 100), start=1):
                archive.writestr("drdata,%d" % k, record_text(c) * 20)
        with zipfile.ZipFile(damaged) as archive:
            middle = archive.getinfo("drdata,2")
            start = middle.header_offset + 30 + len(middle.filename) + len(middle.extra)
        data = bytearray(open(damaged, "rb").read())
        data[start + middle.compress_size // 2] ^= 0x5A
        open(damaged, "wb").write(bytes(data))
        got = loaded(program, displayed, damaged, failures)
        if got is not None and got != [1, 100]:
            failures.append("damaged archive loaded %r" % got)
    zipcheck.finish(failures)


if __name__ == "__main__":
    main()
