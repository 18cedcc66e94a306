/*
 * Builds a dialog with a single eye choice and moves its selection between the control and one
 * computed channel's settings. SetDialogParameters fills the control and GetSettings reads it back
 * on confirmation. CreateControls has to run before either of them, because both work on
 * m_eye_choice, which is null until then.
 */
#include "CEyeTrackingPupilDiaSetupDlg.h"

#include "CAcquisitionSettings.h"
#include "CCompChannelSettings.h"
#include "CFixedChoice.h"
#include "CFormRow.h"
#include "CTraceLog.h"
#include "EyeTrackingSetupChoices.h"

#include <wx/choice.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CEyeTrackingPupilDiaSetupDlg, CChannelSetupDialog);

CEyeTrackingPupilDiaSetupDlg::CEyeTrackingPupilDiaSetupDlg() = default;

CEyeTrackingPupilDiaSetupDlg::CEyeTrackingPupilDiaSetupDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                           const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CEyeTrackingPupilDiaSetupDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    CFormRow row(this, top, wxALIGN_CENTER_HORIZONTAL | wxALL);
    row.AddLabel(_("Pupil Diameter of :"));
    // The item order is part of the stored format: the position goes into m_parameters[1]
    // unchanged, so "Right Eye" is stored as 1. Reordering the items would change what existing
    // settings mean.
    m_eye_choice = row.Add(
        CFixedChoice::Make(this, ID_PUPIL_EYE_CHOICE, {_("Left Eye"), _("Right Eye"), _("Mean of Both Eyes")}, 2));
    AddOkCancelRow(top, wxEXPAND | wxALL);
}

void CEyeTrackingPupilDiaSetupDlg::SetDialogParameters(CAcquisitionSettings* settings, int index)
{
    const CCompChannelSettings& entry = SetUpChannel(*settings, index);
    eye_tracking_setup::SelectStored(m_eye_choice, entry.m_parameters[1]);
}

void CEyeTrackingPupilDiaSetupDlg::GetSettings(CAcquisitionSettings* settings)
{
    CCompChannelSettings& entry = ReadBackChannel(*settings);
    entry.m_parameters[1] = m_eye_choice->GetSelection();
    eye_tracking_setup::FlipConfirmation(entry);
}
