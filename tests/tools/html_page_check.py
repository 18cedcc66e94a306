"""Outside check of a journal saved as a web page: python3's html.parser reads the page
back (every element closed in order, leaving open only those whose end tag HTML lets a
reader imply), its text holds the given pieces in order, its pictures are files or inline
data with the given bytes, and a headless Chromium showing the page paints the given
colour.

usage: html_page_check.py PAGE [--text "a|b|..."] [--files N] [--inline FILE,FILE,...]
                          [--colour RRGGBB] [--moved]
--files N: exactly N pictures, each a reference relative to the page (no scheme, no
leading "/", reserved characters escaped) of an existing file in "<name>_files" beside the
page. --inline: the pictures are data: URIs whose base64 decodes to the bytes of these
files, in order. --moved: the page and its "<name>_files" folder are moved together to
another folder for the screenshot (and back afterwards), so that only references that
travel with the page show the pictures. A missing tool fails the check; it is never
skipped."""
import argparse
import base64
import contextlib
import html.parser
import os
import shutil
import subprocess
import sys
import tempfile
import urllib.parse
import urllib.request

VOID = {"img", "br", "hr", "meta", "link", "input"}
# Elements whose end tag a reader implies, so the page may leave them open.
IMPLIED_END = {"p", "li", "td", "tr"}


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []
        self.text = []
        self.sources = []
        self.faults = []

    def handle_starttag(self, tag, attrs):
        if tag == "img":
            self.sources.append(dict(attrs).get("src", ""))
        if tag not in VOID:
            self.stack.append(tag)

    def handle_startendtag(self, tag, attrs):
        if tag == "img":
            self.sources.append(dict(attrs).get("src", ""))
        elif tag not in VOID:
            self.faults.append("<%s/> is not an empty element" % tag)

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if tag not in self.stack:
            self.faults.append("</%s> closes nothing (open: %s)" % (tag, self.stack))
            return
        while self.stack:
            top = self.stack.pop()
            if top == tag:
                return
            if top not in IMPLIED_END:
                self.faults.append("</%s> while <%s> is open" % (tag, top))

    def handle_data(self, data):
        self.text.append(data)


def normalised(text):
    return " ".join(text.replace("\u00a0", " ").split())


def check_structure(page, failures):
    left = [tag for tag in page.stack if tag not in IMPLIED_END]
    if left:
        failures.append("elements never closed: %s" % left)
    failures.extend(page.faults)


def check_text(page, pieces, failures):
    text = normalised("".join(page.text))
    at = 0
    for piece in pieces:
        found = text.find(normalised(piece), at)
        if found < 0:
            failures.append("text %r not found after position %d in %r" % (piece, at, text))
            return
        at = found + len(normalised(piece))


# What a path segment of a reference may hold unescaped: the unreserved characters.
UNRESERVED = set("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~")


def check_files(path, page, count, failures):
    if len(page.sources) != count:
        failures.append("%d pictures, expected %d" % (len(page.sources), count))
    folder = os.path.splitext(os.path.abspath(path))[0] + "_files"
    for source in page.sources:
        parsed = urllib.parse.urlsplit(source)
        if parsed.scheme or parsed.netloc or source.startswith("/"):
            failures.append("picture %r is not relative to the page" % source)
            continue
        for segment in source.split("/"):
            plain = urllib.parse.unquote(segment)
            if any(c not in UNRESERVED for c in segment.replace("%", "")) or \
                    urllib.parse.quote(plain, safe="") != segment:
                failures.append("picture %r leaves %r unescaped or escapes too much" % (source, segment))
        file = os.path.join(os.path.dirname(os.path.abspath(path)), urllib.parse.unquote(parsed.path))
        if not os.path.isfile(file):
            failures.append("picture file %s is missing" % file)
        elif os.path.dirname(file) != folder:
            failures.append("picture file %s is not in %s" % (file, folder))


@contextlib.contextmanager
def moved(path):
    """The page and its picture folder moved together into a new folder whose own name
    holds a blank and a "#"; moved back afterwards. Yields the page's new path."""
    page = os.path.abspath(path)
    folder = os.path.splitext(page)[0] + "_files"
    with tempfile.TemporaryDirectory() as root:
        target = os.path.join(root, "moved # here")
        os.mkdir(target)
        new_page = os.path.join(target, os.path.basename(page))
        new_folder = os.path.join(target, os.path.basename(folder))
        shutil.move(page, new_page)
        if os.path.isdir(folder):
            shutil.move(folder, new_folder)
        try:
            yield new_page
        finally:
            if os.path.isdir(new_folder):
                shutil.move(new_folder, folder)
            shutil.move(new_page, page)


def check_inline(page, files, failures):
    if len(page.sources) != len(files):
        failures.append("%d pictures, expected %d" % (len(page.sources), len(files)))
    for source, file in zip(page.sources, files):
        head, _, data = source.partition(";base64,")
        if not head.startswith("data:image/"):
            failures.append("picture source %r is not inline data" % source[:40])
            continue
        with open(file, "rb") as expected:
            if base64.b64decode(data, validate=True) != expected.read():
                failures.append("inline picture does not decode to the bytes of %s" % file)


def tool_failure(reads_pixels=True):
    """What keeps the screenshot from being taken (and read, when asked), or None."""
    if shutil.which("chromium") is None and shutil.which("chromium-browser") is None:
        return "chromium is not installed (tools/install-deps.sh installs it)"
    if reads_pixels and shutil.which("convert") is None:
        return "convert is not installed (tools/install-deps.sh installs imagemagick)"
    return None


def screenshot(path, shot, height=600):
    """Headless Chromium's PNG picture of the page, 800 pixels wide; None or what failed."""
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    with tempfile.TemporaryDirectory() as folder:
        # A profile of its own, so that no other Chromium on the machine takes the page.
        command = [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                   "--user-data-dir=" + os.path.join(folder, "profile"), "--window-size=800,%d" % height,
                   "--screenshot=" + shot, "file://" + urllib.request.pathname2url(os.path.abspath(path))]
        result = subprocess.run(command, capture_output=True, timeout=120)
    if result.returncode != 0 or not os.path.isfile(shot):
        return "chromium made no screenshot: %s" % result.stderr.decode(errors="replace")[-400:]
    return None


def check_colour(path, colour, failures):
    missing = tool_failure()
    if missing:
        failures.append(missing)
        return
    wanted = bytes.fromhex(colour)
    with tempfile.TemporaryDirectory() as folder:
        shot = os.path.join(folder, "shot.png")
        failure = screenshot(path, shot)
        if failure:
            failures.append(failure)
            return
        raw = subprocess.run([shutil.which("convert"), shot, "-depth", "8", "rgb:-"], capture_output=True,
                             check=True).stdout
        near = 0
        for i in range(0, len(raw) - 2, 3):
            if all(abs(raw[i + k] - wanted[k]) <= 6 for k in range(3)):
                near += 1
        if near < 64:
            failures.append("the screenshot shows %d pixels of #%s, expected a picture of it" % (near, colour))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page")
    parser.add_argument("--text")
    parser.add_argument("--files", type=int)
    parser.add_argument("--inline")
    parser.add_argument("--colour")
    parser.add_argument("--moved", action="store_true")
    args = parser.parse_args()
    failures = []
    with open(args.page, encoding="utf-8") as source:
        page = Page()
        page.feed(source.read())
        page.close()
    check_structure(page, failures)
    if args.text:
        check_text(page, args.text.split("|"), failures)
    if args.files is not None:
        check_files(args.page, page, args.files, failures)
    if args.inline:
        check_inline(page, args.inline.split(","), failures)
    if args.colour and args.moved:
        with moved(args.page) as page:
            check_colour(page, args.colour, failures)
    elif args.colour:
        check_colour(args.page, args.colour, failures)
    for failure in failures:
        print(failure, file=sys.stderr)
    if not failures:
        done = ["structure"]
        if args.text:
            done.append("text")
        if args.files is not None:
            done.append("%d relative pictures" % args.files)
        if args.inline:
            done.append("inline pictures")
        if args.colour:
            done.append("#%s in the screenshot%s" % (args.colour, " after page and folder moved" if args.moved else ""))
        print("%s: %s" % (args.page, ", ".join(done)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
