// The named input modes of a bio-amplifier input of the analog-front-end recorders.
#pragma once

#include "CChannelMode.h"
#include "CInputModeDialog.h"
#include "CTevraK7VModes.h"
#include "DialogStyles.h"

#include <wx/translation.h>

#include <vector>

class wxComboBox;
class wxSpinCtrl;
class wxSpinCtrlDouble;

// Edits a copy of a channel's mode list: the gain range, high-pass and low-pass corner of
// each mode of type 4, with Rename, New, Delete and Save. The first NUM_FIXED_KXX_modes
// places are the recorder's own modes: shown locked, whatever mode stands there. A mode of
// another type is listed, its values neither shown nor saved. The mode type given to
// UpdateDialogWithData is the opener's and chooses nothing here. Nothing reaches a
// channel before UpdateChannelSettings.
class CInputManagerKXX : public CInputModeDialog
{
    wxDECLARE_DYNAMIC_CLASS(CInputManagerKXX);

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
        ID_INPUT_HP_SPINCTRL = 10550,
        ID_INPUT_LP_SPINCTRL = 10551,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_DIALOG_STYLE;

    CInputManagerKXX();
    CInputManagerKXX(wxWindow* parent, wxWindowID id = ID_CINPUTMANAGERKXX,
                     const wxString& caption = _("Input Manager"), const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxSize(400, 300), long style = SYMBOL_STYLE);

    bool Create(wxWindow* parent, wxWindowID id = ID_CINPUTMANAGERKXX, const wxString& caption = _("Input Manager"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = SYMBOL_STYLE);
    void Init();
    void CreateControls() override;

    wxComboBox* m_range_combo;
    wxSpinCtrlDouble* m_hp_spin;
    wxSpinCtrl* m_lp_spin;

private:
    // A mode of another type is listed, its values neither shown nor saved.
    void LoadValues(int index) override;
    void SaveValues(int index) override;
    void ShowValueControls(bool show);
    void AddRangeEntry(int range_index);
};
