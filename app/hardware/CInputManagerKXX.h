// The named input modes of a bio-amplifier input of the analog-front-end recorders.
#pragma once

#include "CChannelMode.h"
#include "CTevraK7VModes.h"
#include "CZvoDialog.h"

#include <wx/translation.h>

#include <vector>

class CChannelUnitsSettings;
class wxComboBox;
class wxSpinCtrl;
class wxSpinCtrlDouble;

// Edits a copy of a channel's mode list: the gain range, high-pass and low-pass corner of
// each mode of type 4, with Rename, New, Delete and Save. The first NUM_FIXED_KXX_modes
// places are the recorder's own modes: shown locked, whatever mode stands there. A mode of
// another type is listed, its values neither shown nor saved. Nothing reaches a channel
// before UpdateChannelSettings.
class CInputManagerKXX : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CInputManagerKXX);
    wxDECLARE_EVENT_TABLE();

public:
    // The recorder's own modes are the bio-amplifier list its driver gives every input.
    static constexpr int NUM_FIXED_KXX_modes = CTevraK7VModes::BIO_AMPLIFIER_MODES;
    static constexpr int NUM_RANGES = 9;
    // Full-scale input range in millivolts, and the code word the recorder takes for it.
    static const float input_range_KXX_values[NUM_RANGES];
    static const unsigned input_range_KXX_codes[NUM_RANGES];
    // The value controls show only modes of this type.
    static constexpr int BIO_AMPLIFIER_MODE_TYPE = 4;
    static constexpr int MAX_HIGH_PASS_HZ = 1000;
    static constexpr int MIN_LOW_PASS_HZ = 1;
    static constexpr int MAX_LOW_PASS_HZ = 10000;

    enum
    {
        ID_CINPUTMANAGERKXX = 10397,
        ID_INPUT_COMBOBOX = 10000,
        ID_INPUT_RANGE_COMBOBOX = 10001,
        ID_INPUT_RENAME_BUTTON = 10004,
        ID_INPUT_NEW_BUTTON = 10005,
        ID_INPUT_DELETE_BUTTON = 10401,
        ID_INPUT_SAVE_BUTTON = 10402,
        ID_INPUT_HP_SPINCTRL = 10550,
        ID_INPUT_LP_SPINCTRL = 10551,
    };
    static constexpr long SYMBOL_STYLE = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX;

    CInputManagerKXX();
    CInputManagerKXX(wxWindow* parent, wxWindowID id = ID_CINPUTMANAGERKXX,
                     const wxString& caption = _("Input Manager"), const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxSize(400, 300), long style = SYMBOL_STYLE);

    bool Create(wxWindow* parent, wxWindowID id = ID_CINPUTMANAGERKXX, const wxString& caption = _("Input Manager"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = SYMBOL_STYLE);
    void Init();
    void CreateControls() override;

    // A copy of the list to edit, showing mode `current` (-1: none). The mode type is the
    // opener's and chooses nothing here.
    void UpdateDialogWithData(const std::vector<CChannelMode>& modes, int current, int mode_type);
    // Saves the shown mode, gives the edited list to the list's owner and to the channel
    // (not to the hardware input) and makes the shown mode the channel's current one.
    void UpdateChannelSettings(CChannelUnitsSettings* channel, CChannelUnitsSettings* owner);
    // The edited list, the shown mode saved first.
    const std::vector<CChannelMode>& GetDataFromDialog();

    // Shows mode index in the value controls; an index outside the list shows nothing.
    void LoadInputMode(int index);
    // Writes the value controls into mode index, when it exists and is of type 4.
    void SaveInputMode(int index);
    // Lists the names (leading blanks dropped from the modes too) and shows the selected one.
    void ReloadModeVector();

    void OnInputComboboxSelected(wxCommandEvent& event);
    void OnInputSaveButtonClick(wxCommandEvent& event);
    void OnInputRenameButtonClick(wxCommandEvent& event);
    void OnInputNewButtonClick(wxCommandEvent& event);
    void OnInputDeleteButtonClick(wxCommandEvent& event);

    std::vector<CChannelMode> m_modes;
    int m_selected_index;
    int m_num_fixed_modes;

    wxComboBox* m_mode_combo;
    wxComboBox* m_range_combo;
    wxSpinCtrlDouble* m_hp_spin;
    wxSpinCtrl* m_lp_spin;

private:
    bool IsInList(int index) const { return index >= 0 && static_cast<size_t>(index) < m_modes.size(); }
    // The selected entry of the mode list becomes the selected index.
    void TakeListSelection();
    void ShowValueControls(bool show);
    void AddRangeEntry(int range_index);
    // A name from the prompt, or false when the user cancelled it.
    bool AskName(const wxString& prompt, const wxString& caption, const wxString& initial, wxString& name);
};
