// The marks list written as a tab- or comma-separated text file.
#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

class CMarkListModel;

// One header line, then one line per row: the mark text, the file time, the time of day,
// the channel label and the channel value, each field followed by the separator (a tab, or
// a comma and a blank), every line ending in a line feed, UTF-8. The two numbers carry a
// point whatever the user's locale, so that the comma of a ", " file stays a separator. A
// field that holds the separator character, a quote or a line break would break the row: in
// a comma file such a field is quoted (quotes doubled), in a tab file its tabs and line
// breaks become blanks.
class CMarksExport
{
public:
    CMarksExport() = delete;

    enum Kind
    {
        TAB_SEPARATED = 0,
        COMMA_SEPARATED = 1,
    };

    // Tab-separated under the first filter or when the name's extension holds "txt".
    static Kind KindOf(int filter_index, const wxString& path);
    // The path with the extension of its kind, replaced or added.
    static wxString PathFor(const wxString& path, Kind kind);

    static wxString Separator(Kind kind);
    static wxString Field(const wxString& text, Kind kind);
    static wxString Line(const std::vector<wxString>& fields, Kind kind);
    static wxString Header(Kind kind);
    // The whole file for the rows, as UTF-8 bytes.
    static std::string Text(const CMarkListModel& model, const std::vector<int>& rows, Kind kind);
    // Writes the bytes; false when the file cannot be created, written or closed.
    static bool WriteFile(const wxString& path, const std::string& bytes);
};
