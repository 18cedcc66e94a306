#include "CMacroColorPanel.h"

#include "CMacroObject.h"

#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMacroColorPanel, CMacroStepPage);

CMacroColorPanel::CMacroColorPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

void CMacroColorPanel::CreateControls()
{
    m_colour_choice =
        new wxChoice(this, ID_COLOUR, wxDefaultPosition, wxDefaultSize, CMacroObject::m_color_choiceStrings);
    // A page that has shown no step yet offers white.
    SelectEntry(m_colour_choice, 7);
    m_column_label = new wxStaticText(this, ID_COLUMN_LABEL, _("Column Number"));
    m_column = new wxSpinCtrl(this, ID_COLUMN, wxT("1"), wxDefaultPosition, wxSize(50, -1), wxSP_ARROW_KEYS, 1, 100, 1);
    LayOutInRow({m_colour_choice, m_column_label, m_column});
}

void CMacroColorPanel::ColorChoiceChanged()
{
    const bool from_sheet = m_colour_choice->GetSelection() >= SPREADSHEET_ENTRY;
    m_column_label->Show(from_sheet);
    m_column->Show(from_sheet);
    LayOutShownControls();
}

void CMacroColorPanel::OnColorChoiceSelected(wxCommandEvent&)
{
    ColorChoiceChanged();
}

void CMacroColorPanel::LoadMacroObject(CMacroObject* step)
{
    const std::vector<int32_t>& ints = step->m_int_params;
    if (ints.size() >= 2)
        SetSpinValue(m_column, ints[1]);
    SelectEntry(m_colour_choice, ints.empty() ? 0 : ints[0]);
    ColorChoiceChanged();
}

void CMacroColorPanel::SaveMacroObject(CMacroObject* step)
{
    step->m_int_params = {m_colour_choice->GetSelection(), m_column->GetValue()};
}

// clang-format off
wxBEGIN_EVENT_TABLE(CMacroColorPanel, CMacroStepPage)
    EVT_CHOICE(CMacroColorPanel::ID_COLOUR, CMacroColorPanel::OnColorChoiceSelected)
wxEND_EVENT_TABLE()
    // clang-format on
