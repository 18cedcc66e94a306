"""Outside check of a journal saved as OpenDocument Text: python3's zipfile reads the
package (entry names and order, deflate, CRCs), unzip tests it, xmllint reads every XML
entry, and LibreOffice, converting it to plain text, finds the journal's words in order.

usage: odt_package_check.py PACKAGE --names a,b,... [--words "w1 w2 ..."]
A missing tool fails the check; it is never skipped."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

import zipcheck


def check_zip(path, names, failures):
    try:
        archive = zipfile.ZipFile(path)
    except zipfile.BadZipFile as error:
        failures.append("%s: not a zip archive: %s" % (path, error))
        return None
    found = [info.filename for info in archive.infolist()]
    if names is not None and found != names:
        failures.append("entries %s, expected %s" % (found, names))
    for info in archive.infolist():
        if info.compress_type != zipfile.ZIP_DEFLATED:
            failures.append("%s is not deflated" % info.filename)
    bad = archive.testzip()
    if bad is not None:
        failures.append("%s: CRC or data of %s is wrong" % (path, bad))
    return archive


def check_xml(archive, folder, failures):
    xmllint = shutil.which("xmllint")
    if xmllint is None:
        failures.append("xmllint is not installed (tools/install-deps.sh installs libxml2-utils)")
        return
    for name in archive.namelist():
        if not name.endswith(".xml"):
            continue
        target = os.path.join(folder, name.replace("/", "_"))
        with open(target, "wb") as out:
            out.write(archive.read(name))
        result = subprocess.run([xmllint, "--noout", "--nonet", target], capture_output=True, text=True)
        if result.returncode != 0:
            failures.append("%s is not well-formed: %s" % (name, result.stderr.strip()))


def check_text(path, words, folder, failures):
    soffice = shutil.which("soffice")
    if soffice is None:
        failures.append("soffice is not installed (tools/install-deps.sh installs libreoffice-writer-nogui)")
        return
    # A profile of its own, so that no other LibreOffice running on the machine takes
    # the conversion over.
    profile = "file://" + os.path.join(folder, "profile")
    out = os.path.join(folder, "text")
    os.mkdir(out)
    result = subprocess.run(
        [soffice, "-env:UserInstallation=" + profile, "--headless", "--convert-to", "txt:Text (encoded):UTF8",
         "--outdir", out, path], capture_output=True, text=True, timeout=300)
    converted = os.path.join(out, os.path.splitext(os.path.basename(path))[0] + ".txt")
    if result.returncode != 0 or not os.path.exists(converted):
        failures.append("LibreOffice did not convert %s: %s %s" % (path, result.stdout, result.stderr))
        return
    with open(converted, encoding="utf-8-sig") as text_file:
        text = text_file.read()
    at = 0
    for word in words:
        found = text.find(word, at)
        if found < 0:
            failures.append("LibreOffice's text lacks %r after position %d: %r" % (word, at, text))
            return
        at = found + len(word)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("package")
    parser.add_argument("--names")
    parser.add_argument("--words")
    args = parser.parse_args()
    failures = []
    names = args.names.split(",") if args.names else None
    archive = check_zip(args.package, names, failures)
    zipcheck.unzip_test(args.package, failures)
    with tempfile.TemporaryDirectory() as folder:
        if archive is not None:
            check_xml(archive, folder, failures)
        if args.words:
            check_text(args.package, args.words.split(), folder, failures)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
