// The journal, the lab notebook in the main frame's "Journal" pane.
#pragma once

#include <wx/panel.h>
#include <wx/string.h>

class CPlxDocument;
class wxGrid;
class wxNotebook;
class wxRichTextCtrl;

// A notebook with the pages "Table" (the journal table, no rows yet) and "Editor" (a
// rich-text editor that formats with the application's style sheet). Sending data to the
// journal, the redirect file, the formatting toolbar and printing come with their own
// work. GUI thread only.
class CJournalPanel : public wxPanel
{
public:
    CJournalPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0);

    // Appends text to the journal. Not built yet: reports so and leaves the journal as it is.
    void AddToJournal(const wxString& text);

    wxNotebook* m_notebook = nullptr;
    wxGrid* m_sheet = nullptr;
    wxRichTextCtrl* m_editor = nullptr;

private:
    void CreateControls();

    CPlxDocument* m_document = nullptr;

    wxDECLARE_CLASS(CJournalPanel);
};
