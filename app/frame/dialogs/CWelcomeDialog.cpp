/*
 * Shows a local HTML page with a check box and an OK button. The constructor with arguments runs
 * Init, Create and the page load in that order: Init must come before the controls are made, as it
 * clears their pointers, and the page can only go into an existing HTML window.
 */
#include "CWelcomeDialog.h"

#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CWelcomeDialog, CZvoDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CWelcomeDialog, CZvoDialog)
    EVT_CHECKBOX(ID_CHECKBOX, CWelcomeDialog::OnCheckboxClick)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{

    // Looked up by its bare name, in the working folder.
    const wxChar* const QUICK_START_PAGE = wxT("quickstart.html");

} // namespace

// Only sets the members; the window itself needs a later call to Create, which does not load the
// page.
CWelcomeDialog::CWelcomeDialog()
{
    Init();
}

CWelcomeDialog::CWelcomeDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
    LoadQuickStartPage();
}

bool CWelcomeDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                            const wxSize& size, long style)
{
    return CreateDialog(parent, id, caption, pos, size, style);
}

void CWelcomeDialog::Init()
{
    // The members have no initial values in the class, so each constructor has to run this first.
    m_html_window = nullptr;
    m_check_box = nullptr;
    m_dont_show_again = false;
}

void CWelcomeDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);

    m_html_window = new wxHtmlWindow(this, ID_HTMLWINDOW, wxDefaultPosition, wxSize(700, 500),
                                     wxHW_SCROLLBAR_AUTO | wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL, wxT("htmlWindow"));
    // Proportion 1 gives the page all the extra height when the dialog grows; the check box keeps
    // its own.
    column->Add(m_html_window, 1, wxGROW | wxALL, 5);

    m_check_box = new wxCheckBox(this, ID_CHECKBOX, _("Don't show this window again"));
    m_check_box->SetValue(false);
    column->Add(m_check_box, 0, wxALL, 5);

    AddButtonRow(this, column, wxALIGN_CENTER_HORIZONTAL | wxALL, {wxID_OK});
}

void CWelcomeDialog::LoadQuickStartPage()
{
    // Without the file the HTML window simply stays empty.
    if (m_html_window && wxFileExists(QUICK_START_PAGE))
        m_html_window->LoadFile(wxFileName(QUICK_START_PAGE));
}

void CWelcomeDialog::OnCheckboxClick(wxCommandEvent&)
{
    // Stays false until the first click, which matches the unticked box CreateControls makes.
    m_dont_show_again = m_check_box->GetValue();
}
