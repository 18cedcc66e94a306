"""Outside reading of a macro file that the macro editor exported: UTF-8 text of exactly one
macro, opened by its BEGIN line with the name after 0x1D, closed by the END line with
nothing after it, every line ending in a line feed, five lines per step. Prints the macro
as "name <name>" and one line per step: category, add-mark flag and mark text, then the
int, float (as 32-bit floats, %.9g) and string parameters, each string in brackets with
its line feeds (written as 0x1C) shown as \\n."""
import struct
import sys

GS = "\x1d"


def values(line, key):
    if not line.startswith(key):
        raise ValueError("expected %s, found %r" % (key, line))
    fields = line.split(GS)
    return fields[1:]


def float32(text):
    return "%.9g" % struct.unpack("f", struct.pack("f", float(text)))[0]


def read(path):
    raw = open(path, "rb").read()
    text = raw.decode("utf-8")
    if not text.endswith("\n"):
        raise ValueError("the last line has no line feed")
    lines = text[:-1].split("\n")
    begin = lines[0].split(GS)
    if begin[0] != "BEGIN_MACRO_VECTOR_SETTINGS:" or len(begin) != 2:
        raise ValueError("first line %r" % lines[0])
    if lines[-1] != "END_MACRO_VECTOR_SETTINGS:":
        raise ValueError("last line %r" % lines[-1])
    body = lines[1:-1]
    if len(body) % 5:
        raise ValueError("%d step lines" % len(body))
    out = ["name " + begin[1]]
    for k in range(0, len(body), 5):
        head = values(body[k], "BEGIN_MACRO_OBJECT_SETTINGS:")
        ints = values(body[k + 1], "MACRO_OBJECT_INT_PARAM:")
        floats = values(body[k + 2], "MACRO_OBJECT_FLOAT_PARAM:")
        strings = values(body[k + 3], "MACRO_OBJECT_STRING_PARAM:")
        if body[k + 4] != "END_MACRO_OBJECT_SETTINGS:":
            raise ValueError("step end %r" % body[k + 4])
        shown = ["[" + s.replace("\x1c", "\\n") + "]" for s in strings]
        out.append("step %s %s %s | ints %s | floats %s | strings %s" % (
            head[0], head[1], head[2], " ".join(str(int(i)) for i in ints),
            " ".join(float32(f) for f in floats), " ".join(shown)))
    return out


def main():
    try:
        for line in read(sys.argv[1]):
            print(line)
    except (ValueError, UnicodeDecodeError, IndexError) as error:
        print("bad macro file: %s" % error)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
