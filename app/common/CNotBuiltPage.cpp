/*
 * Fills the page with a single line of text built from its title. The title is stored before
 * CreatePanel is called, because CreateControls reads it.
 */
#include "CNotBuiltPage.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

CNotBuiltPage::CNotBuiltPage(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                             const wxString& title)
    : m_title(title)
{
    CreatePanel(parent, id, pos, size, style);
}

void CNotBuiltPage::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_not_built_line = new wxStaticText(this, wxID_ANY, wxString::Format(_("The %s page is not built yet."), m_title));
    column->Add(m_not_built_line, 0, wxALL, 10);
}
