/*
 * Builds the page of Conditional steps, where the first choice tells an opening If from an End If.
 * The parameter, comparison and value show for an If alone, both after a load and when the user
 * changes the choice.
 */
#include "cmacroconditionalpanel.h"

#include "CFixedChoice.h"
#include "CMacroObject.h"

#include <wx/choice.h>
#include <wx/spinctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(cmacroconditionalpanel, CMacroStepPage);

cmacroconditionalpanel::cmacroconditionalpanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                               long style)
{
    Create(parent, id, pos, size, style);
}

void cmacroconditionalpanel::CreateControls()
{
    m_if_choice = CFixedChoice::Make(this, ID_IF_CHOICE, {_("If"), _("End If")});
    m_parameter_choice = CFixedChoice::Make(this, ID_PARAMETER, ParameterNames());
    m_comparison_choice = CFixedChoice::Make(this, ID_COMPARISON, CMacroObject::m_conditional_choiceStrings);
    m_value =
        new wxSpinCtrl(this, ID_VALUE, wxT("0"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, -100000, 100000, 0);
    LayOutInRow({m_if_choice, m_parameter_choice, m_comparison_choice, m_value});
}

void cmacroconditionalpanel::CondChoiceSelected()
{
    const bool opens = m_if_choice->GetSelection() == 0;
    m_parameter_choice->Show(opens);
    m_comparison_choice->Show(opens);
    m_value->Show(opens);
    LayOutShownControls();
}

void cmacroconditionalpanel::OnCondChoiceSelected(wxCommandEvent&)
{
    CondChoiceSelected();
}

void cmacroconditionalpanel::LoadMacroObject(CMacroObject* step)
{
    const std::vector<int32_t>& ints = step->m_int_params;
    // ShowParameterOperation leaves the comparison alone for a short step, so it is reset first;
    // otherwise the step before would show through.
    m_comparison_choice->SetSelection(0);
    // Index 0 holds the If or End If code, so the three shared values start at 1.
    ShowParameterOperation(ints, 1, m_parameter_choice, m_comparison_choice, m_value);
    SelectEntry(m_if_choice, ints.size() >= 2 ? ints[0] : 0);
    CondChoiceSelected();
}

void cmacroconditionalpanel::SaveMacroObject(CMacroObject* step)
{
    // An End If saves the hidden controls too: with Parameter1, the first comparison and 0 it
    // gives {1, 0, 0, 0}.
    step->m_int_params = {m_if_choice->GetSelection(), m_parameter_choice->GetSelection(),
                          m_comparison_choice->GetSelection(), m_value->GetValue()};
}

// clang-format off
wxBEGIN_EVENT_TABLE(cmacroconditionalpanel, CMacroStepPage)
    EVT_CHOICE(cmacroconditionalpanel::ID_IF_CHOICE, cmacroconditionalpanel::OnCondChoiceSelected)
wxEND_EVENT_TABLE()
    // clang-format on
