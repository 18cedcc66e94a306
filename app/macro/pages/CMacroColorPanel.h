// The macro editor's command page of Color steps.
#pragma once

#include "CMacroStepPage.h"

class wxChoice;
class wxCommandEvent;
class wxSpinCtrl;
class wxStaticText;

// The image window filled with one colour: a fixed colour, or the colour text in a column
// of the current row of the sheet the running macro chose. I0 is the colour code, the
// entry's position in the colour list (8 "Spreadsheet"), I1 the column counted from 1.
class CMacroColorPanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CMacroColorPanel);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_COLOUR = 10059,
        ID_COLUMN_LABEL = 10060,
        ID_COLUMN = 10061,
    };
    // The entry whose colour comes from the sheet.
    static constexpr int SPREADSHEET_ENTRY = 8;

    CMacroColorPanel() = default;
    CMacroColorPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

    void OnColorChoiceSelected(wxCommandEvent& event);
    // The column shows only for a colour taken from the sheet.
    void ColorChoiceChanged();

    wxChoice* m_colour_choice = nullptr;
    wxStaticText* m_column_label = nullptr;
    wxSpinCtrl* m_column = nullptr;

protected:
    void CreateControls() override;
};
