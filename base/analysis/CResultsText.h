// The results text that "Copy" puts on the clipboard and "Export" writes.
#pragma once

#include <wx/string.h>

#include <vector>

// The pieces of the results text and its comma-separated form.
class CResultsText
{
public:
    // The header line of the table text: a tab and the label of every shown parameter after
    // the first (so that "Sel" before it becomes the first field), then a line feed.
    static wxString TableHeader(const std::vector<wxString>& shown_labels);
    // The header of a copied selection: the labels of the columns from left to right, each
    // followed by a tab, then a line feed; columns without a shown parameter give an empty
    // field.
    static wxString SelectionHeader(const std::vector<wxString>& shown_labels, int left, int right);
    // The title and a line feed, the information text, "Sel", the table text, two line feeds,
    // the results text and the footer.
    static wxString Compose(const wxString& title, const wxString& info, const wxString& sel, const wxString& table,
                            const wxString& results, const wxString& footer);
    // The parts before and after the table text, appended to out: Compose is head, table,
    // tail.
    static void AppendHead(wxString& out, const wxString& title, const wxString& info, const wxString& sel);
    static void AppendTail(wxString& out, const wxString& results, const wxString& footer);
    // Every tab of the text becomes a comma and one blank; nothing is quoted.
    static wxString ToCsv(const wxString& text);
};
