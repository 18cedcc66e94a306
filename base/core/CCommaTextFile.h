// Comma-separated text files as the journal table and the macro sheets keep them.
#pragma once

#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

// Plain comma-separated text: no quoting, no trimming, a cell for every comma. GUI and
// worker threads alike; nothing is shared between calls.
class CCommaTextFile
{
public:
    CCommaTextFile() = delete;

    using LineCells = std::function<void(std::vector<wxString>& cells)>;

    // Reads the whole file as text: a byte-order mark selects its encoding, otherwise
    // UTF-8, with Latin-1 for a file that is no valid UTF-8. False, with text empty, when
    // the file cannot be opened or read; the toolkit's messages are kept quiet.
    static bool ReadText(const wxString& path, wxString& text);
    // Reads the whole file's bytes as they are. False, with bytes empty, when the file
    // cannot be opened or read; the toolkit's messages are kept quiet.
    static bool ReadBytes(const wxString& path, std::string& bytes);
    // Hands every line of the text to `line`, split into cells at each separator (a comma
    // unless told). "\n", "\r\n" and "\r" end a line; an empty line gives one empty cell;
    // after a final line end no further line follows.
    static void ForEachLine(const wxString& text, const LineCells& line, wchar_t separator = L',');
};
