// Field helpers of the macro record text.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class wxCLocaleTextInputStream;

// The lines of macro records, one after the other, for the readers of macros and their
// operations: from a stream, or from lines a caller has already taken.
class CMacroRecordLines
{
public:
    // The lines of in, read as UTF-8 text; any of LF, CR and CR LF ends a line.
    explicit CMacroRecordLines(wxInputStream& in);
    // The given lines, in order.
    explicit CMacroRecordLines(std::vector<wxString> lines);
    ~CMacroRecordLines();
    CMacroRecordLines(const CMacroRecordLines&) = delete;
    CMacroRecordLines& operator=(const CMacroRecordLines&) = delete;

    // The next line; false when there is none left.
    bool Next(wxString& line);

private:
    wxInputStream* m_in = nullptr;
    std::unique_ptr<wxCLocaleTextInputStream> m_text;
    std::vector<wxString> m_lines;
    size_t m_next = 0;
};

// Inside a macro record line the fields are separated by 0x1D, so that names, mark texts
// and messages may hold any printable character; a line end inside a name, a mark text or
// a string parameter is stored as 0x1C, so that every record line stays one line.
class CMacroRecord
{
public:
    CMacroRecord() = delete;

    static const wxString SEPARATOR;
    // The begin line of one macro, with its name.
    static const wxString KEY_BEGIN_MACRO;
    // The end line of one macro; an operation reader that meets it has no operation left.
    static const wxString KEY_END_MACRO;

    // The fields of a line split at every 0x1D: an empty field between two separators is
    // an empty value, empty fields after the last non-empty one are none. Field 0, the
    // keyword field, is always there. Readers look for their keywords in it only, so that
    // a name or a text holding a keyword never passes for that keyword's line.
    static std::vector<wxString> SplitFields(const wxString& line);
    // The fields of a line split at every 0x1D, each one kept: every separator starts a
    // value, an empty one at the end of the line included. The string parameters' line,
    // whose writer puts a separator before each value, is split so.
    static std::vector<wxString> SplitEveryField(const wxString& line);

    // A name, mark text or string parameter as written: each line end (LF, CR or CR LF)
    // becomes 0x1C and the separator 0x1D a blank, so that the text stays one field.
    static wxString ToRecordText(const wxString& text);
    // Such a text as read back: 0x1C becomes a line feed.
    static wxString FromRecordText(const wxString& text);
};
