// Joining the results text and its comma-separated form.
#include "CResultsText.h"

#include <algorithm>

wxString CResultsText::TableHeader(const std::vector<wxString>& shown_labels)
{
    wxString header;
    // The first label is skipped, but its tab is kept: labels Sel, Time and HR give a tab, Time, a
    // tab, HR and the line feed.
    for (size_t k = 1; k < shown_labels.size(); ++k) {
        header += wxT('\t');
        header += shown_labels[k];
    }
    header += wxT('\n');
    return header;
}

wxString CResultsText::SelectionHeader(const std::vector<wxString>& shown_labels, int left, int right)
{
    wxString header;
    // A negative left starts at column 0, and a right before left gives just the line feed. A
    // column past the labels still adds its tab, so the header has as many fields as the selection
    // has columns.
    for (int c = std::max(left, 0); c <= right; ++c) {
        if (size_t(c) < shown_labels.size())
            header += shown_labels[size_t(c)];
        header += wxT('\t');
    }
    header += wxT('\n');
    return header;
}

wxString CResultsText::Compose(const wxString& title, const wxString& info, const wxString& sel, const wxString& table,
                               const wxString& results, const wxString& footer)
{
    wxString text;
    // The 3 covers the line feed after the title and the two before the results.
    text.reserve(title.length() + info.length() + sel.length() + table.length() + results.length() + footer.length() +
                 3);
    AppendHead(text, title, info, sel);
    text += table;
    AppendTail(text, results, footer);
    return text;
}

void CResultsText::AppendHead(wxString& out, const wxString& title, const wxString& info, const wxString& sel)
{
    out << title << wxT('\n') << info << sel;
}

void CResultsText::AppendTail(wxString& out, const wxString& results, const wxString& footer)
{
    out << wxT("\n\n") << results << footer;
}

wxString CResultsText::ToCsv(const wxString& text)
{
    // Each tab grows from one character to two, so the tab count is exactly the extra room needed.
    const size_t tabs = size_t(std::count(text.begin(), text.end(), wxT('\t')));
    wxString csv;
    csv.reserve(text.length() + tabs);
    size_t from = 0;
    for (size_t tab = text.find(wxT('\t')); tab != wxString::npos; tab = text.find(wxT('\t'), from)) {
        csv.append(text, from, tab - from);
        csv += wxT(", ");
        from = tab + 1;
    }
    // The rest after the last tab, or the whole text when it has none.
    csv.append(text, from, wxString::npos);
    return csv;
}
