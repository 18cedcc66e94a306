// Set-up of an EEG index channel: a ratio of summed EEG band powers, one of three presets or
// a custom one, shown as a fraction.
#pragma once

#include "CZvoDialog.h"
#include "DialogStyles.h"

#include <wx/translation.h>

#include <cstdint>

class CCompChannelSettings;
class wxChoice;
class wxListBox;
class wxStaticText;

// Edits param1 and param2 (the numerator and denominator band sets: bit i for band i of
// Alpha, Beta, Theta, Delta) and param3 (the index type: 0 Custom, 1 Relaxation, 2
// Attention, 3 Task Engagement; a stored value outside 0 to 4 opens as Relaxation). The
// lists offer Gamma too, which the computation has no band for: it adds nothing to the sets
// or the equation. A Custom index opens with its stored bands selected.
class CEEGIndexSetupDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CEEGIndexSetupDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CEEGINDEXSETUPDIALOG = 10000,
        ID_EEG_INDEX_TYPE_CHOICE = 10001,
        ID_EEG_INDEX_NUMERATOR_LISTBOX = 10002,
        ID_EEG_INDEX_DENOMINATOR_LISTBOX = 10003,
        ID_EEG_INDEX_NUMERATOR_TEXT = 10394,
        ID_EEG_INDEX_DENOMINATOR_TEXT = 10567,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_TAB_DIALOG_STYLE;
    // Alpha, Beta, Theta and Delta; the lists' fifth item, Gamma, has no bit.
    static constexpr int NUM_BANDS = 4;
    static constexpr int NUM_TYPES = 4;

    CEEGIndexSetupDialog();
    CEEGIndexSetupDialog(wxWindow* parent, wxWindowID id = ID_CEEGINDEXSETUPDIALOG,
                         const wxString& caption = _("EEGIndexSetupDialog"), const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxSize(400, 300), long style = SYMBOL_STYLE);

    void CreateControls() override;

    void SetDialogParameters(CCompChannelSettings* settings);
    void GetCompChSettingsFromDialog(CCompChannelSettings* settings);
    // A preset selects its bands in disabled lists and shows its equation; Custom enables
    // the lists and blanks the equation.
    void UpdateTypeChoice(int type);
    // The band sets and the equation from the lists' selections.
    void UpdateEquation();

    void OnTypeChoiceSelected(wxCommandEvent& event);
    void OnNumeratorListboxSelected(wxCommandEvent& event);
    void OnDenominatorListboxSelected(wxCommandEvent& event);

    // The type a stored param3 names.
    static int TypeOf(double stored);

    wxChoice* m_type_choice = nullptr;
    wxListBox* m_numerator_list = nullptr;
    wxListBox* m_denominator_list = nullptr;
    wxStaticText* m_numerator_text = nullptr;
    wxStaticText* m_denominator_text = nullptr;
    uint64_t m_numerator_bands = 0;
    uint64_t m_denominator_bands = 0;
};
