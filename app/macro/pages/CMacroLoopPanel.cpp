#include "CMacroLoopPanel.h"

#include "CFixedChoice.h"
#include "CMacroObject.h"

#include <wx/choice.h>
#include <wx/spinctrl.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CMacroLoopPanel, CMacroStepPage);

CMacroLoopPanel::CMacroLoopPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

void CMacroLoopPanel::CreateControls()
{
    m_loop_choice = CFixedChoice::Make(this, ID_LOOP_CHOICE, {_("Begin Loop"), _("End Loop")});
    m_count = new wxSpinCtrl(this, ID_COUNT, wxT("0"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 10000, 0);
    // 100 pixels, or wider where the toolkit's arrows need it: never cut through a button.
    m_count->SetInitialSize(wxSize(std::max(100, m_count->GetBestSize().x), -1));
    LayOutInRow({m_loop_choice, m_count});
}

void CMacroLoopPanel::LoopOpChoiceSelected()
{
    m_count->Show(m_loop_choice->GetSelection() == 0);
    LayOutShownControls();
}

void CMacroLoopPanel::OnLoopOpChoiceSelected(wxCommandEvent&)
{
    LoopOpChoiceSelected();
}

void CMacroLoopPanel::LoadMacroObject(CMacroObject* step)
{
    const std::vector<int32_t>& ints = step->m_int_params;
    int selection = 0;
    if (ints.size() >= 2) {
        selection = ints[0];
        SetSpinValue(m_count, ints[1]);
    }
    SelectEntry(m_loop_choice, selection);
    LoopOpChoiceSelected();
}

void CMacroLoopPanel::SaveMacroObject(CMacroObject* step)
{
    step->m_int_params = {m_loop_choice->GetSelection(), m_count->GetValue()};
}

// clang-format off
wxBEGIN_EVENT_TABLE(CMacroLoopPanel, CMacroStepPage)
    EVT_CHOICE(CMacroLoopPanel::ID_LOOP_CHOICE, CMacroLoopPanel::OnLoopOpChoiceSelected)
wxEND_EVENT_TABLE()
    // clang-format on
