#include "CJournalPanel.h"

#include "CNotBuiltReport.h"
#include "PlurimondApp.h"

#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(CJournalPanel, wxPanel);

CJournalPanel::CJournalPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel"))
{
    m_document = wxGetApp().GetDocument();
    CreateControls();
}

void CJournalPanel::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_notebook = new wxNotebook(this, wxID_ANY);
    column->Add(m_notebook, 1, wxEXPAND);
    m_sheet = new wxGrid(m_notebook, wxID_ANY);
    m_sheet->CreateGrid(0, 0);
    m_notebook->AddPage(m_sheet, _("Table"));
    m_editor = new wxRichTextCtrl(m_notebook, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                  wxVSCROLL | wxHSCROLL | wxWANTS_CHARS);
    if (wxRichTextStyleSheet* sheet = wxGetApp().GetStyleSheet())
        m_editor->SetStyleSheet(sheet);
    m_notebook->AddPage(m_editor, _("Editor"));
}

void CJournalPanel::AddToJournal(const wxString&)
{
    CNotBuiltReport::Report(this, wxT("CJournalPanel::AddToJournal"), _("Sending Text to the Journal"), true);
}
