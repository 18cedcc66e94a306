// The marks list and the preset list printed as an HTML table.
#pragma once

#include <wx/string.h>

#include <vector>

// A heading (the data file's path), then a table with one header row and one row per grid
// row. Mark texts come from data files and from the marking server, so the heading and
// every cell are escaped: "&", "<" and ">" print as themselves instead of as markup.
class CMarksHtml
{
public:
    CMarksHtml() = delete;

    static wxString Escape(const wxString& text);
    static wxString Table(const wxString& title, const std::vector<wxString>& headings,
                          const std::vector<std::vector<wxString>>& rows);
};
