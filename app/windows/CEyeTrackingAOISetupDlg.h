// Set-up of an eye-tracking area-of-interest channel: which area it watches and which
// images count.
#pragma once

#include "CChannelSetupDialog.h"
#include "DialogStyles.h"

#include <wx/translation.h>

class CAcquisitionSettings;
class wxChoice;
class wxCommandEvent;
class wxTextCtrl;

// Filled from and written back into computed channel j of the caller's acquisition
// settings: param1 is the area (0 to 3 for AOI#1 to AOI#4 of the shared eye-tracking
// settings), param2 the image filter (0 every sample counts, 1 only samples whose user text
// contains the filter text) and the expression text the filter text. Every confirmation
// also flips param3 (0 when it was above 0, else 1). The filter text is shown exactly while
// the filter is on "Enable if image name contains". A stored value outside its list
// selects nothing, and a list left so stores -1.
class CEyeTrackingAOISetupDlg : public CChannelSetupDialog
{
    wxDECLARE_DYNAMIC_CLASS(CEyeTrackingAOISetupDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CEYETRACKINGAOISETUPDLG = 10000,
        ID_AOI_AREA_CHOICE = 10001,
        ID_AOI_IMAGE_CHOICE = 10002,
        ID_AOI_IMAGE_TEXTCTRL = 10003,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_TAB_DIALOG_STYLE;

    CEyeTrackingAOISetupDlg();
    CEyeTrackingAOISetupDlg(wxWindow* parent, wxWindowID id = ID_CEYETRACKINGAOISETUPDLG,
                            const wxString& caption = _("Eye Tracking Area of Interest Setup Dialog"),
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                            long style = SYMBOL_STYLE);

    void CreateControls() override;

    void SetDialogParameters(CAcquisitionSettings* settings, int index);
    void GetSettings(CAcquisitionSettings* settings);

    void OnImageChoiceSelected(wxCommandEvent& event);
    // Skipped, so that the click goes on to the toolkit's own handling.
    void OnHelpClick(wxCommandEvent& event);

    wxChoice* m_aoi_choice = nullptr;
    wxChoice* m_image_choice = nullptr;
    wxTextCtrl* m_image_text = nullptr;

private:
    // The filter text shown while the filter choice is past its first item.
    void ShowFilterText();
};
