// The results table as HTML, for the reports of the analysis modules.
#pragma once

#include <wx/string.h>

#include <vector>

// "<h3>" heading (when asked for), then a bordered table with one header cell per shown
// parameter and one data cell per shown parameter and grid row. Labels and cells are
// escaped (&, <, > and ") since marks typed by users, or placed by another program through
// the marking server, reach the cells.
class CResultsHtmlTable
{
public:
    // cells: rows x labels.size() texts, row after row.
    static wxString Write(const std::vector<wxString>& shown_labels, const std::vector<wxString>& cells,
                          bool with_heading, const wxString& heading);
    static wxString Escape(const wxString& text);
};
