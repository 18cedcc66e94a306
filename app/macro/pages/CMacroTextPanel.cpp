/*
 * Builds the page of Text steps and carries a step's values between its lists and the controls.
 * Loading a step and picking a text source both end in TextChoiceChanged, which shows the text
 * field and the format row for the first source alone. Each colour is held by a slot: its button's
 * background is the colour shown, and its unread text is a stored colour the toolkit could not
 * parse. Saving returns that text unchanged until the user picks another colour.
 */
#include "CMacroTextPanel.h"

#include "AppResources.h"
#include "CFixedChoice.h"
#include "CMacroObject.h"
#include "MacroControlRow.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMacroTextPanel, CMacroStepPage);

CMacroTextPanel::CMacroTextPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

void CMacroTextPanel::CreateControls()
{
    wxBoxSizer* column = LayOutInColumn();
    m_source_choice = CFixedChoice::Make(this, ID_SOURCE, {_("Custom"), _("From Sheet")});
    macro_layout::AddRow(column, wxEXPAND, 0, {m_source_choice});

    m_text = new wxTextCtrl(this, ID_TEXT, wxEmptyString, wxDefaultPosition, wxSize(-1, 60), wxTE_MULTILINE);
    column->Add(m_text, 0, wxEXPAND | wxALL, 5);

    m_style_choice = CFixedChoice::Make(this, ID_STYLE, {_("Normal"), _("Bold"), _("Italic"), _("Bold Italic")});
    m_size = new wxSpinCtrl(this, ID_SIZE, wxT("12"), wxDefaultPosition, wxSize(50, -1), wxSP_ARROW_KEYS, 1, 100, 12);
    m_text_colour_button = new wxButton(this, ID_TEXT_COLOUR, wxEmptyString, wxDefaultPosition, wxSize(25, -1));
    // The slot points at the button, and ShowColour, PickColour and StoredColour reach it through
    // the slot alone, so this must be set before the first load or save.
    m_text_colour.button = m_text_colour_button;
    m_text_colour_button->SetBackgroundColour(m_text_colour.fallback);
    m_angle = new wxSpinCtrl(this, ID_ANGLE, wxT("0"), wxDefaultPosition, wxSize(50, -1), wxSP_ARROW_KEYS, 0, 360, 0);
    m_background_button = new wxButton(this, ID_BACKGROUND_COLOUR, wxEmptyString, wxDefaultPosition, wxSize(25, -1));
    m_background_colour.button = m_background_button;
    m_background_button->SetBackgroundColour(m_background_colour.fallback);
    // The row's sizer is kept so that one ShowItems call hides its labels along with its controls.
    m_format_row =
        macro_layout::AddRow(column, 0, 0,
                             {m_style_choice, new wxStaticText(this, wxID_STATIC, _("size")), m_size,
                              m_text_colour_button, new wxStaticText(this, ID_ANGLE_LABEL, _("Angle")), m_angle,
                              new wxStaticText(this, wxID_STATIC, _("background")), m_background_button});
}

void CMacroTextPanel::TextChoiceChanged()
{
    const bool custom = m_source_choice->GetSelection() == 0;
    m_text->Show(custom);
    m_format_row->ShowItems(custom);
    LayOutShownControls();
}

void CMacroTextPanel::OnTextChoiceSelected(wxCommandEvent&)
{
    TextChoiceChanged();
}

wxString CMacroTextPanel::ColourText(const wxColour& colour)
{
    // A colour the toolkit has a name for is stored by that name, any other in CSS form such as
    // "rgb(10, 20, 30)"; ShowColour reads both back through wxColour::Set.
    return colour.GetAsString(wxC2S_NAME | wxC2S_CSS_SYNTAX);
}

void CMacroTextPanel::ShowColour(ColourSlot& slot, const wxString& text)
{
    wxColour colour;
    // Text that Set cannot parse shows as the fallback colour and is remembered for saving. An
    // empty text leaves nothing to remember, so saving then writes the fallback's own text.
    if (colour.Set(text)) {
        slot.unread_text.clear();
    } else {
        colour = slot.fallback;
        slot.unread_text = text;
    }
    slot.button->SetBackgroundColour(colour);
}

wxString CMacroTextPanel::StoredColour(const ColourSlot& slot)
{
    if (!slot.unread_text.empty())
        return slot.unread_text;
    return ColourText(slot.button->GetBackgroundColour());
}

void CMacroTextPanel::PickColour(ColourSlot& slot)
{
    wxButton* button = slot.button;
    const wxColour shown = button->GetBackgroundColour();
    const wxColour picked = AppResources::ChangeColor(this, shown);
    // A cancelled dialog gives the shown colour back: a stored text it stood for stays.
    if (picked == shown)
        return;
    // A real pick replaces the stored text; if it stayed, StoredColour would go on returning it
    // instead of the new colour.
    slot.unread_text.clear();
    button->SetBackgroundColour(picked);
    button->Refresh();
}

void CMacroTextPanel::OnTextColorButtonClick(wxCommandEvent&)
{
    PickColour(m_text_colour);
}

void CMacroTextPanel::OnTextBkgndColorButtonClick(wxCommandEvent&)
{
    PickColour(m_background_colour);
}

void CMacroTextPanel::LoadMacroObject(CMacroObject* step)
{
    const std::vector<int32_t>& ints = step->m_int_params;
    int source = 0;
    int style = 0;
    // A list shorter than four selects the first source and style but leaves size and angle as
    // they were.
    if (ints.size() >= 4) {
        source = ints[0];
        style = ints[1];
        SetSpinValue(m_size, ints[2]);
        SetSpinValue(m_angle, ints[3]);
    }
    SelectEntry(m_source_choice, source);
    SelectEntry(m_style_choice, style);
    const std::vector<wxString>& strings = step->m_string_params;
    if (strings.size() >= 3) {
        // ChangeValue, unlike SetValue, sends no text event, so loading does not look like typing.
        m_text->ChangeValue(strings[0]);
        ShowColour(m_text_colour, strings[1]);
        ShowColour(m_background_colour, strings[2]);
    }
    // Selecting an entry in code raises no choice event, so the visibility has to be brought in
    // line here, after the source is set.
    TextChoiceChanged();
}

void CMacroTextPanel::SaveMacroObject(CMacroObject* step)
{
    // Hidden controls are saved too, so a custom text survives a switch to the sheet. From Sheet,
    // Bold, size 14 and angle 90 give {1, 1, 14, 90}.
    step->m_int_params = {m_source_choice->GetSelection(), m_style_choice->GetSelection(), m_size->GetValue(),
                          m_angle->GetValue()};
    step->m_string_params = {m_text->GetValue(), StoredColour(m_text_colour), StoredColour(m_background_colour)};
}

// clang-format off
wxBEGIN_EVENT_TABLE(CMacroTextPanel, CMacroStepPage)
    EVT_CHOICE(CMacroTextPanel::ID_SOURCE, CMacroTextPanel::OnTextChoiceSelected)
    EVT_BUTTON(CMacroTextPanel::ID_TEXT_COLOUR, CMacroTextPanel::OnTextColorButtonClick)
    EVT_BUTTON(CMacroTextPanel::ID_BACKGROUND_COLOUR, CMacroTextPanel::OnTextBkgndColorButtonClick)
wxEND_EVENT_TABLE()
    // clang-format on
