// The named input modes of an amplified input whose mode type has fixed filter and range
// tables: the 648 recorder's bio-amplifier inputs and the other recorders' inputs.
#pragma once

#include "CInputModeDialog.h"
#include "CInputModeTables.h"
#include "DialogStyles.h"

#include <wx/translation.h>

class wxStaticText;

// Edits a copy of a channel's mode list: each mode's high-pass, low-pass and input range,
// chosen from the tables of the input's mode type. The first places of the list are the
// recorder's own modes, shown with their single values and never stored. A stored value
// that no entry matches is kept unless the user chooses one. Nothing reaches a channel
// before UpdateChannelSettings.
class CInputManager648Bio : public CInputModeDialog
{
    wxDECLARE_DYNAMIC_CLASS(CInputManager648Bio);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CINPUTMANAGER648BIO = 10396,
    };
    static constexpr int VALUE_LIST_WIDTH = 75;
    static constexpr long SYMBOL_STYLE = RESIZABLE_TAB_DIALOG_STYLE;

    CInputManager648Bio();
    CInputManager648Bio(wxWindow* parent, wxWindowID id = ID_CINPUTMANAGER648BIO,
                        const wxString& caption = _("Input Manager"), const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxSize(400, 300), long style = SYMBOL_STYLE);

    bool Create(wxWindow* parent, wxWindowID id = ID_CINPUTMANAGER648BIO, const wxString& caption = _("Input Manager"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = SYMBOL_STYLE);
    void Init();
    void CreateControls() override;

    // For mode type 2 the range table follows the DC choice; the range's place is kept
    // (the last when the table is shorter).
    void OnHPFSelected(wxCommandEvent& event);

    CInputModeTables m_tables;
    wxArrayString m_hp_labels;

    wxComboBox* m_range_combo;
    wxStaticText* m_units_text;
    wxComboBox* m_hp_combo;
    wxComboBox* m_lp_combo;

private:
    // The tables of `mode_type`, and as many fixed places in the list as they have.
    void UseTables(int mode_type);
    // The list is edited with the tables of the mode type: their high-pass labels and units.
    void UseModeType(int mode_type) override;
    void LoadValues(int index) override;
    void SaveValues(int index) override;
    void LoadFixedMode(const CChannelMode& mode);
    void LoadUserMode(const CChannelMode& mode);
    void FillRanges(const CInputModeChoices<float>& ranges);
    void ClearValueLists();
};
