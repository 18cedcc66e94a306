/*
 * Builds a complete HTML page as one string, from the heading through the header row to the data
 * rows. Table passes each text through Escape, so callers hand over plain text; text escaped
 * beforehand would show its entities literally.
 */
#include "CMarksHtml.h"

wxString CMarksHtml::Escape(const wxString& text)
{
    if (text.find_first_of(wxT("&<>")) == wxString::npos)
        return text;
    wxString escaped;
    escaped.reserve(text.length() + 8);
    // Each source character is looked at once, so the ampersand of an entity just added is not
    // escaped again.
    for (const wxUniChar c : text) {
        if (c == wxT('&'))
            escaped += wxT("&amp;");
        else if (c == wxT('<'))
            escaped += wxT("&lt;");
        else if (c == wxT('>'))
            escaped += wxT("&gt;");
        else
            escaped += c;
    }
    return escaped;
}

wxString CMarksHtml::Table(const wxString& title, const std::vector<wxString>& headings,
                           const std::vector<std::vector<wxString>>& rows)
{
    wxString html = wxT("<html><body>\n<h2>") + Escape(title) + wxT("</h2><table border='1'>");
    html += wxT("<tr>");
    for (const wxString& heading : headings)
        html += wxT("<th>") + Escape(heading) + wxT("</th>");
    html += wxT("</tr>\n");
    for (const std::vector<wxString>& row : rows) {
        html += wxT("<tr>");
        // A row gets as many cells as it holds; short rows are not padded to the headings.
        for (const wxString& cell : row)
            html += wxT("<td>") + Escape(cell) + wxT("</td>");
        html += wxT("</tr>\n");
    }
    html += wxT("</table>\n</body>\n</html>\n");
    return html;
}
