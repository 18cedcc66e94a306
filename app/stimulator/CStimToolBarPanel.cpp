// The strip's controls, the output and protocol lists, and the way values travel between the
// fields and the copy of the output records.
#include "CStimToolBarPanel.h"

#include "AppResources.h"
#include "CDecimalSpinCtrl.h"
#include "CStimStripFields.h"
#include "StimChoiceData.h"
#include "StimConstants.h"
#include "mmMultiButton.h"

#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <cstdint>

namespace {

// Outputs whose protocol is not "Off" are listed.
constexpr int PROTOCOL_OFF = CDacChannelSettings::PROTOCOL_OFF;
constexpr int FIELD_BORDER = 2;
constexpr int LABEL_FLAGS = wxLEFT | wxBOTTOM | wxALIGN_CENTER_VERTICAL;
constexpr int FIELD_FLAGS = wxRIGHT | wxBOTTOM | wxALIGN_CENTER_VERTICAL;
constexpr int SELECTOR_FLAGS = wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_CENTER_VERTICAL;

wxSpinCtrl* NewCountField(wxWindow* parent, int id, int initial)
{
    return new wxSpinCtrl(parent, id, wxString::Format(wxT("%d"), initial), wxDefaultPosition, wxDefaultSize,
                          wxSP_ARROW_KEYS, 0, 1000, initial);
}

} // namespace

using namespace zvostim;

// clang-format off
wxBEGIN_EVENT_TABLE(CStimToolBarPanel, CZvoPanel)
    EVT_COMBOBOX(CStimToolBarPanel::ID_OUTPUT_SELECTOR, CStimToolBarPanel::OnStimulatorChanged)
    EVT_COMBOBOX(CStimToolBarPanel::ID_PROTOCOL_SELECTOR, CStimToolBarPanel::OnProtocolChanged)
    EVT_BUTTON(CStimToolBarPanel::ID_APPLY_BUTTON, CStimToolBarPanel::OnApplyButtonClick)
    EVT_COMMAND(CStimToolBarPanel::ID_APPLY_BUTTON, wxEVT_ZVO_MULTIBUTTON_DROP_TOGGLE,
                CStimToolBarPanel::OnStimApplyMenu)
wxEND_EVENT_TABLE()
wxIMPLEMENT_DYNAMIC_CLASS(CStimToolBarPanel, CZvoPanel);
// clang-format on

CStimToolBarPanel::CStimToolBarPanel()
{
    Init();
}

CStimToolBarPanel::CStimToolBarPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

CStimToolBarPanel::~CStimToolBarPanel() = default;

void CStimToolBarPanel::Init()
{
    m_apply_button = nullptr;
    m_output_selector = nullptr;
    m_protocol_selector = nullptr;
    m_amplitude_label = nullptr;
    m_amplitude = nullptr;
    m_amplitude2_label = nullptr;
    m_amplitude2 = nullptr;
    m_rise_time_label = nullptr;
    m_rise_time = nullptr;
    m_count_label = nullptr;
    m_count = nullptr;
    m_width_label = nullptr;
    m_width = nullptr;
    m_off_time_label = nullptr;
    m_off_time = nullptr;
    m_repeat_label = nullptr;
    m_repeat = nullptr;
    m_interval_label = nullptr;
    m_interval = nullptr;
    m_s2_time_label = nullptr;
    m_s2_time = nullptr;
    m_s2_count_label = nullptr;
    m_s2_count = nullptr;
    m_s3_time_label = nullptr;
    m_s3_time = nullptr;
    m_s3_count_label = nullptr;
    m_s3_count = nullptr;
    m_holding_label = nullptr;
    m_holding = nullptr;
}

bool CStimToolBarPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    return CreateCentredPanel(parent, id, pos, size, style);
}

void CStimToolBarPanel::CreateControls()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(row);
    auto label = [this, row](int id, const wxString& text, int flags = LABEL_FLAGS) {
        auto* control = new wxStaticText(this, id, text);
        row->Add(control, 0, flags, FIELD_BORDER);
        return control;
    };
    auto decimal = [this, row](int id, double min, double max, double initial, double increment,
                               int flags = FIELD_FLAGS) {
        auto* field = new CDecimalSpinCtrl(this, id, min, max, initial, increment);
        row->Add(field, 0, flags, FIELD_BORDER);
        return field;
    };
    // The fields take the toolkit's width for their range, which is wider here than the
    // 55 to 60 pixels a narrower toolkit gives them: a narrower field loses its arrows.
    auto count = [this, row](int id, int initial) {
        wxSpinCtrl* field = NewCountField(this, id, initial);
        row->Add(field, 0, FIELD_FLAGS, FIELD_BORDER);
        return field;
    };

    m_apply_button = new mmMultiButton(this, ID_APPLY_BUTTON, _("Apply"), wxNullBitmap, wxDefaultPosition,
                                       wxSize(75, 20), mmMultiButton::DROP_DOWN | mmMultiButton::FIXED_SIZE);
    row->Add(m_apply_button, 0, SELECTOR_FLAGS, FIELD_BORDER);
    m_output_selector = new wxComboBox(this, ID_OUTPUT_SELECTOR, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                       nullptr, wxCB_READONLY);
    row->Add(m_output_selector, 0, SELECTOR_FLAGS, FIELD_BORDER);
    m_protocol_selector = new wxComboBox(this, ID_PROTOCOL_SELECTOR, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                         nullptr, wxCB_READONLY);
    for (int type = 0; type < FIRST_PROTOCOLS_LISTED; ++type)
        m_protocol_selector->Append(wxGetTranslation(CDacChannelSettings::m_stim_protocols_comboStrings[type]),
                                    StimChoiceData(type));
    m_protocol_selector->SetSelection(0);
    row->Add(m_protocol_selector, 0, SELECTOR_FLAGS, FIELD_BORDER);

    m_amplitude_label = label(ID_AMPLITUDE_LABEL, wxT("Amp"));
    m_amplitude = decimal(ID_AMPLITUDE, 0, 1000, 0, 0.01);
    m_amplitude2_label = label(ID_AMPLITUDE2_LABEL, wxT("A2"));
    m_amplitude2 = decimal(ID_AMPLITUDE2, 0, 1000, 0, 0.01);
    m_rise_time_label = label(ID_RISE_TIME_LABEL, _("Rise time"), wxALL | wxALIGN_CENTER_VERTICAL);
    m_rise_time = decimal(ID_RISE_TIME, 0, 1000, 0, 0.1, wxALL | wxALIGN_CENTER);
    m_count_label = label(ID_COUNT_LABEL, wxT("#P:"));
    m_count = count(ID_COUNT, 1);
    m_width_label = label(ID_WIDTH_LABEL, wxT("W(ms)"));
    m_width = decimal(ID_WIDTH, 0, 1000, 0, 0.1);
    m_off_time_label = label(ID_OFF_TIME_LABEL, _("Frequency"));
    m_off_time = decimal(ID_OFF_TIME, 0, 1000, 0, 0.001);
    m_repeat_label = label(ID_REPEAT_LABEL, wxT("#R"));
    m_repeat = count(ID_REPEAT, 1);
    m_interval_label = label(ID_INTERVAL_LABEL, wxT("IP Dur:"));
    m_interval = decimal(ID_INTERVAL, 0, 1000, 1, 0.001);
    m_s2_time_label = label(ID_S2_TIME_LABEL, wxT("S2 time"));
    m_s2_time = decimal(ID_S2_TIME, 0, 1000, 0, 0.001);
    m_s2_count_label = label(ID_S2_COUNT_LABEL, wxT("#S2"));
    m_s2_count = count(ID_S2_COUNT, 0);
    m_s3_time_label = label(ID_S3_TIME_LABEL, wxT("S3 time"));
    m_s3_time = decimal(ID_S3_TIME, 0, 1000, 0, 0.001);
    m_s3_count_label = label(ID_S3_COUNT_LABEL, wxT("#S3"));
    m_s3_count = count(ID_S3_COUNT, 0);
    m_holding_label = label(ID_HOLDING_LABEL, wxT("HP"));
    m_holding = decimal(ID_HOLDING, -1000, 1000, 1, 0.001);
    SetHelp(m_holding_label, _("Holding Potential"));
    SetHelp(m_holding, _("Holding Potential"));
    // Every control but the button of fixed size is as wide as its text or range needs.
    for (wxWindow* child : GetChildren()) {
        if (child != m_apply_button)
            child->SetMinSize(wxDefaultSize);
    }
}

// ---- Filling and loading.

wxString CStimToolBarPanel::OutputName(size_t output, const std::vector<CChannelUnitsSettings>& units)
{
    if (output < units.size()) {
        const wxString& label = units[output].m_hardware_label;
        if (!label.empty() && label != wxT("-"))
            return label;
    }
    return wxString::Format(wxT("%s %d"), _("Stim"), static_cast<int>(output) + 1);
}

bool CStimToolBarPanel::SetDacSettings(std::vector<CDacChannelSettings> outputs,
                                       std::vector<CChannelUnitsSettings> units)
{
    m_outputs = std::move(outputs);
    m_output_selector->Clear();
    m_current_output = -1;
    if (m_outputs.empty())
        return false;
    for (size_t i = 0; i < m_outputs.size(); ++i) {
        if (m_outputs[i].m_protocol <= PROTOCOL_OFF)
            continue;
        m_output_selector->Append(OutputName(i, units), StimChoiceData(static_cast<int>(i)));
        if (m_current_output < 0)
            m_current_output = static_cast<int>(i);
    }
    const bool any_on = m_current_output >= 0;
    if (!any_on)
        m_output_selector->Append(OutputName(0, units), StimChoiceData(0));
    // Shift fires every output, which only matters when there is more than one.
    const bool several = m_outputs.size() > 1;
    m_output_selector->Show(several);
    const wxString shift_hint = several ? _("hold shift key to fire all stimulators") : wxString();
    SetHelp(m_apply_button, shift_hint);
    if (m_current_output < 0)
        m_current_output = 0;
    m_output_selector->SetSelection(0);
    LoadFromAcqSettings();
    return any_on;
}

bool CStimToolBarPanel::LoadFromAcqSettings()
{
    m_current_output = GetSelectedOutput();
    CDacChannelSettings* record = CurrentRecord();
    if (!record)
        return false;
    ListProtocols(*record);
    StimProtocolChanged(record);
    UpdateDialogValues(record, true);
    // The amplitude ranges of the output change the fields' widths once more.
    Relayout();
    return true;
}

void CStimToolBarPanel::ListProtocols(const CDacChannelSettings& record)
{
    m_protocol_selector->Clear();
    int chosen = wxNOT_FOUND;
    for (int type = 0; type < CDacChannelSettings::NUM_PROTOCOLS; ++type) {
        if (!(record.m_limits.protocol_mask & (1u << type)))
            continue;
        const int entry = m_protocol_selector->Append(
            wxGetTranslation(CDacChannelSettings::m_stim_protocols_comboStrings[type]), StimChoiceData(type));
        if (type == record.m_protocol)
            chosen = entry;
    }
    if (chosen != wxNOT_FOUND)
        m_protocol_selector->SetSelection(chosen);
}

CDacChannelSettings* CStimToolBarPanel::CurrentRecord()
{
    if (m_current_output < 0 || static_cast<size_t>(m_current_output) >= m_outputs.size())
        return nullptr;
    return &m_outputs[static_cast<size_t>(m_current_output)];
}

int CStimToolBarPanel::ShownProtocol() const
{
    if (m_protocol_selector->GetCount() == 0)
        return -1;
    const int entry = m_protocol_selector->GetSelection();
    return StimChoiceValue(m_protocol_selector, static_cast<unsigned>(entry == wxNOT_FOUND ? 0 : entry));
}

void CStimToolBarPanel::SelectProtocol(int protocol)
{
    for (unsigned entry = 0; entry < m_protocol_selector->GetCount(); ++entry) {
        if (StimChoiceValue(m_protocol_selector, entry) == protocol) {
            m_protocol_selector->SetSelection(static_cast<int>(entry));
            return;
        }
    }
}

void CStimToolBarPanel::StimProtocolChanged(CDacChannelSettings* record)
{
    auto labels = [this](const wxString& amplitude, const wxString& count) {
        m_amplitude_label->SetLabel(amplitude);
        m_count_label->SetLabel(count);
    };
    switch (ShownProtocol()) {
    case CDacChannelSettings::PROTOCOL_OFF:
        labels(_("Amp"), wxT("#"));
        StimOff(record);
        break;
    case CDacChannelSettings::PROTOCOL_PULSE:
        labels(_("Amp"), _("#pulses"));
        PulseMode(record);
        break;
    case CDacChannelSettings::PROTOCOL_TRAIN:
        labels(_("Amp"), _("#p"));
        TrainMode(record);
        break;
    case CDacChannelSettings::PROTOCOL_CONSTANT:
        labels(_("Amplitude"), wxT("#"));
        ConstantMode(record);
        break;
    case CDacChannelSettings::PROTOCOL_STEP:
        labels(_("A1"), _("#steps"));
        StepMode(record);
        break;
    case CDacChannelSettings::PROTOCOL_RAMP:
        labels(_("A1"), wxT("#"));
        RampMode(record);
        break;
    case CDacChannelSettings::PROTOCOL_TRIANGLE:
        labels(_("A1"), wxT("#"));
        TriangleMode(record);
        break;
    case CDacChannelSettings::PROTOCOL_HV_TRAIN:
        labels(_("Amp"), _("#p"));
        HVC_TrainMode(record);
        break;
    case CDacChannelSettings::PROTOCOL_S1S2S3:
        S1S2Mode(record);
        break;
    case CDacChannelSettings::PROTOCOL_SINE:
        SineWaveMode(record);
        break;
    case CDacChannelSettings::PROTOCOL_SQUARE:
        SquareWaveMode(record);
        break;
    case CDacChannelSettings::PROTOCOL_BURST:
        BurstPacingMode(record);
        break;
    case PROTOCOL_AUDIO:
        // The audio output keeps the form it had: the strip has no fields of its own for it.
        break;
    case -1:
        // An output that offers no protocol has nothing to show.
        HideAll();
        break;
    default:
        // The custom tables, the analog channel and the differential output are edited on
        // the stimulator page; the strip only applies, stops and fires them.
        CustomVoltTimeMode(record);
        break;
    }
    Relayout();
}

// The fields' widths follow their ranges and the labels their texts: the strip takes the
// width its shown controls need now, and its parent places it again.
void CStimToolBarPanel::Relayout()
{
    for (wxWindow* child : GetChildren())
        child->InvalidateBestSize();
    FitToSizer();
    Layout();
    if (GetParent())
        GetParent()->Layout();
    Refresh();
}

bool CStimToolBarPanel::Layout()
{
    wxSizer* row = GetSizer();
    if (!row)
        return wxPanel::Layout();
    wxSize size = GetClientSize();
    size.IncTo(row->GetMinSize());
    row->SetDimension(wxPoint(0, 0), size);
    return true;
}

void CStimToolBarPanel::UpdateDialogValues(const CDacChannelSettings* record, bool full)
{
    if (!record)
        return;
    const DAC_Common_Limits& limits = record->m_limits;
    auto increment = [](CDecimalSpinCtrl* field, double step) { field->SetIncrementKeepingDigits(step); };
    if (full) {
        m_amplitude->SetRange(limits.min_amplitude, limits.max_amplitude);
        m_amplitude2->SetRange(limits.min_amplitude, limits.max_amplitude);
        increment(m_holding, record->ToolbarSteps().m_tb_amp_step);
        m_repeat->SetRange(0, limits.max_repeats);
        m_holding->SetRange(limits.min_amplitude, limits.max_amplitude);
        increment(m_width, record->ToolbarSteps().m_tb_time_step);
        increment(m_rise_time, record->ToolbarSteps().m_tb_time_step);
        increment(m_amplitude, record->ToolbarSteps().m_tb_amp_step);
        increment(m_amplitude2, record->ToolbarSteps().m_tb_amp_step);
    }
    auto to_set = [full](const wxWindow* field) { return full || field->IsShown(); };
    if (to_set(m_amplitude))
        m_amplitude->SetExactValue(record->m_amplitude);
    if (to_set(m_amplitude2))
        m_amplitude2->SetExactValue(record->m_amplitude2);
    if (to_set(m_count))
        m_count->SetValue(wxString::Format(wxT("%d"), record->m_num_pulses));
    if (to_set(m_repeat))
        m_repeat->SetValue(record->m_num_trains);
    if (to_set(m_s2_count))
        m_s2_count->SetValue(record->m_num_s2_pulses);
    if (to_set(m_s3_count))
        m_s3_count->SetValue(record->m_num_s3_pulses);
    if (to_set(m_holding))
        m_holding->SetExactValue(record->m_holding_potential);
    if (to_set(m_interval))
        increment(m_interval, record->ToolbarSteps().m_tb_time_step);
    if (to_set(m_rise_time))
        m_rise_time->SetExactValue(record->m_rise_time);
    SelectProtocol(record->m_protocol);
    if (to_set(m_s2_time))
        m_s2_time->SetExactValue(record->m_s1s2_period);
    if (to_set(m_s3_time))
        m_s3_time->SetExactValue(record->m_s2s3_period);
}

// ---- Collecting and outside changes.

std::vector<CDacChannelSettings>& CStimToolBarPanel::UpdateDACSettings()
{
    CDacChannelSettings* record = CurrentRecord();
    if (!record)
        return m_outputs;
    CStimStripFields::Values fields;
    fields.amplitude = m_amplitude->ExactValue();
    fields.amplitude2 = m_amplitude2->ExactValue();
    fields.count = m_count->GetValue();
    fields.width = m_width->ExactValue();
    fields.off_time = m_off_time->ExactValue();
    fields.repeat = m_repeat->GetValue();
    fields.s2_count = m_s2_count->GetValue();
    fields.s3_count = m_s3_count->GetValue();
    fields.interval = m_interval->ExactValue();
    const int entry = m_protocol_selector->GetSelection();
    fields.protocol = entry == wxNOT_FOUND ? -1 : StimChoiceValue(m_protocol_selector, static_cast<unsigned>(entry));
    fields.holding_potential = m_holding->ExactValue();
    fields.rise_time = m_rise_time->ExactValue();
    fields.s2_time = m_s2_time->ExactValue();
    fields.s3_time = m_s3_time->ExactValue();
    CStimStripFields::Collect(fields, *record);
    return m_outputs;
}

void CStimToolBarPanel::StimChangedBySeq(std::vector<CDacChannelSettings> outputs)
{
    const int output = GetSelectedOutput();
    if (output < 0 || static_cast<size_t>(output) >= m_outputs.size())
        return;
    m_current_output = output;
    const size_t index = static_cast<size_t>(output);
    const bool same_type = index < outputs.size() && outputs[index].m_protocol == m_outputs[index].m_protocol;
    m_outputs = std::move(outputs);
    if (!same_type) {
        LoadFromAcqSettings();
        return;
    }
    UpdateDialogValues(&m_outputs[index], false);
    RefreshShownTimes(m_outputs[index]);
}

void CStimToolBarPanel::RefreshShownTimes(const CDacChannelSettings& record)
{
    if (m_width->IsShown())
        m_width->SetExactValue(CStimStripFields::ShownWidth(record));
    if (m_off_time->IsShown())
        m_off_time->SetExactValue(CStimStripFields::ShownOffTime(record, ShownProtocol()));
    if (m_interval->IsShown())
        m_interval->SetExactValue(CStimStripFields::ShownInterval(record));
}

// ---- The selector, the button and the menu.

int CStimToolBarPanel::GetSelectedOutput() const
{
    const int entry = m_output_selector->GetSelection();
    return entry == wxNOT_FOUND ? -1 : StimChoiceValue(m_output_selector, static_cast<unsigned>(entry));
}

bool CStimToolBarPanel::SelectOutput(int output)
{
    for (unsigned entry = 0; entry < m_output_selector->GetCount(); ++entry) {
        if (StimChoiceValue(m_output_selector, entry) == output) {
            m_output_selector->SetSelection(static_cast<int>(entry));
            return LoadFromAcqSettings();
        }
    }
    return false;
}

wxString CStimToolBarPanel::GetStimulatorName() const
{
    const int entry = m_output_selector->GetSelection();
    if (entry == wxNOT_FOUND)
        return wxString();
    const int output = StimChoiceValue(m_output_selector, static_cast<unsigned>(entry));
    if (output < 0 || static_cast<size_t>(output) >= m_outputs.size())
        return wxString();
    return m_output_selector->GetString(static_cast<unsigned>(entry));
}

void CStimToolBarPanel::ChangeRecordingMode(bool recording)
{
    m_apply_button->SetLabel(recording ? _("Fire") : _("Apply"));
}

std::vector<CStimToolBarPanel::MenuEntry> CStimToolBarPanel::ApplyMenuEntries(size_t records, unsigned capabilities)
{
    std::vector<MenuEntry> entries{{ID_STOP, _("Stop")}};
    if (records > 1) {
        entries.push_back({ID_APPLY_ALL, _("Apply All")});
        entries.push_back({ID_STOP_ALL, _("Stop All")});
    }
    if (records > 0 && (capabilities & APPLY_NOW_OFFERED)) {
        entries.push_back({ID_APPLY_NOW, _("Apply Now")});
        if (records > 1)
            entries.push_back({ID_APPLY_ALL_NOW, _("Apply All Now")});
    }
    entries.push_back({ID_EDIT, _("Edit...")});
    return entries;
}

void CStimToolBarPanel::OnStimulatorChanged(wxCommandEvent&)
{
    LoadFromAcqSettings();
}

void CStimToolBarPanel::OnProtocolChanged(wxCommandEvent&)
{
    m_current_output = GetSelectedOutput();
    if (CDacChannelSettings* record = CurrentRecord())
        StimProtocolChanged(record);
}

// The host window carries the click out.
void CStimToolBarPanel::OnApplyButtonClick(wxCommandEvent& event)
{
    event.Skip();
}

// The chosen entry's command travels from the strip on to the host window.
void CStimToolBarPanel::OnStimApplyMenu(wxCommandEvent&)
{
    if (m_current_output >= static_cast<int>(m_outputs.size()))
        return;
    const CDacChannelSettings* record = CurrentRecord();
    const unsigned capabilities = record ? record->m_limits.capability_flags : 0u;
    wxMenu menu;
    for (const MenuEntry& entry : ApplyMenuEntries(m_outputs.size(), capabilities))
        menu.Append(entry.id, entry.text);
    AppResources::ShowPopupMenu(this, menu);
}
