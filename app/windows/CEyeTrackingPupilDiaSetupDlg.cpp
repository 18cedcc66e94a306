#include "CEyeTrackingPupilDiaSetupDlg.h"

#include "CAcquisitionSettings.h"
#include "CCompChannelSettings.h"
#include "CTraceLog.h"
#include "EyeTrackingSetupChoices.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(CEyeTrackingPupilDiaSetupDlg, CZvoDialog);

CEyeTrackingPupilDiaSetupDlg::CEyeTrackingPupilDiaSetupDlg()
{
    Init();
}

CEyeTrackingPupilDiaSetupDlg::CEyeTrackingPupilDiaSetupDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                           const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

bool CEyeTrackingPupilDiaSetupDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                          const wxSize& size, long style)
{
    CreateDialog(parent, id, caption, pos, size, style);
    return true;
}

void CEyeTrackingPupilDiaSetupDlg::Init()
{
    m_eye_choice = nullptr;
    m_cur_ch_index = 0;
}

void CEyeTrackingPupilDiaSetupDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    row->Add(new wxStaticText(this, wxID_STATIC, _("Pupil Diameter of :")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxArrayString eyes;
    eyes.Add(_("Left Eye"));
    eyes.Add(_("Right Eye"));
    eyes.Add(_("Mean of Both Eyes"));
    m_eye_choice = new wxChoice(this, ID_PUPIL_EYE_CHOICE, wxDefaultPosition, wxDefaultSize, eyes);
    m_eye_choice->SetSelection(2);
    row->Add(m_eye_choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    AddOkCancelRow(top, wxEXPAND | wxALL);
}

void CEyeTrackingPupilDiaSetupDlg::SetDialogParameters(CAcquisitionSettings* settings, int index)
{
    m_cur_ch_index = index;
    const CCompChannelSettings& entry = settings->m_comp_settings.at(static_cast<size_t>(index));
    eye_tracking_setup::SelectStored(m_eye_choice, entry.m_parameters[1]);
}

void CEyeTrackingPupilDiaSetupDlg::GetSettings(CAcquisitionSettings* settings)
{
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(
            wxString::Format(wxT("CEyeTrackingPupilDiaSetupDlg::GetSettings: m_cur_ch_index = %d \n"), m_cur_ch_index));
    CCompChannelSettings& entry = settings->m_comp_settings.at(static_cast<size_t>(m_cur_ch_index));
    entry.m_parameters[1] = m_eye_choice->GetSelection();
    eye_tracking_setup::FlipConfirmation(entry);
}
