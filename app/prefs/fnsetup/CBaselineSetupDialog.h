// Set-up of a biofeedback baseline channel: main channel minus reference, less the mean of
// that difference over the first seconds of the block.
#pragma once

#include "CChannelSetupDialog.h"
#include "DialogStyles.h"

#include <wx/translation.h>

class CAcquisitionSettings;
class wxComboBox;
class wxSpinCtrl;

// Filled from and written back into computed channel j of the caller's acquisition
// settings: ch1 (the main channel), ch2 (the reference, -1 for "None") and param1 (the
// baseline in whole seconds); nothing else of the record changes. Both lists offer the
// channels before this one. The lists cannot be typed into: the main list left without a
// selection keeps the stored ch1, the reference list without one stores -1.
class CBaselineSetupDialog : public CChannelSetupDialog
{
    wxDECLARE_DYNAMIC_CLASS(CBaselineSetupDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CBASELINESETUPDIALOG = 10000,
        ID_BASELINE_MAIN_COMBOBOX = 10001,
        ID_BASELINE_REFERENCE_COMBOBOX = 10002,
        ID_BASELINE_SECONDS_SPINCTRL = 10003,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_TAB_DIALOG_STYLE;
    static constexpr int MAX_SECONDS = 100000;

    CBaselineSetupDialog();
    CBaselineSetupDialog(wxWindow* parent, wxWindowID id = ID_CBASELINESETUPDIALOG,
                         const wxString& caption = _("BaselineSetupDialog"), const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxSize(400, 300), long style = SYMBOL_STYLE);

    void CreateControls() override;

    void SetDialogParameters(CAcquisitionSettings* settings, int index);
    void GetSettings(CAcquisitionSettings* settings);

    wxComboBox* m_main_combo = nullptr;
    wxComboBox* m_reference_combo = nullptr;
    wxSpinCtrl* m_seconds_spin = nullptr;
};
