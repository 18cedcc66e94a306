/*
 * Edits one computed channel that depends on an eye-tracking area of interest, with an optional
 * filter on the image name. SetDialogParameters copies the channel's entry into the controls and
 * GetSettings copies them back: area in parameter 1, image rule in parameter 2, filter text in the
 * expression. The text field is shown or hidden to match the image rule, both after loading and on
 * each selection by the user.
 */
#include "CEyeTrackingAOISetupDlg.h"

#include "CAcquisitionSettings.h"
#include "CCompChannelSettings.h"
#include "CFixedChoice.h"
#include "CTraceLog.h"
#include "EyeTrackingSetupChoices.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CEyeTrackingAOISetupDlg, CChannelSetupDialog);

CEyeTrackingAOISetupDlg::CEyeTrackingAOISetupDlg() = default;

CEyeTrackingAOISetupDlg::CEyeTrackingAOISetupDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                 const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CEyeTrackingAOISetupDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC,
                              _("The Areas of Interest are defined under the Setup for Eye Tracking.\nExternal "
                                "Devices->Eye Tracking->Setup ")),
             0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* grid = new wxFlexGridSizer(2, 0, 0);
    top->Add(grid, 0, wxALL, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Eye Tracking Area of Interest #")), 0,
              wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // GetSettings stores the position in this list, counted from 0, so "AOI#3" is kept as 2.
    // Reordering the entries would change what stored settings mean.
    m_aoi_choice = CFixedChoice::Make(this, ID_AOI_AREA_CHOICE, {_("AOI#1"), _("AOI#2"), _("AOI#3"), _("AOI#4")});
    grid->Add(m_aoi_choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_image_choice =
        CFixedChoice::Make(this, ID_AOI_IMAGE_CHOICE, {_("Enable for all images"), _("Enable if image name contains")});
    grid->Add(m_image_choice, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_image_text = new wxTextCtrl(this, ID_AOI_IMAGE_TEXTCTRL, wxEmptyString);
    grid->Add(m_image_text, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    AddButtonRow(this, top, wxEXPAND | wxALL, {wxID_OK, wxID_CANCEL, wxID_HELP});
}

void CEyeTrackingAOISetupDlg::SetDialogParameters(CAcquisitionSettings* settings, int index)
{
    const CCompChannelSettings& entry = SetUpChannel(*settings, index);
    eye_tracking_setup::SelectStored(m_aoi_choice, entry.m_parameters[1]);
    eye_tracking_setup::SelectStored(m_image_choice, entry.m_parameters[2]);
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    m_image_text->ChangeValue(entry.m_expression);
    // Called by hand because setting a wxChoice from code sends no selection event, so
    // OnImageChoiceSelected would not run.
    ShowFilterText();
}

void CEyeTrackingAOISetupDlg::GetSettings(CAcquisitionSettings* settings)
{
    // No index is passed in here; finding the entry is left to ReadBackChannel.
    CCompChannelSettings& entry = ReadBackChannel(*settings);
    entry.m_parameters[1] = m_aoi_choice->GetSelection();
    entry.m_parameters[2] = m_image_choice->GetSelection();
    // The text is stored even while its field is hidden, so a filter survives a switch to "Enable
    // for all images".
    entry.m_expression = m_image_text->GetValue();
    eye_tracking_setup::FlipConfirmation(entry);
}

void CEyeTrackingAOISetupDlg::ShowFilterText()
{
    // Position 0, "Enable for all images", needs no text; any other value shows the field,
    // including wxNOT_FOUND when nothing is selected. The layout is redone because the sizer gives
    // a hidden field no room.
    m_image_text->Show(m_image_choice->GetSelection() != 0);
    Layout();
}

void CEyeTrackingAOISetupDlg::OnImageChoiceSelected(wxCommandEvent&)
{
    ShowFilterText();
}

void CEyeTrackingAOISetupDlg::OnHelpClick(wxCommandEvent& event)
{
    // Skipping passes the click on to any further handler, since nothing is done with it here.
    event.Skip();
}

// The event table stands last, where nothing follows it (the formatter cannot parse it).
// clang-format off
wxBEGIN_EVENT_TABLE(CEyeTrackingAOISetupDlg, CChannelSetupDialog)
    EVT_CHOICE(ID_AOI_IMAGE_CHOICE, CEyeTrackingAOISetupDlg::OnImageChoiceSelected)
    EVT_BUTTON(wxID_HELP, CEyeTrackingAOISetupDlg::OnHelpClick)
wxEND_EVENT_TABLE()
