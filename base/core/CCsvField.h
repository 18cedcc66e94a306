// Free text as one field of a comma-separated line.
#pragma once

#include <wx/string.h>

#include <string>

class CCsvField
{
public:
    CCsvField() = delete;

    // Appends the text in UTF-8: a line break becomes a blank, and a field holding a comma
    // or a quote mark is quoted, its quote marks doubled.
    static void Append(std::string& line, const wxString& text);
};
