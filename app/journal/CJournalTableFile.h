// The journal table's file "jrnl_table.txt": one line per row, cells joined by commas.
#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

// A cell holding a comma, a double quote or a line break is written in double quotes,
// its quotes doubled, so that it comes back whole; every other cell is written as it is,
// so plain tables keep the bytes they always had. Stateless; any thread.
class CJournalTableFile
{
public:
    CJournalTableFile() = delete;

    using Rows = std::vector<std::vector<wxString>>;

    // The cell as one field of a line.
    static wxString Field(const wxString& cell);
    // The field of the cell appended to a line in UTF-8.
    static void AppendField(std::string& line, const wxString& cell);
    // The rows of a file's text. "\n", "\r\n" and "\r" end a line outside quotes; an empty
    // line is a row of one empty cell; after a final line end no further row follows. A
    // quote that is never closed is taken as a plain character.
    static Rows Parse(const wxString& text);
};
