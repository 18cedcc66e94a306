#include "CBaselineSetupDialog.h"

#include "CAcquisitionSettings.h"
#include "CFormGrid.h"
#include "CSourceChannelList.h"
#include "FnSetupChannelData.h"

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CBaselineSetupDialog, CChannelSetupDialog);

namespace {

// The stored seconds as the field shows them: truncated, within the field's range.
int WholeSeconds(double stored)
{
    if (!(stored > 0))
        return 0;
    if (stored >= CBaselineSetupDialog::MAX_SECONDS)
        return CBaselineSetupDialog::MAX_SECONDS;
    return static_cast<int>(std::trunc(stored));
}

} // namespace

CBaselineSetupDialog::CBaselineSetupDialog() = default;

CBaselineSetupDialog::CBaselineSetupDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                           const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CBaselineSetupDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    CFormGrid form(this, top, wxALIGN_CENTER_HORIZONTAL | wxALL);
    m_main_combo = form.AddRow(_("Main Channel:"), form.ChoiceList(ID_BASELINE_MAIN_COMBOBOX, wxSize(160, -1)));
    m_reference_combo =
        form.AddRow(_("Reference Channel"), form.ChoiceList(ID_BASELINE_REFERENCE_COMBOBOX, wxSize(160, -1)));
    m_seconds_spin = form.AddRow(_("Baseline (s)"), form.Spin(ID_BASELINE_SECONDS_SPINCTRL, 0, MAX_SECONDS, 60));
    AddOkCancelRow(top, wxALIGN_CENTER_HORIZONTAL | wxALL);
}

void CBaselineSetupDialog::SetDialogParameters(CAcquisitionSettings* settings, int index)
{
    const CCompChannelSettings& entry = SetUpChannel(*settings, index);
    m_main_combo->Clear();
    m_reference_combo->Clear();
    m_reference_combo->Append(_("None"), FnSetupChannelData(-1));
    m_reference_combo->SetSelection(0);
    AppendFnSetupChannels(*settings, index, *m_main_combo, entry.m_source_channels[0]);
    AppendFnSetupChannels(*settings, index, *m_reference_combo, entry.m_source_channels[1]);
    m_seconds_spin->SetValue(WholeSeconds(entry.m_parameters[1]));
}

void CBaselineSetupDialog::GetSettings(CAcquisitionSettings* settings)
{
    CCompChannelSettings& entry = ChannelEntry(*settings);
    CSourceChannelList::ReadSelected(m_main_combo, entry.m_source_channels[0]);
    const int reference_item = m_reference_combo->GetSelection();
    entry.m_source_channels[1] =
        reference_item == wxNOT_FOUND ? -1 : FnSetupChannelOf(m_reference_combo, reference_item);
    entry.m_parameters[1] = m_seconds_spin->GetValue();
}

// clang-format off
wxBEGIN_EVENT_TABLE(CBaselineSetupDialog, CChannelSetupDialog)
wxEND_EVENT_TABLE()
