#include "CMacroActionPanel.h"

#include "CMacroObject.h"

#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMacroActionPanel, CMacroStepPage);

CMacroActionPanel::CMacroActionPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    Create(parent, id, pos, size, style);
}

void CMacroActionPanel::CreateControls()
{
    m_text = new wxTextCtrl(this, ID_TEXT, wxEmptyString);
    m_shift = new wxCheckBox(this, ID_SHIFT, _("Shift"));
    m_ctrl = new wxCheckBox(this, ID_CTRL, _("Ctrl"));
    m_enter = new wxCheckBox(this, ID_ENTER, _("Enter"));
    m_shift->Hide();
    m_ctrl->Hide();
    LayOutInRow({new wxStaticText(this, wxID_STATIC, _("Text")), m_text, m_shift, m_ctrl, m_enter});
}

void CMacroActionPanel::LoadMacroObject(CMacroObject* step)
{
    ShowFirstText(*step, m_text);
    const std::vector<int32_t>& ints = step->m_int_params;
    wxCheckBox* const boxes[] = {m_enter, m_shift, m_ctrl};
    for (size_t k = 0; k < 3 && k < ints.size(); ++k)
        boxes[k]->SetValue(ints[k] != 0);
}

void CMacroActionPanel::SaveMacroObject(CMacroObject* step)
{
    step->m_string_params = {m_text->GetValue()};
    step->m_int_params = {m_enter->GetValue() ? 1 : 0, m_shift->GetValue() ? 1 : 0, m_ctrl->GetValue() ? 1 : 0};
}
