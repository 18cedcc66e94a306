// The macro editor's command page of Text steps.
#pragma once

#include "CMacroStepPage.h"

#include <wx/colour.h>

class wxBoxSizer;
class wxButton;
class wxChoice;
class wxCommandEvent;
class wxSpinCtrl;
class wxTextCtrl;

// A text shown in the image window: its source (I0, 0 this step, 1 the current sheet row),
// its font style (I1), size (I2) and angle (I3), the text itself (S0) and its text and
// background colours as colour texts (S1, S2). The colour buttons hold the colours as
// their own background colours.
class CMacroTextPanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CMacroTextPanel);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_STYLE = 10040,
        ID_SIZE = 10041,
        ID_TEXT_COLOUR = 10042,
        ID_ANGLE = 10043,
        ID_TEXT = 10044,
        ID_BACKGROUND_COLOUR = 10045,
        ID_SOURCE = 10070,
        ID_ANGLE_LABEL = 10563,
    };

    CMacroTextPanel() = default;
    CMacroTextPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

    void OnTextChoiceSelected(wxCommandEvent& event);
    void OnTextColorButtonClick(wxCommandEvent& event);
    void OnTextBkgndColorButtonClick(wxCommandEvent& event);
    // The text and its format show only for a text of this step ("Custom").
    void TextChoiceChanged();

    // A colour as a step stores it: the colour's name where the colour database has one,
    // otherwise "rgb(r, g, b)" (or "rgba(...)" with transparency).
    static wxString ColourText(const wxColour& colour);

    wxChoice* m_source_choice = nullptr;
    wxTextCtrl* m_text = nullptr;
    wxBoxSizer* m_format_row = nullptr;
    wxChoice* m_style_choice = nullptr;
    wxSpinCtrl* m_size = nullptr;
    wxSpinCtrl* m_angle = nullptr;
    wxButton* m_background_button = nullptr;
    wxButton* m_text_colour_button = nullptr;

protected:
    void CreateControls() override;

private:
    // One colour button and the stored text it could not show: a colour text that names
    // no colour is shown as the button's default colour and stored again as it was, until
    // the user picks a colour.
    struct ColourSlot
    {
        wxButton* button;
        wxColour fallback;
        wxString unread_text;
    };
    static void ShowColour(ColourSlot& slot, const wxString& text);
    static wxString StoredColour(const ColourSlot& slot);
    void PickColour(ColourSlot& slot);

    ColourSlot m_text_colour{nullptr, *wxBLACK, wxString()};
    ColourSlot m_background_colour{nullptr, *wxWHITE, wxString()};
};
