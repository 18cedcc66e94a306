// Set-up of an integral channel: how the running integral is reset and which first seconds
// of the data give its zero level.
#pragma once

#include "CZvoDialog.h"

#include <wx/translation.h>

class CCompChannelSettings;
class wxComboBox;
class wxStaticText;
class wxTextCtrl;

// Edits param1 (the reset time in seconds, used by the reset types 1 "Reset After", 3
// "Time Constant" and 4 "Average"; 0 for the others), param2 (the reset type) and param3
// (the zero-level seconds, 0 for none). The time field shows only for the types that use
// it. A stored type without an entry shows and stores "No Reset". The record is only
// written on OK: a field whose text does not begin with a number keeps the parameter.
class CIntegralPrefDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CIntegralPrefDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CINTEGRALPREFDIALOG = 16455,
        ID_INTEGRAL_RESET_TIME_TEXTCTRL = 16447,
        ID_INTEGRAL_SEC_LABEL = 16448,
        ID_INTEGRAL_ZERO_TEXTCTRL = 16449,
        ID_RESETTYPE_COMBOBOX = 16451,
    };
    static constexpr long SYMBOL_STYLE = wxDEFAULT_DIALOG_STYLE;
    static constexpr int NUM_RESET_TYPES = 5;

    CIntegralPrefDialog();
    CIntegralPrefDialog(wxWindow* parent, wxWindowID id = ID_CINTEGRALPREFDIALOG,
                        const wxString& caption = _("Integral Setup"), const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxSize(400, 300), long style = SYMBOL_STYLE);

    void CreateControls() override;

    void SetDialogParameters(CCompChannelSettings* record);
    void GetCompChSettingsFromDialog(CCompChannelSettings* record);

    void OnResettypeComboboxSelected(wxCommandEvent& event);

    // The reset types that use the reset time: 1, 3 and 4.
    static bool UsesResetTime(int type);

    wxComboBox* m_reset_type_combo = nullptr;
    wxTextCtrl* m_reset_time_text = nullptr;
    wxStaticText* m_sec_label = nullptr;
    wxTextCtrl* m_zero_text = nullptr;

private:
    void ShowResetTime(int type);
};
