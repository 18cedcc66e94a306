// Set-up of the digital-input computed function: which input bits take part, inverted or
// not, whether any or all of them make the input "on", and the count's reset time.
#pragma once

#include "CChannelSetupDialog.h"
#include "DialogStyles.h"
#include <wx/translation.h>

#include <cstdint>

class CAcquisitionSettings;
class wxCheckBox;
class wxComboBox;
class wxSpinCtrl;
class wxStaticText;

// Edits parameters 1 to 4 of one computed channel's definition: the selected bits, the
// complemented bits, any (0) or all (1), and the reset period in seconds. Each of bits 0
// to 15 has one three-state box: checked selects the bit, the third state selects it
// inverted, unchecked leaves it out. The subtype, parameter 0 and everything else of the
// definition stay as they are; nothing is written before GetSettings.
class CDigInputSetupDlg : public CChannelSetupDialog
{
    wxDECLARE_DYNAMIC_CLASS(CDigInputSetupDlg);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr int NUM_BITS = 16;
    // The subtype from which on the reset time means something ("Count").
    static constexpr int FIRST_SUBTYPE_WITH_RESET = 6;
    static constexpr int MIN_RESET_SECONDS = 1;
    static constexpr int MAX_RESET_SECONDS = 1000;

    enum
    {
        ID_CDIGINPUTSETUPDLG = 16757,
        ID_DIN_ANYALL_COMBOBOX = 16759,
        ID_DIN_RESET_LABEL = 16760,
        ID_DIN_RESET_SPINCTRL = 16761,
        ID_DIN_RESET_SEC_LABEL = 16762,
        ID_DIN_LEGEND_SEL_CHECKBOX = 16763,
        ID_DIN_LEGEND_COMPLEMENT_CHECKBOX = 16764,
        ID_DIN_LEGEND_UNSEL_CHECKBOX = 16765,
        ID_DIN_BIT0_CHECKBOX = 16766, // bit i: 16766 + i
        ID_DIN_BIT0_LABEL = 16799,    // bit i: 16799 + i
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_DIALOG_STYLE;

    CDigInputSetupDlg();
    CDigInputSetupDlg(wxWindow* parent, wxWindowID id = ID_CDIGINPUTSETUPDLG,
                      const wxString& caption = _("Digital Inputs"), const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxSize(400, 300), long style = SYMBOL_STYLE);

    void CreateControls() override;

    // Fills the controls from computed channel index of the settings, which must exist.
    void SetDialogParameters(CAcquisitionSettings* settings, int index);
    // Writes parameters 1 to 4 of computed channel m_cur_ch_index of the settings.
    void GetSettings(CAcquisitionSettings* settings);

    // The legend only shows what the three states mean: a click leaves each box as it was.
    void OnDinLegendSelCheckboxClick(wxCommandEvent& event);
    void OnDinLegendComplementCheckboxClick(wxCommandEvent& event);
    void OnDinLegendUnselCheckboxClick(wxCommandEvent& event);

    // A stored parameter as the whole number it stands for: the fractional part dropped,
    // values beyond the int range saturated and NaN taken as 0, since the parameters come
    // from files.
    static int WholeParameter(double value);

    wxSpinCtrl* m_reset_time_spin = nullptr;
    wxCheckBox* m_legend_sel_checkbox = nullptr;
    wxCheckBox* m_legend_complement_checkbox = nullptr;
    wxCheckBox* m_legend_unsel_checkbox = nullptr;
    wxStaticText* m_bit_labels[NUM_BITS] = {};
    wxCheckBox* m_bit_checkboxes[NUM_BITS] = {};
    wxComboBox* m_any_all_combo = nullptr;

private:
    void ShowResetRow(bool show);
};
