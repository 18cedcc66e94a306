"""The engine opens no window: outside the folders of its chart controls, no file of it includes
a header of the toolkit's windows, drawing or controls, nor names a window or drawing type.
The engine links the toolkit's base, net and xml libraries only (see base/CMakeLists.txt), so
a window's code would not link there; this check also stops a header from taking a window
pointer that only its callers' code would dereference, and says which file and line.

A header of the toolkit passes when it belongs to those three libraries (TOOLKIT_BASE) or is
one of the few listed in ALSO_ALLOWED with the reason the engine needs it; any other header
of the toolkit fails, as does a window or drawing type in the code (WINDOW_TYPES).

usage: check_no_windows.py <engine folder> <folder of windows>...
       (the folders of windows are relative to the engine folder and are not checked)"""
import os
import re
import sys

# The headers of the toolkit's base, net and xml libraries: strings, streams, files, archives,
# dates, translations, logging, threads, events and their loops, sockets, XML.
TOOLKIT_BASE = {
    "afterstd.h", "any.h", "anystr.h", "app.h", "apptrait.h", "archive.h", "arrimpl.cpp", "arrstr.h",
    "atomic.h", "base64.h", "beforestd.h", "buffer.h", "build.h", "chartype.h", "checkeddelete.h",
    "chkconf.h", "clntdata.h", "cmdargs.h", "cmdline.h", "confbase.h", "config.h", "convauto.h", "cpp.h",
    "crt.h", "datetime.h", "datstrm.h", "debug.h", "defs.h", "dir.h", "dlimpexp.h", "dlist.h",
    "dynarray.h", "dynlib.h", "dynload.h", "encconv.h", "event.h", "eventfilter.h", "evtloop.h",
    "except.h", "features.h", "ffile.h", "file.h", "fileconf.h", "filefn.h", "filename.h", "filesys.h",
    "flags.h", "fontenc.h", "fs_arc.h", "fs_filter.h", "fs_inet.h", "fs_mem.h", "fs_zip.h", "hash.h",
    "hashmap.h", "hashset.h", "init.h", "intl.h", "iosfwrap.h", "ioswrap.h", "ipc.h", "ipcbase.h",
    "language.h", "link.h", "list.h", "listimpl.cpp", "localedefs.h", "log.h", "longlong.h",
    "lzmastream.h", "math.h", "memconf.h", "memory.h", "memtext.h", "mimetype.h", "module.h",
    "msgout.h", "msgqueue.h", "mstream.h", "numformatter.h", "object.h", "platform.h", "platinfo.h",
    "power.h", "process.h", "ptr_scpd.h", "ptr_shrd.h", "recguard.h", "regex.h", "rtti.h",
    "scopedarray.h", "scopedptr.h", "scopeguard.h", "sckaddr.h", "sckipc.h", "sckstrm.h",
    "secretstore.h", "sharedptr.h", "snglinst.h", "socket.h", "sstream.h", "stack.h", "stackwalk.h",
    "stdpaths.h", "stdstream.h", "stopwatch.h", "strconv.h", "stream.h", "string.h", "stringimpl.h",
    "stringops.h", "strvararg.h", "sysopt.h", "tarstrm.h", "textbuf.h", "textfile.h", "thread.h",
    "thrimpl.cpp", "time.h", "timer.h", "tls.h", "tokenzr.h", "tracker.h", "translation.h", "txtstrm.h",
    "typeinfo.h", "types.h", "unichar.h", "uri.h", "url.h", "ustring.h", "utils.h", "variant.h",
    "vector.h", "version.h", "versioninfo.h", "volume.h", "weakref.h", "wfstream.h", "wxchar.h",
    "wxcrt.h", "wxcrtbase.h", "wxcrtvararg.h", "xlocale.h", "xti.h", "xti2.h", "xtictor.h",
    "xtihandler.h", "xtiprop.h", "xtistrm.h", "xtitypes.h", "zipstrm.h", "zstream.h",
    # Without WX_PRECOMP (never defined here) only wx/defs.h.
    "wxprec.h",
}
# Folders of the toolkit's headers that belong to those libraries as a whole.
TOOLKIT_BASE_FOLDERS = ("meta/", "protocol/", "unix/", "xml/")

# Headers of the toolkit's core library that the engine includes for a reason of its own.
ALSO_ALLOWED = {
    # The 2-D point and rectangle value types of the curve rewriting, the averaged ERP graphs
    # and the stimulus protocol preview: plain numbers with inline members, no window.
    "geometry.h": "2-D point and rectangle value types, inline members only",
}

# The toolkit's window, control and drawing types.
WINDOW_TYPES = re.compile(
    r"\b(wxWindow|wxWindowBase|wxTopLevelWindow|wxFrame|wxDialog|wxPanel|wxControl|wxStaticText|"
    r"wxTextCtrl|wxButton|wxGauge|wxStatusBar|wxMenu|wxMenuBar|wxSizer|wxBoxSizer|wxScrolledWindow|"
    r"wxDC|wxPaintDC|wxClientDC|wxMemoryDC|wxBufferedDC|wxGraphicsContext|wxBitmap|wxImage|wxIcon|"
    r"wxCursor|wxColour|wxFont|wxPen|wxBrush|wxRegion|wxMessageDialog|wxProgressDialog)\b")
TOOLKIT_INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]wx/([^>"]+)[>"]')
LINE_COMMENT = re.compile(r"//.*$")
BLOCK_COMMENT = re.compile(r"/\*.*?\*/", re.S)
STRING = re.compile(r'"(?:\\.|[^"\\])*"')


def toolkit_header_allowed(header):
    return header in TOOLKIT_BASE or header in ALSO_ALLOWED or header.startswith(TOOLKIT_BASE_FOLDERS)


def code_lines(text):
    """The lines of a source without its comments and string literals, numbered as in the file."""
    text = BLOCK_COMMENT.sub(lambda m: "\n" * m.group(0).count("\n"), text)
    for number, line in enumerate(text.split("\n"), 1):
        yield number, line, STRING.sub('""', LINE_COMMENT.sub("", line))


def check_file(path, shown):
    failures = []
    with open(path, encoding="utf-8", errors="replace") as source:
        text = source.read()
    for number, line, code in code_lines(text):
        include = TOOLKIT_INCLUDE.match(line)
        if include:
            if not toolkit_header_allowed(include.group(1)):
                failures.append("%s:%d includes <wx/%s>, a header of the toolkit's windows" %
                                (shown, number, include.group(1)))
            continue
        window = WINDOW_TYPES.search(code)
        if window:
            failures.append("%s:%d names %s, a window or drawing type" % (shown, number, window.group(1)))
    return failures


def main():
    engine = os.path.abspath(sys.argv[1])
    windows = [os.path.join(engine, folder) for folder in sys.argv[2:]]
    failures = []
    checked = 0
    for parent, folders, names in os.walk(engine):
        folders[:] = sorted(f for f in folders if os.path.join(parent, f) not in windows)
        for name in sorted(names):
            if not name.endswith((".h", ".cpp", ".c")):
                continue
            path = os.path.join(parent, name)
            checked += 1
            failures.extend(check_file(path, os.path.relpath(path, engine)))
    for failure in failures:
        print("FAIL", failure)
    if not checked:
        failures.append("no file in the engine")
        print("FAIL no file in the engine:", engine)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
