// The three answers of a baseline correction: the value the mean between the cursors is to
// read, where the new offset applies, and whether the next recorded block carries it.
#pragma once

#include "CZvoDialog.h"
#include "DialogStyles.h"
#include <wx/string.h>
#include <wx/translation.h>

class wxCheckBox;
class wxRadioBox;
class wxStaticText;
class wxTextCtrl;

// Holds no values of its own: the opener writes the mean in with UpdateDialogData and,
// after OK, reads the answers with GetDialogData. The calculation is the opener's.
class COffsetUnitsDlg : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(COffsetUnitsDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_COFFSETUNITSDLG = 10267,
        ID_OFFSET_UNITS_NEXT_BLOCK_CHECKBOX = 10268,
        ID_OFFSET_UNITS_LABEL = 10270,
        ID_OFFSET_UNITS_VALUE_TEXTCTRL = 10271,
        ID_OFFSET_UNITS_APPLY_RADIOBOX = 10272,
    };
    // How the opener applies the new offset, in the order of the choices.
    enum
    {
        APPLY_THIS_BLOCK = 0,
        APPLY_ALL_BLOCKS = 1,
        APPLY_EACH_BLOCK = 2,
        APPLY_EACH_CHANNEL = 3,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_DIALOG_STYLE;

    COffsetUnitsDlg();
    COffsetUnitsDlg(wxWindow* parent, wxWindowID id = ID_COFFSETUNITSDLG,
                    const wxString& caption = _("Apply Offset to Data"), const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxSize(400, 300), long style = SYMBOL_STYLE);

    void CreateControls() override;

    // Shows the mean between the cursors with six decimals.
    void UpdateDialogData(double mean);
    // The typed value (left as the caller set it when the box does not begin with a finite
    // number), the check box's state, shown or not, and the chosen way of applying.
    void GetDialogData(double& value, bool& next_block, int& choice) const;

    // The check box means nothing for per-block offsets: hidden while that choice is made.
    void OnApplyTypeUpdated(wxCommandEvent& event);

    wxCheckBox* m_next_block_checkbox = nullptr;
    wxStaticText* m_value_label = nullptr;
    wxTextCtrl* m_value_text = nullptr;
    wxRadioBox* m_apply_radiobox = nullptr;
};
