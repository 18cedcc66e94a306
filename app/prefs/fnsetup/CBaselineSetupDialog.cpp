#include "CBaselineSetupDialog.h"

#include "CAcquisitionSettings.h"
#include "FnSetupChannelData.h"

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CBaselineSetupDialog, CZvoDialog);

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

CBaselineSetupDialog::CBaselineSetupDialog()
{
    Init();
}

CBaselineSetupDialog::CBaselineSetupDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                           const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

bool CBaselineSetupDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                  const wxSize& size, long style)
{
    return CreateDialog(parent, id, caption, pos, size, style);
}

void CBaselineSetupDialog::Init()
{
    m_cur_ch_index = 0;
    m_main_combo = nullptr;
    m_reference_combo = nullptr;
    m_seconds_spin = nullptr;
}

void CBaselineSetupDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* grid = new wxFlexGridSizer(3, 2, 0, 0);
    top->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    const int label_flags = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL;
    const int field_flags = wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL;

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Main Channel:")), 0, label_flags, 5);
    m_main_combo = new wxComboBox(this, ID_BASELINE_MAIN_COMBOBOX, wxEmptyString, wxDefaultPosition, wxSize(160, -1),
                                  wxArrayString(), wxCB_READONLY);
    grid->Add(m_main_combo, 0, field_flags, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Reference Channel")), 0, label_flags, 5);
    m_reference_combo = new wxComboBox(this, ID_BASELINE_REFERENCE_COMBOBOX, wxEmptyString, wxDefaultPosition,
                                       wxSize(160, -1), wxArrayString(), wxCB_READONLY);
    grid->Add(m_reference_combo, 0, field_flags, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Baseline (s)")), 0, label_flags, 5);
    m_seconds_spin = new wxSpinCtrl(this, ID_BASELINE_SECONDS_SPINCTRL, wxT("60"), wxDefaultPosition, wxDefaultSize,
                                    wxSP_ARROW_KEYS, 0, MAX_SECONDS, 60);
    grid->Add(m_seconds_spin, 0, field_flags, 5);

    AddOkCancelRow(top, wxALIGN_CENTER_HORIZONTAL | wxALL);
}

void CBaselineSetupDialog::SetDialogParameters(CAcquisitionSettings* settings, int index)
{
    m_cur_ch_index = index;
    const CCompChannelSettings& entry = settings->m_comp_settings.at(static_cast<size_t>(index));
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
    CCompChannelSettings& entry = settings->m_comp_settings.at(static_cast<size_t>(m_cur_ch_index));
    const int main_item = m_main_combo->GetSelection();
    if (main_item != wxNOT_FOUND)
        entry.m_source_channels[0] = FnSetupChannelOf(m_main_combo, main_item);
    const int reference_item = m_reference_combo->GetSelection();
    entry.m_source_channels[1] =
        reference_item == wxNOT_FOUND ? -1 : FnSetupChannelOf(m_reference_combo, reference_item);
    entry.m_parameters[1] = m_seconds_spin->GetValue();
}

// clang-format off
wxBEGIN_EVENT_TABLE(CBaselineSetupDialog, CZvoDialog)
wxEND_EVENT_TABLE()
