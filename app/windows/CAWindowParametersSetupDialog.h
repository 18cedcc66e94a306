// The analysis functions' baseline span, in seconds before cursor 1.
#pragma once

#include "CZvoDialog.h"
#include "DialogStyles.h"

class wxTextCtrl;

// Shows the span and reads it back; the caller stores it only on OK. The text is written
// and read in the number format of the user's locale; a text without a leading number
// reads as 0. GUI thread only.
class CAWindowParametersSetupDialog : public CZvoDialog
{
public:
    enum
    {
        ID_DIALOG = 10000,
        ID_BASELINE_TEXT = 10002,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_TAB_DIALOG_STYLE;

    CAWindowParametersSetupDialog(wxWindow* parent, wxWindowID id = ID_DIALOG,
                                  const wxString& caption = _("A Window Parameters Setup Dialog"),
                                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                                  long style = SYMBOL_STYLE);

    void SetupDialogParameters(float baseline);
    float GetDataFromDialog() const;

    wxTextCtrl* m_baseline_text = nullptr;

protected:
    void CreateControls() override;
};
