// Writing the HTML table row by row.
#include "CResultsHtmlTable.h"

// Goes through the source once, character by character, so the ampersand of an inserted entity is
// not escaped again: "a<b" becomes "a&lt;b".
wxString CResultsHtmlTable::Escape(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text) {
        if (c == wxT('&'))
            out += wxT("&amp;");
        else if (c == wxT('<'))
            out += wxT("&lt;");
        else if (c == wxT('>'))
            out += wxT("&gt;");
        else if (c == wxT('"'))
            out += wxT("&quot;");
        else
            out += c;
    }
    return out;
}

wxString CResultsHtmlTable::Write(const std::vector<wxString>& shown_labels, const std::vector<wxString>& cells,
                                  bool with_heading, const wxString& heading)
{
    wxString html;
    if (with_heading)
        html << wxT("<h3>") << Escape(heading) << wxT("</h3>\n");
    html << wxT("<br><table border='1' style='font-size:10px;'>") << wxT("<tr>\n");
    for (const wxString& label : shown_labels)
        html << wxT("<th>") << Escape(label) << wxT("</th>");
    html << wxT("</tr>\n");
    const size_t columns = shown_labels.size();
    // Whole rows only: 3 labels and 8 cells give 2 rows, and the last 2 cells are not written. The
    // test for no columns avoids a division by zero and leaves a table with an empty header row.
    const size_t rows = columns == 0 ? 0 : cells.size() / columns;
    for (size_t r = 0; r < rows; ++r) {
        html << wxT("<tr>");
        // Cell k of row r sits at r * columns + k, which stays inside cells because rows was
        // rounded down.
        for (size_t k = 0; k < columns; ++k)
            html << wxT("<td>") << Escape(cells[r * columns + k]) << wxT("</td>");
        html << wxT("</tr>\n");
    }
    html << wxT("</table>\n");
    return html;
}
