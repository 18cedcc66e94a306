// Field helpers of the macro record text.
#pragma once

#include <wx/string.h>

#include <vector>

// Inside a macro record line the fields are separated by 0x1D, so that names, mark texts
// and messages may hold any printable character; a line feed inside a string parameter is
// stored as 0x1C, so that every record line stays one line.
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

    // A string parameter as written: line feeds become 0x1C.
    static wxString ToRecordText(const wxString& text);
    // A string parameter as read back: 0x1C becomes a line feed again.
    static wxString FromRecordText(const wxString& text);
};
