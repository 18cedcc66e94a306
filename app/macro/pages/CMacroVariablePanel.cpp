/*
 * Ties three controls in a row to a step's three integers, in the same order for loading and
 * saving.
 */
#include "CMacroVariablePanel.h"

#include "CFixedChoice.h"
#include "CMacroObject.h"

#include <wx/choice.h>
#include <wx/spinctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMacroVariablePanel, CMacroStepPage);

CMacroVariablePanel::CMacroVariablePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style)
{
    Create(parent, id, pos, size, style);
}

void CMacroVariablePanel::CreateControls()
{
    m_parameter_choice = CFixedChoice::Make(this, ID_PARAMETER, ParameterNames());
    m_update_choice = CFixedChoice::Make(this, ID_UPDATE, CMacroObject::m_OP_choiceStrings);
    m_value =
        new wxSpinCtrl(this, ID_VALUE, wxT("0"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, -100000, 100000, 0);
    LayOutInRow({m_parameter_choice, m_update_choice, m_value});
}

void CMacroVariablePanel::LoadMacroObject(CMacroObject* step)
{
    // The parameter is at index 0 here; a list shorter than three leaves the update choice as it
    // was.
    ShowParameterOperation(step->m_int_params, 0, m_parameter_choice, m_update_choice, m_value);
}

void CMacroVariablePanel::SaveMacroObject(CMacroObject* step)
{
    // Replaces the whole list: Parameter2, the first update entry and 50 give {1, 0, 50}.
    step->m_int_params = {m_parameter_choice->GetSelection(), m_update_choice->GetSelection(), m_value->GetValue()};
}
