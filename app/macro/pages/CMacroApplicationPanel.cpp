#include "CMacroApplicationPanel.h"

#include "CMacroObject.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMacroApplicationPanel, CMacroStepPage);

CMacroApplicationPanel::CMacroApplicationPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                               long style)
{
    Create(parent, id, pos, size, style);
}

void CMacroApplicationPanel::CreateControls()
{
    wxBoxSizer* column = LayOutInColumn();
    m_target = new wxTextCtrl(this, ID_TARGET, wxEmptyString);
    column->Add(m_target, 1, wxEXPAND | wxALL, 5);
}

void CMacroApplicationPanel::LoadMacroObject(CMacroObject* step)
{
    ShowFirstText(*step, m_target);
}

void CMacroApplicationPanel::SaveMacroObject(CMacroObject* step)
{
    step->m_string_params = {m_target->GetValue()};
}
