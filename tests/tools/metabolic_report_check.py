"""Outside check of a metabolic report page: python3's html.parser reads it back (every
element closed in order), every picture it names is a file that exists (a relative
source is taken beside the page), every table that should have borders has them as an
attribute, and a headless Chromium showing the page paints the given colours.

usage: metabolic_report_check.py PAGE [--pictures N] [--colour RRGGBB,...] [--no-colour RRGGBB]
                                 [--screenshot PNG [--height PIXELS]]
--pictures N: exactly N pictures. --colour: each colour shows in at least 64 pixels of
the screenshot. --no-colour: the colour shows in fewer than 64 pixels. --screenshot: keeps
Chromium's picture of the page, 800 pixels wide and PIXELS (600) high, in PNG for the caller
to read. A missing tool
fails the check; it is never skipped."""
import argparse
import os
import sys
import urllib.parse
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import html_page_check  # noqa: E402


class Report(html_page_check.Page):
    def __init__(self):
        super().__init__()
        self.bordered_styles = []

    def handle_starttag(self, tag, attrs):
        super().handle_starttag(tag, attrs)
        values = dict(attrs)
        # A border written inside the style attribute's value is no border.
        if tag == "table" and "border=" in (values.get("style") or ""):
            self.bordered_styles.append(values.get("style"))


def picture_file(page_path, source):
    if source.startswith("file:"):
        return urllib.request.url2pathname(urllib.parse.urlparse(source).path)
    if os.path.isabs(source):
        return source
    return os.path.join(os.path.dirname(os.path.abspath(page_path)), urllib.request.url2pathname(source))


def count_colour(page_path, colour):
    failures = []
    html_page_check.check_colour(page_path, colour, failures)
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page")
    parser.add_argument("--pictures", type=int)
    parser.add_argument("--colour")
    parser.add_argument("--no-colour")
    parser.add_argument("--screenshot")
    parser.add_argument("--height", type=int, default=600)
    args = parser.parse_args()
    failures = []
    with open(args.page, encoding="utf-8") as source:
        page = Report()
        page.feed(source.read())
        page.close()
    html_page_check.check_structure(page, failures)
    for style in page.bordered_styles:
        failures.append("a table's border is inside its style: %r" % style)
    if args.pictures is not None and len(page.sources) != args.pictures:
        failures.append("%d pictures, expected %d" % (len(page.sources), args.pictures))
    for source in page.sources:
        if not source:
            failures.append("a picture without a source")
        elif not os.path.isfile(picture_file(args.page, source)):
            failures.append("picture %s is missing" % source)
    if args.colour:
        for colour in args.colour.split(","):
            failures.extend(count_colour(args.page, colour))
    if args.no_colour and not count_colour(args.page, args.no_colour):
        failures.append("the screenshot shows #%s, expected none of it" % args.no_colour)
    if args.screenshot:
        failure = html_page_check.tool_failure(False) or html_page_check.screenshot(args.page, args.screenshot,
                                                                              args.height)
        if failure:
            failures.append(failure)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
