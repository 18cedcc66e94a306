"""Outside check of a journal saved as OpenDocument Text: the package's first local header
is the "mimetype" entry, stored, without extra field and holding the media type, so that
`file --mime-type` names it; python3's zipfile reads the package (entry names and order,
deflate, CRCs), unzip tests it, xmllint reads every XML entry, the manifest lists every
entry with its media type, and LibreOffice, converting it to PDF, writes the journal's
words in order (read back by pdftotext).

usage: odt_package_check.py PACKAGE --names a,b,... [--words "w1 w2 ..."]
A missing tool fails the check; it is never skipped."""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zipfile
import zlib

import zipcheck

MEDIA_TYPE = b"application/vnd.oasis.opendocument.text"
MANIFEST = "{urn:oasis:names:tc:opendocument:xmlns:manifest:1.0}"
# The first bytes of the picture formats the journal stores, by media type.
PICTURE_MAGIC = {"image/png": b"\x89PNG\r\n\x1a\n", "image/jpeg": b"\xff\xd8\xff", "image/gif": b"GIF8",
                 "image/bmp": b"BM", "image/tiff": (b"II*\x00", b"MM\x00*")}


def check_media_type_entry(path, failures):
    """The package's media type where readers look for it: the first local header names
    "mimetype", is stored (method 0) with its sizes and CRC in the header, and has no extra
    field, so that the media type follows the name at offset 38."""
    with open(path, "rb") as package:
        head = package.read(30 + 8 + len(MEDIA_TYPE))
    if len(head) < 30 or head[:4] != b"PK\x03\x04":
        failures.append("%s does not begin with a local file header" % path)
        return
    flags, method = struct.unpack_from("<HH", head, 6)
    crc, compressed, size, name_length, extra_length = struct.unpack_from("<IIIHH", head, 14)
    name = head[30:30 + name_length]
    if name != b"mimetype":
        failures.append("the first entry is %r, expected 'mimetype'" % name)
        return
    if method != 0:
        failures.append("the mimetype entry is compressed (method %d), expected stored" % method)
    if extra_length != 0:
        failures.append("the mimetype entry has an extra field of %d bytes" % extra_length)
    if flags & 0x08 or compressed != len(MEDIA_TYPE) or size != len(MEDIA_TYPE):
        failures.append("the mimetype entry's header does not give its size (flags %#x, sizes %d, %d)"
                        % (flags, compressed, size))
    if head[30 + name_length + extra_length:] != MEDIA_TYPE:
        failures.append("the mimetype entry holds %r" % head[30 + name_length + extra_length:])
    if zlib.crc32(MEDIA_TYPE) != crc:
        failures.append("the mimetype entry's CRC is wrong")


def check_file_type(path, failures):
    tool = shutil.which("file")
    if tool is None:
        failures.append("file is not installed (tools/install-deps.sh installs it)")
        return
    result = subprocess.run([tool, "--brief", "--mime-type", path], capture_output=True, text=True)
    if result.stdout.strip() != MEDIA_TYPE.decode():
        failures.append("file --mime-type says %r" % result.stdout.strip())


def check_manifest(archive, failures):
    """The manifest names the package's media type for "/" and lists every other entry but
    itself and "mimetype"; a picture's media type agrees with its bytes."""
    try:
        root = ElementTree.fromstring(archive.read("META-INF/manifest.xml"))
    except (KeyError, ElementTree.ParseError) as error:
        failures.append("no readable manifest: %s" % error)
        return
    listed = {entry.get(MANIFEST + "full-path"): entry.get(MANIFEST + "media-type")
              for entry in root.iter(MANIFEST + "file-entry")}
    if listed.get("/") != MEDIA_TYPE.decode():
        failures.append("the manifest gives %r for the package, expected %s" % (listed.get("/"), MEDIA_TYPE.decode()))
    for name in archive.namelist():
        if name in ("mimetype", "META-INF/manifest.xml") or name.endswith("/"):
            continue
        if name not in listed:
            failures.append("the manifest does not list %s" % name)
        elif name.startswith("Pictures/"):
            magic = PICTURE_MAGIC.get(listed[name])
            if magic is None or not archive.read(name).startswith(magic):
                failures.append("%s is listed as %r, which its bytes are not" % (name, listed[name]))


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
        if info.filename != "mimetype" and info.compress_type != zipfile.ZIP_DEFLATED:
            failures.append("%s is not deflated" % info.filename)
        try:
            archive.read(info.filename)
        except (zipfile.BadZipFile, OSError) as error:
            failures.append("%s cannot be read: %s" % (info.filename, error))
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
    pdftotext = shutil.which("pdftotext")
    if soffice is None:
        failures.append("soffice is not installed (tools/install-deps.sh installs libreoffice-writer-nogui)")
    if pdftotext is None:
        failures.append("pdftotext is not installed (tools/install-deps.sh installs poppler-utils)")
    if soffice is None or pdftotext is None:
        return
    # A profile of its own, so that no other LibreOffice running on the machine takes
    # the conversion over.
    profile = "file://" + os.path.join(folder, "profile")
    out = os.path.join(folder, "pdf")
    os.mkdir(out)
    result = subprocess.run(
        [soffice, "-env:UserInstallation=" + profile, "--headless", "--convert-to", "pdf", "--outdir", out, path],
        capture_output=True, text=True, timeout=300)
    converted = os.path.join(out, os.path.splitext(os.path.basename(path))[0] + ".pdf")
    if result.returncode != 0 or not os.path.exists(converted):
        failures.append("LibreOffice did not convert %s to PDF: %s %s" % (path, result.stdout, result.stderr))
        return
    text = subprocess.run([pdftotext, "-enc", "UTF-8", converted, "-"], capture_output=True, check=True).stdout
    text = text.decode("utf-8")
    at = 0
    for word in words:
        found = text.find(word, at)
        if found < 0:
            failures.append("the PDF's text lacks %r after position %d: %r" % (word, at, text))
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
    check_media_type_entry(args.package, failures)
    check_file_type(args.package, failures)
    archive = check_zip(args.package, names, failures)
    zipcheck.unzip_test(args.package, failures)
    with tempfile.TemporaryDirectory() as folder:
        if archive is not None:
            check_xml(archive, folder, failures)
            check_manifest(archive, failures)
        if args.words:
            check_text(args.package, args.words.split(), folder, failures)
    for failure in failures:
        print(failure)
    if not failures:
        print("%s: mimetype first, stored, no extra field; file says %s; %d entries read; manifest complete%s"
              % (args.package, MEDIA_TYPE.decode(), len(archive.namelist()),
                 "; the PDF holds the %d words in order" % len(args.words.split()) if args.words else ""))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
