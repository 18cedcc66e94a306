#include "CMacroVariablePanel.h"

#include "CMacroObject.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

#include <initializer_list>

wxIMPLEMENT_DYNAMIC_CLASS(CMacroVariablePanel, CMacroStepPage);

CMacroVariablePanel::CMacroVariablePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style)
{
    Create(parent, id, pos, size, style);
}

void CMacroVariablePanel::CreateControls()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(row);
    m_parameter_choice = new wxChoice(this, ID_PARAMETER, wxDefaultPosition, wxDefaultSize, ParameterNames());
    m_parameter_choice->SetSelection(0);
    m_update_choice = new wxChoice(this, ID_UPDATE, wxDefaultPosition, wxDefaultSize, CMacroObject::m_OP_choiceStrings);
    m_update_choice->SetSelection(0);
    m_value =
        new wxSpinCtrl(this, ID_VALUE, wxT("0"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, -100000, 100000, 0);
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_parameter_choice, m_update_choice, m_value})
        row->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void CMacroVariablePanel::LoadMacroObject(CMacroObject* step)
{
    const std::vector<int32_t>& ints = step->m_int_params;
    int parameter = 0;
    int value = 0;
    if (ints.size() >= 3) {
        parameter = ints[0];
        SelectEntry(m_update_choice, ints[1]);
        value = ints[2];
    }
    SelectEntry(m_parameter_choice, parameter);
    SetSpinValue(m_value, value);
}

void CMacroVariablePanel::SaveMacroObject(CMacroObject* step)
{
    step->m_int_params.resize(3, 0);
    step->m_int_params[0] = m_parameter_choice->GetSelection();
    step->m_int_params[1] = m_update_choice->GetSelection();
    step->m_int_params[2] = m_value->GetValue();
}

// clang-format off
wxBEGIN_EVENT_TABLE(CMacroVariablePanel, CMacroStepPage)
wxEND_EVENT_TABLE()
    // clang-format on
