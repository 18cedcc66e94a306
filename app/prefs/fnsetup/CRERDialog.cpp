#include "CRERDialog.h"

#include "CAcquisitionSettings.h"
#include "CFormGrid.h"
#include "CSourceChannelList.h"
#include "CTraceLog.h"
#include "FnSetupChannelData.h"
#include "ZvoSaturatingCast.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CRERDialog, CChannelSetupDialog);

namespace {

wxSpinCtrlDouble* RERSpin(wxWindow* parent, int id, double minimum, const wxString& text)
{
    auto* spin = new wxSpinCtrlDouble(parent, id, text, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, minimum,
                                      1000, minimum, 1);
    spin->SetDigits(0);
    return spin;
}

// The whole number the field shows of a stored value: clamped to its range, then rounded.
void SetWhole(wxSpinCtrlDouble* spin, double stored)
{
    const double clamped = std::isnan(stored) ? spin->GetMin() : std::clamp(stored, spin->GetMin(), spin->GetMax());
    spin->SetValue(std::nearbyint(clamped));
}

} // namespace

CRERDialog::CRERDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                       long style)
{
    Create(parent, id, caption, pos, size, style);
}

bool CRERDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                        const wxSize& size, long style)
{
    return CreateCentred(parent, id, caption, pos, size, style);
}

void CRERDialog::CreateControls()
{
    CFormGrid form(this, nullptr, 0);
    const wxString types[NUM_TYPES] = {_("From VO2 & VCO2 Data"), _("Closed Small Animal Chamber"),
                                       _("Open Small Animal Chamber")};
    m_type_combo = form.AddRow(_("RER Type"), new wxComboBox(this, ID_RER_TYPE_COMBOBOX, types[0], wxDefaultPosition,
                                                             wxDefaultSize, NUM_TYPES, types, wxCB_READONLY));
    m_type_combo->SetSelection(0);

    const wxString placeholder[] = {_("Ch1")};
    const auto channel_row = [&](wxStaticText*& label, const wxString& text, int label_id, int id) {
        label = form.AddLabel(text, label_id);
        auto* list =
            new wxComboBox(this, id, placeholder[0], wxDefaultPosition, wxSize(160, -1), 1, placeholder, wxCB_READONLY);
        form.AddField(list);
        return list;
    };
    m_ch1_combo = channel_row(m_ch1_label, _("VO2 Channel"), ID_RER_CH1_LABEL, ID_RER_CH1_COMBOBOX);
    m_ch2_combo = channel_row(m_ch2_label, _("VCO2 Channel"), ID_RER_CH2_LABEL, ID_RER_CH2_COMBOBOX);

    m_average_spin = form.AddRow(_("Time(s) to average"), RERSpin(this, ID_RER_AVERAGE_SPINCTRL, 0, wxT("1")));
    m_average_spin->SetValue(1);
    m_flow_label = form.AddLabel(_("Flow Rate (ml/min)"), ID_RER_FLOW_LABEL);
    m_flow_spin = RERSpin(this, ID_RER_FLOW_SPINCTRL, 0, wxT("0"));
    form.AddField(m_flow_spin);
    m_delta_label = form.AddLabel(_("Delta Time(min)"), ID_RER_DELTA_LABEL);
    m_delta_spin = RERSpin(this, ID_RER_DELTA_SPINCTRL, 1, wxT("0"));
    form.AddField(m_delta_spin);

    form.AddCancelOkCells(CFormGrid::LABEL_FLAGS, CFormGrid::FIELD_FLAGS);
}

void CRERDialog::SetDialogParameters(CAcquisitionSettings* settings, int index)
{
    const CCompChannelSettings& entry = SetUpChannel(*settings, index);
    m_ch1_combo->Clear();
    m_ch2_combo->Clear();
    AppendFnSetupChannels(*settings, index, *m_ch1_combo, entry.m_source_channels[0]);
    AppendFnSetupChannels(*settings, index, *m_ch2_combo, entry.m_source_channels[1]);
    SetWhole(m_average_spin, entry.m_parameters[1]);
    SetWhole(m_flow_spin, entry.m_parameters[2]);
    SetWhole(m_delta_spin, entry.m_parameters[4]);
    // A type the list does not have (a new channel carries 8) is shown, and stored, as the
    // first one, whose ratio is computed, rather than one that computes 0.
    const int type = SaturatingCast<int>(entry.m_parameters[3]);
    ChangeRERType(type >= 0 && type < NUM_TYPES ? type : 0);
}

void CRERDialog::ChangeRERType(int type)
{
    if (type < 0 || type >= NUM_TYPES)
        return;
    const bool chamber = type != 0;
    m_ch1_label->SetLabel(chamber ? _("O2 Channel") : _("VO2 Channel"));
    m_ch2_label->SetLabel(chamber ? _("CO2 Channel") : _("VCO2 Channel"));
    m_flow_label->Hide();
    m_flow_spin->Hide();
    m_delta_label->Show(type == 1);
    m_delta_spin->Show(type == 1);
    m_type_combo->SetSelection(type);
    Layout();
}

void CRERDialog::OnTypeComboboxSelected(wxCommandEvent&)
{
    ChangeRERType(m_type_combo->GetSelection());
}

void CRERDialog::GetSettings(CAcquisitionSettings* settings)
{
    CCompChannelSettings& entry = ReadBackChannel(*settings);
    // A list without a selection keeps the stored channel.
    CSourceChannelList::ReadSelected(m_ch1_combo, entry.m_source_channels[0]);
    CSourceChannelList::ReadSelected(m_ch2_combo, entry.m_source_channels[1]);
    entry.m_parameters[1] = m_average_spin->GetValue();
    entry.m_parameters[2] = m_flow_spin->GetValue();
    entry.m_parameters[3] = std::max(0, m_type_combo->GetSelection());
    entry.m_parameters[4] = m_delta_spin->GetValue();
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(
            wxString::Format(wxT("\t: ch1 = %d ch2 = %d \n"), entry.m_source_channels[0], entry.m_source_channels[1]));
}

// clang-format off
wxBEGIN_EVENT_TABLE(CRERDialog, CChannelSetupDialog)
    EVT_COMBOBOX(ID_RER_TYPE_COMBOBOX, CRERDialog::OnTypeComboboxSelected)
wxEND_EVENT_TABLE()
