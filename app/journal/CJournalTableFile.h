// The journal table's file "jrnl_table.txt": one line per row, cells joined by commas.
#pragma once

#include "CJournalRow.h"

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// A cell holding a comma, a double quote or a line break is written in double quotes,
// its quotes doubled, so that it comes back whole; every other cell is written as it is,
// so plain tables keep the bytes they always had. Cells are UTF-8 texts. Stateless; any
// thread.
class CJournalTableFile
{
public:
    CJournalTableFile() = delete;

    using Row = std::vector<std::string>;
    using Rows = std::vector<Row>;

    // The file's text of the rows, each line of `columns` fields ending in "\n"; a row
    // shorter than that ends in empty fields, a longer one is cut.
    static std::string Text(const Rows& rows, size_t columns);
    static std::string Text(const std::vector<CJournalRow>& rows, size_t columns);
    // Takes the next bytes of the text; false stops the writing.
    using Writer = std::function<bool(const char* bytes, size_t size)>;
    // Hands Text's bytes to `write`: at once, or for a text over 16 MB in pieces of that
    // size, so that a file gets few writes and a very long table is never held twice.
    // False as soon as `write` is.
    static bool Write(const Rows& rows, size_t columns, const Writer& write);
    // The same for rows as the table keeps them: a plain row's line is its text copied at
    // once, so that a long table costs little more than its bytes' write.
    static bool Write(const std::vector<CJournalRow>& rows, size_t columns, const Writer& write);
    // The rows of a file's text. "\n", "\r\n" and "\r" end a line outside quotes; an empty
    // line is a row of one empty cell; after a final line end no further row follows. A
    // quote that is never closed is taken as a plain character.
    static Rows Parse(const std::string& text);
    // Parse's rows as the table keeps them; a line without a quote is its row's text.
    static std::vector<CJournalRow> ParseJoined(const std::string& text);
    // The file's text in UTF-8, without its byte order mark: a file in UTF-8 as it is,
    // any other encoding as the toolkit's automatic conversion reads it. False, with the
    // text empty, when the file is missing or cannot be read.
    static bool ReadText(const wxString& path, std::string& text);
};
