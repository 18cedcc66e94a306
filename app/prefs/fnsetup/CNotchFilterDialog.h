// Set-up of a notch filter channel: 50 or 60 Hz mains, with its 2nd and 3rd harmonic.
#pragma once

#include "CZvoDialog.h"
#include "DialogStyles.h"

#include <wx/translation.h>

class CCompChannelSettings;
class wxCheckBox;
class wxRadioButton;

// Edits param1 (the notch frequency, 50.0 or 60.0), param2 (1.0: the 3rd harmonic too) and
// param3 (1.0: a second pass at the 2nd harmonic); every combination is valid.
class CNotchFilterDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CNotchFilterDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CNOTCHFILTERDIALOG = 10526,
        ID_NOTCH_50HZ_RADIOBUTTON = 10527,
        ID_NOTCH_60HZ_RADIOBUTTON = 10528,
        ID_NOTCH_3RD_HARMONIC_CHECKBOX = 10529,
        ID_NOTCH_2ND_HARMONIC_CHECKBOX = 10530,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_DIALOG_STYLE;

    CNotchFilterDialog();
    CNotchFilterDialog(wxWindow* parent, wxWindowID id = ID_CNOTCHFILTERDIALOG,
                       const wxString& caption = _("Notch Filter Dialog"), const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxSize(400, 300), long style = SYMBOL_STYLE);

    void CreateControls() override;

    // 50 Hz only for a stored 50.0 exactly; a harmonic for any stored value but 0.0.
    void SetDialogParameters(CCompChannelSettings* record);
    void GetCompChSettingsFromDialog(CCompChannelSettings* record);

    wxRadioButton* m_50hz_radio = nullptr;
    wxRadioButton* m_60hz_radio = nullptr;
    wxCheckBox* m_3rd_harmonic_check = nullptr;
    wxCheckBox* m_2nd_harmonic_check = nullptr;
};
