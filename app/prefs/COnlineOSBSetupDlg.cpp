/*
 * Builds the vital-signs set-up form, fills it from a stored record and writes the choices into a
 * record the caller passes. CreateControls makes the controls that the other methods use without a
 * null check, so it must run before SetupDialogParameters gets a record to show and before
 * GetDataFromDialog. Channels and parameters are kept by position in the record's vectors, and the
 * filling and the writing method must agree on those positions.
 */
#include "COnlineOSBSetupDlg.h"

#include "CFormGrid.h"
#include "CFormRow.h"
#include "COnlineSetupLists.h"
#include "CPlxDocument.h"
#include "CZvoOnlineCalcData.h"
#include "PlurimondDefines.h"

#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(COnlineOSBSetupDlg, COnlineSetupDialog);

namespace {

// Length of m_params as this dialog writes it. Slots 1 and 2 hold the threshold and the tolerance;
// slots 0 and 3 are not set from any control.
constexpr size_t NUM_PARAMS = 4;

} // namespace

COnlineOSBSetupDlg::COnlineOSBSetupDlg() : COnlineSetupDialog(CZvoOnlineCalcData::TYPE_VITAL_SIGNS) {}

COnlineOSBSetupDlg::COnlineOSBSetupDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                       const wxSize& size, long style)
    : COnlineOSBSetupDlg()
{
    // The delegated constructor has already finished the base class and the members, so virtual
    // calls made during Create reach this class's overrides, such as CreateControls.
    Create(parent, id, caption, pos, size, style);
}

void COnlineOSBSetupDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* first = new wxBoxSizer(wxHORIZONTAL);
    top->Add(first, 1, wxEXPAND | wxALL, 5);
    CFormGrid channels(this, first, wxALIGN_TOP | wxALL);
    const int cell = wxALIGN_CENTER | wxALL;
    m_co2_channel = channels.AddChoiceRow(_("CO2  Channel"), ID_CO2_CHANNEL, wxSize(140, -1), cell, &m_co2_label);
    m_spo2_channel = channels.AddChoiceRow(_("SPO2 Channel"), ID_SPO2_CHANNEL, wxSize(140, -1), cell, &m_spo2_label);
    m_pulse_channel =
        channels.AddChoiceRow(_("Pulse Channel"), ID_PULSE_CHANNEL, wxSize(140, -1), cell, &m_pulse_label);
    AddCalculationsBox(first, ID_CALCULATIONS_LIST, 150);

    CFormRow average(this, top, wxEXPAND | wxALL);
    average.AddLabel(_("Average Every"));
    m_average_minutes = average.Add(new wxSpinCtrl(this, ID_AVERAGE_MINUTES, wxT("1"), wxDefaultPosition, wxDefaultSize,
                                                   wxSP_ARROW_KEYS, 1, 1000, 1));
    average.AddLabel(_("minutes."));

    AddExportRow(top, ID_REDIRECT_COMBOBOX, ID_EXPORT_FILE_TEXT, ID_EXPORT_FILE_BUTTON);

    // Builds one row of label, spin control and unit text. The spin parameter is a reference to a
    // member pointer, so each call sets m_threshold or m_tolerance directly.
    const auto percent_row = [&](const wxString& text, wxSpinCtrl*& spin, int id, int minimum, int maximum, int initial,
                                 int unit_id) {
        CFormRow row(this, top, wxALIGN_LEFT, 0);
        row.AddLabel(text);
        spin = row.Add(new wxSpinCtrl(this, id, wxString::Format(wxT("%d"), initial), wxDefaultPosition, wxDefaultSize,
                                      wxSP_ARROW_KEYS, minimum, maximum, initial));
        row.AddLabel(_("% of data viewed in graph"), unit_id);
    };
    percent_row(_("Threshold"), m_threshold, ID_THRESHOLD, 1, 99, 60, ID_THRESHOLD_UNIT);
    percent_row(_("Tolerance"), m_tolerance, ID_TOLERANCE, 0, 100, 1, ID_TOLERANCE_UNIT);
    AddOkCancelRow(top, wxALIGN_RIGHT | wxALL);
}

void COnlineOSBSetupDlg::SetupDialogParameters(CPlxDocument* document, int index)
{
    std::map<int, wxString> titles;
    const CZvoOnlineCalcData* const opened = OpenOnlineRecord(document, index, titles);
    // Without a record this method fills in nothing, and the spin controls of a new dialog stay at
    // their initial values.
    if (!opened)
        return;
    const CZvoOnlineCalcData& record = *opened;
    const std::vector<wxString> catalog(std::begin(Online_OSB_Long_Labels), std::end(Online_OSB_Long_Labels));
    COnlineSetupLists::FillOutputs(*m_calculations_list, catalog, NUM_OUTPUTS, record.m_values_used, -1);

    // The record keeps pulse, CO2, SpO2 in that order, while the boxes run CO2, SpO2, pulse, hence
    // the indexes 1, 2, 0. A stored {5, 7, 8} asks for 7, 8 and 5. With fewer than three stored
    // channels, the boxes ask for 1, 2 and 3 instead.
    const bool stored = record.m_channels.size() >= 3;
    wxComboBox* const boxes[] = {m_co2_channel, m_spo2_channel, m_pulse_channel};
    const int wanted[] = {stored ? record.m_channels[1] : 1, stored ? record.m_channels[2] : 2,
                          stored ? record.m_channels[0] : 3};
    COnlineSetupLists::OfferChannels(boxes, wanted, 3, titles);
    // A channel no longer recorded gives way to the first one.
    for (wxComboBox* box : boxes)
        COnlineSetupLists::SelectWhenNone(*box, 0);
    // A shorter parameter list is ignored as a whole, which leaves a new dialog at threshold 60
    // and tolerance 1.
    if (record.m_params.size() >= NUM_PARAMS) {
        m_threshold->SetValue(COnlineSetupLists::StoredWhole(record.m_params[1], *m_threshold));
        m_tolerance->SetValue(COnlineSetupLists::StoredWhole(record.m_params[2], *m_tolerance));
    }
    // Brings the stored minutes into the range of the spin control: 0 shows as 1 and 5000 as 1000,
    // and OK then stores the number shown.
    m_average_minutes->SetValue(std::clamp<int32_t>(record.m_average, 1, 1000));
}

void COnlineOSBSetupDlg::GetDataFromDialog(CZvoOnlineCalcData* record)
{
    if (!record)
        return;
    const int pulse = COnlineSetupLists::SelectedChannel(*m_pulse_channel);
    const int co2 = COnlineSetupLists::SelectedChannel(*m_co2_channel);
    // This order has to match the indexes read in SetupDialogParameters.
    record->m_channels = {pulse, co2, COnlineSetupLists::SelectedChannel(*m_spo2_channel)};
    StoreOutputs(*record);
    // Makes slots 1 and 2 exist before they are written. Slots 0 and 3 of a record that has them
    // keep their values, and missing ones become zero.
    record->m_params.resize(NUM_PARAMS, 0.0);
    record->m_params[1] = m_threshold->GetValue();
    record->m_params[2] = m_tolerance->GetValue();
    // The two unit fields follow the first two stored channels, pulse and CO2; no unit is written
    // for SpO2.
    record->m_units1 = COnlineSetupLists::ChannelUnits(m_document, pulse);
    record->m_units2 = COnlineSetupLists::ChannelUnits(m_document, co2);
    record->m_type = m_online_index;
    record->m_average = m_average_minutes->GetValue();
}

wxString COnlineOSBSetupDlg::ExportFileName() const
{
    return _("Online OSB Data");
}

// The event table binds all three channel boxes here, so whichever one changes takes the same
// path.
void COnlineOSBSetupDlg::OnOSBChannelComboboxSelected(wxCommandEvent&)
{
    OnChChanged();
}

// clang-format off
wxBEGIN_EVENT_TABLE(COnlineOSBSetupDlg, COnlineSetupDialog)
    EVT_COMBOBOX(ID_CO2_CHANNEL, COnlineOSBSetupDlg::OnOSBChannelComboboxSelected)
    EVT_COMBOBOX(ID_SPO2_CHANNEL, COnlineOSBSetupDlg::OnOSBChannelComboboxSelected)
    EVT_COMBOBOX(ID_PULSE_CHANNEL, COnlineOSBSetupDlg::OnOSBChannelComboboxSelected)
wxEND_EVENT_TABLE()
    // clang-format on
