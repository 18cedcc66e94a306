#include "CMacroMessagePanel.h"

#include "CFixedChoice.h"
#include "CMacroObject.h"
#include "MacroControlRow.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMacroMessagePanel, CMacroStepPage);

CMacroMessagePanel::CMacroMessagePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
{
    Create(parent, id, pos, size, style);
}

void CMacroMessagePanel::CreateControls()
{
    wxBoxSizer* column = LayOutInColumn();
    m_kind_choice = CFixedChoice::Make(this, ID_KIND, {_("Text"), _("HTML")});
    m_wait_check = new wxCheckBox(this, ID_WAIT, _("Wait until message is closed"));
    macro_layout::AddRow(column, wxEXPAND, 0, {m_kind_choice, m_wait_check});
    // Room for a few lines: the editor gives the page only the height it asks for.
    m_message = new wxTextCtrl(this, ID_MESSAGE, wxEmptyString, wxDefaultPosition, wxSize(-1, 120), wxTE_MULTILINE);
    column->Add(m_message, 1, wxEXPAND | wxALL, 5);
}

void CMacroMessagePanel::LoadMacroObject(CMacroObject* step)
{
    const std::vector<int32_t>& ints = step->m_int_params;
    if (ints.size() >= 2) {
        SelectEntry(m_kind_choice, ints[0]);
        m_wait_check->SetValue(ints[1] != 0);
    }
    ShowFirstText(*step, m_message);
}

void CMacroMessagePanel::SaveMacroObject(CMacroObject* step)
{
    step->m_int_params = {m_kind_choice->GetSelection(), m_wait_check->GetValue() ? 1 : 0};
    step->m_string_params = {m_message->GetValue()};
}
