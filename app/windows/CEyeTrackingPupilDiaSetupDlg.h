// Set-up of an eye-tracking pupil diameter channel: which eye's diameter it shows.
#pragma once

#include "CChannelSetupDialog.h"
#include "DialogStyles.h"

#include <wx/translation.h>

class CAcquisitionSettings;
class wxChoice;

// Filled from and written back into computed channel j of the caller's acquisition
// settings: param1 is the eye (0 left, 1 right, 2 the mean of both). Every confirmation
// also flips param3 (0 when it was above 0, else 1), so that the channel counts as changed
// even when the same eye was confirmed. A stored eye outside the list selects nothing, and
// a list left so stores -1.
class CEyeTrackingPupilDiaSetupDlg : public CChannelSetupDialog
{
    wxDECLARE_DYNAMIC_CLASS(CEyeTrackingPupilDiaSetupDlg);

public:
    enum
    {
        ID_CEYETRACKINGPUPILDIASETUPDLG = 10550,
        ID_PUPIL_EYE_CHOICE = 10551,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_TAB_DIALOG_STYLE;

    CEyeTrackingPupilDiaSetupDlg();
    CEyeTrackingPupilDiaSetupDlg(wxWindow* parent, wxWindowID id = ID_CEYETRACKINGPUPILDIASETUPDLG,
                                 const wxString& caption = _("Eye Tracking Pupil Diameter Setup Dialog"),
                                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                                 long style = SYMBOL_STYLE);

    void CreateControls() override;

    void SetDialogParameters(CAcquisitionSettings* settings, int index);
    void GetSettings(CAcquisitionSettings* settings);

    wxChoice* m_eye_choice = nullptr;
};
