/*
 * Fills a set-up form from a stored record, keeps its preview and averaging fields in step with
 * the user's choices, and writes the result into a record handed in. The online index steers the
 * filling, the writing and the export name through IsBloodPressure, so SetupDialogParameters has
 * to run before GetDataFromDialog. Validate and GetDataFromDialog both take the averaging from
 * ChosenAveraging, so the values checked are the values stored.
 */
#include "COnlinePVLoopSetupDlg.h"

#include "CCompChannelSettings.h"
#include "CFixedChoice.h"
#include "CFormGrid.h"
#include "COnlineAveraging.h"
#include "COnlineSetupLists.h"
#include "COnlineThresholdCursor.h"
#include "COnlineThresholdPreview.h"
#include "CPlxDocument.h"
#include "CZvoBaseChart.h"
#include "CZvoOnlineCalcData.h"
#include "FnSetupChannelData.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <map>

wxIMPLEMENT_DYNAMIC_CLASS(COnlinePVLoopSetupDlg, COnlineSetupDialog);

namespace {

// Upper limit of the count field, whether it counts cycles or minutes.
constexpr int MAX_COUNT = 10000;

} // namespace

COnlinePVLoopSetupDlg::COnlinePVLoopSetupDlg() : COnlineSetupDialog(CZvoOnlineCalcData::TYPE_PV_LOOP) {}

COnlinePVLoopSetupDlg::COnlinePVLoopSetupDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                             const wxPoint& pos, const wxSize& size, long style)
    : COnlinePVLoopSetupDlg()
{
    Create(parent, id, caption, pos, size, style);
}

bool COnlinePVLoopSetupDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    // A failed creation returns before the sizing and centring, which need a real window.
    if (!CreateUnfitted(parent, id, caption, pos, size, style))
        return false;
    SetMinSize(wxSize(600, 600));
    Centre(wxBOTH);
    return true;
}

void COnlinePVLoopSetupDlg::CreateControls()
{
    const auto [top, upper, left] = COnlineSetupLists::CreateChannelColumn(this);
    CFormGrid channels(this, left, wxALL, 2, 0);
    const int cell = wxALIGN_CENTER_VERTICAL | wxALL;
    m_pressure_channel = channels.AddChoiceRow(_("Pressure Channel"), ID_PV_P_COMBOBOX, wxSize(160, -1), cell);
    m_volume_channel =
        channels.AddChoiceRow(_("Volume Channel"), ID_PV_V_COMBOBOX, wxSize(160, -1), cell, &m_volume_label);

    auto* average = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Average"));
    left->Add(average, 0, wxEXPAND | wxALL, 5);
    // The order of the items matters: SetupDialogParameters, ChosenAveraging and the choice
    // handler all treat item 0 as cycles.
    m_average_mode = CFixedChoice::Make(this, ID_PV_AVERAGE_CHOICE, {_("Cycles"), _("Time")});
    average->Add(m_average_mode, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_average_count = new wxSpinCtrl(this, ID_PV_AVERAGE_COUNT, wxT("1"), wxDefaultPosition, wxDefaultSize,
                                     wxSP_ARROW_KEYS, 1, MAX_COUNT, 1);
    average->Add(m_average_count, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_minutes_label = new wxStaticText(this, ID_PV_MINUTES_LABEL, _("min"));
    average->Add(m_minutes_label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_average_seconds =
        new wxSpinCtrl(this, ID_PV_SECONDS, wxT("10"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 60, 10);
    average->Add(m_average_seconds, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_seconds_label = new wxStaticText(this, ID_PV_SECONDS_LABEL, _("sec"));
    average->Add(m_seconds_label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    AddCalculationsBox(upper, ID_CALCULATIONS_LIST, 200);
    AddExportRow(top, ID_REDIRECT_COMBOBOX, ID_EXPORT_FILE_TEXT, ID_EXPORT_FILE_BUTTON);
    AddPreview(top, ID_PERCENT_RADIO, ID_ABSOLUTE_RADIO, ID_PREVIEW_CHART);
    AddOkCancelRow(top, wxALIGN_RIGHT | wxALL);
}

void COnlinePVLoopSetupDlg::SetupDialogParameters(CPlxDocument* document, int online_index)
{
    // IsBloodPressure reads this member, so it must be set before the branch below.
    m_online_index = online_index;
    std::map<int, wxString> titles;
    const CZvoOnlineCalcData* const opened = OpenOnlineRecord(document, online_index, titles);
    if (!opened)
        return;
    const CZvoOnlineCalcData& record = *opened;
    if (!IsBloodPressure()) {
        COnlineSetupLists::FillOutputs(*m_calculations_list, CZvoOnlineCalcData::Online_PVLOOP_Long_Labels,
                                       NUM_PVLOOP_OUTPUTS, record.m_values_used, -1);
        // Both channels come from the record or neither does: with fewer than two stored, both
        // boxes ask for channel 0.
        const bool stored = record.m_channels.size() >= 2;
        wxComboBox* const boxes[] = {m_pressure_channel, m_volume_channel};
        const int wanted[] = {stored ? record.m_channels[0] : 0, stored ? record.m_channels[1] : 0};
        COnlineSetupLists::OfferChannels(boxes, wanted, 2, titles);
        // A volume box left without a selection gets item 1, while the pressure box gets item 0
        // further down, so the two start on different channels when neither wanted one is offered.
        COnlineSetupLists::SelectWhenNone(*m_volume_channel, 1);
    } else {
        // The volume controls are hidden, not destroyed, so the member pointers stay valid.
        // Nothing in this class shows them again.
        m_volume_label->Hide();
        m_volume_channel->Hide();
        COnlineSetupLists::FillOutputs(*m_calculations_list, CZvoOnlineCalcData::Online_BP_Long_Labels, NUM_BP_OUTPUTS,
                                       record.m_values_used, NUM_BP_OUTPUTS);
        m_volume_channel->Clear();
        // OfferChannels takes arrays, so the single box and its wanted channel are passed by
        // address as arrays of one. A record without channels asks for channel 0.
        const int pressure = record.m_channels.empty() ? 0 : record.m_channels[0];
        COnlineSetupLists::OfferChannels(&m_pressure_channel, &pressure, 1, titles);
    }
    COnlineSetupLists::SelectWhenNone(*m_pressure_channel, 0);

    // The order matters: the pressure box must have its selection before OnChChanged reads it, and
    // the stored thresholds are shown once the preview has that channel's data.
    OnChChanged();
    m_preview->ShowStored(record.m_params, COnlineThresholdCursor::EDGE_CLAMP);

    m_average_mode->Show();
    m_average_count->Show();
    const COnlineAveraging averaging = COnlineAveraging::FromStored(record.m_average);
    m_average_mode->SetSelection(averaging.cycles ? 0 : 1);
    // Sets the range of the count field before its value goes in. With the lower bound still at 1,
    // an averaging of 0 minutes and 30 seconds could not show its 0.
    ShowAveraging(averaging.cycles);
    m_average_count->SetValue(averaging.count);
    // For cycles the hidden seconds field keeps its earlier number, 10 in a new dialog, and that
    // number appears if the user switches to "Time".
    if (!averaging.cycles)
        m_average_seconds->SetValue(averaging.seconds);
    // Sizers take account of controls shown or hidden above only at the next layout.
    Layout();
    m_calculations_list->Refresh();
    Refresh();
}

// "Cycles" counts at least one cycle; "Time" shows its minutes and seconds.
void COnlinePVLoopSetupDlg::ShowAveraging(bool cycles)
{
    // Minutes may be 0 because the seconds can carry the whole time, as in 0 min 30 sec.
    m_average_count->SetRange(cycles ? 1 : 0, MAX_COUNT);
    m_minutes_label->Show(!cycles);
    m_average_seconds->Show(!cycles);
    m_seconds_label->Show(!cycles);
}

// The count means cycles or minutes, depending on the mode. Seconds are copied in both modes, so
// for cycles they hold whatever the hidden field contains.
COnlineAveraging COnlinePVLoopSetupDlg::ChosenAveraging() const
{
    COnlineAveraging averaging;
    averaging.cycles = m_average_mode->GetSelection() == 0;
    averaging.count = m_average_count->GetValue();
    averaging.seconds = m_average_seconds->GetValue();
    return averaging;
}

void COnlinePVLoopSetupDlg::OnChChanged()
{
    if (m_pressure_channel->GetCount() == 0)
        return;
    const int item = m_pressure_channel->GetSelection();
    // With nothing selected the first channel is previewed; the count check above ensures that
    // item 0 exists.
    m_preview->Fill(m_document, FnSetupChannelOf(m_pressure_channel, item == wxNOT_FOUND ? 0 : item));
}

bool COnlinePVLoopSetupDlg::Validate()
{
    // The field ranges let minutes and seconds both be 0, so the combination is checked here. The
    // base class makes its own checks only once this one passes.
    if (!ChosenAveraging().IsValid()) {
        wxMessageBox(_("Please set an averaging time of at least one second."), _("Message"), wxOK | wxICON_WARNING,
                     this);
        return false;
    }
    return COnlineSetupDialog::Validate();
}

void COnlinePVLoopSetupDlg::GetDataFromDialog(CZvoOnlineCalcData* record, CCompChannelSettings* settings)
{
    if (!record)
        return;
    const int pressure = COnlineSetupLists::SelectedChannel(*m_pressure_channel);
    // The volume box is cleared for blood pressure, so a plain 0 is used. It reaches only the
    // settings below; the record then lists the pressure channel alone.
    const int volume = IsBloodPressure() ? 0 : COnlineSetupLists::SelectedChannel(*m_volume_channel);
    record->m_channels.clear();
    record->m_channels.push_back(pressure);
    if (!IsBloodPressure())
        record->m_channels.push_back(volume);
    StoreOutputs(*record);
    // Exactly three slots, which the copy into the settings reads by index. A longer vector is cut
    // and a shorter one padded with zeros before StoreThresholds receives it.
    record->m_params.resize(3, 0.0);
    record->m_units1 = COnlineSetupLists::ChannelUnits(m_document, pressure);
    record->m_type = m_online_index;
    StoreThresholds(record->m_params);
    record->m_average = ChosenAveraging().ToStored();
    // The settings are optional: with a null pointer the record is already complete and only the
    // second copy is skipped.
    if (!settings)
        return;
    settings->m_source_channels[0] = pressure;
    settings->m_source_channels[1] = volume;
    // Parameter 1 takes the averaging in its stored form, and the record's parameters 0, 1 and 2
    // go to 2, 3 and 4. Parameter 0 is not written here.
    settings->m_parameters[1] = record->m_average;
    for (size_t i = 0; i < 3; ++i)
        settings->m_parameters[i + 2] = record->m_params[i];
}

void COnlinePVLoopSetupDlg::OnPvPComboboxSelected(wxCommandEvent&)
{
    OnChChanged();
}

// The preview follows the pressure channel alone, so a new volume channel leaves nothing to
// refresh; GetDataFromDialog reads the box later.
void COnlinePVLoopSetupDlg::OnPvVComboboxSelected(wxCommandEvent&) {}

void COnlinePVLoopSetupDlg::OnPvAverageChoice1Selected(wxCommandEvent&)
{
    // Only the visible fields and the lower bound of the count change here; the record gets the
    // new mode when GetDataFromDialog runs.
    ShowAveraging(m_average_mode->GetSelection() == 0);
    Layout();
    m_calculations_list->Refresh();
    Refresh();
}

wxString COnlinePVLoopSetupDlg::ExportFileName() const
{
    return IsBloodPressure() ? _("Online BP Data") : _("Online PVLoop Data");
}

// clang-format off
wxBEGIN_EVENT_TABLE(COnlinePVLoopSetupDlg, COnlineSetupDialog)
    EVT_COMBOBOX(ID_PV_P_COMBOBOX, COnlinePVLoopSetupDlg::OnPvPComboboxSelected)
    EVT_COMBOBOX(ID_PV_V_COMBOBOX, COnlinePVLoopSetupDlg::OnPvVComboboxSelected)
    EVT_CHOICE(ID_PV_AVERAGE_CHOICE, COnlinePVLoopSetupDlg::OnPvAverageChoice1Selected)
wxEND_EVENT_TABLE()
    // clang-format on
