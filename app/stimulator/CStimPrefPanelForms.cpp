// The stimulator page's protocol forms: which parameter rows each protocol shows, with which
// labels and units, and the ranges its output's limits give them.
#include "AppResources.h"
#include "CStimPrefPanel.h"
#include "StimChoiceData.h"
#include "StimConstants.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using namespace zvostim;

namespace {

// The high-voltage train's pulses last at most 10 ms.
constexpr double HV_TRAIN_LONGEST_PULSE = 0.01;
// Mapped channel indices of the analog inputs.
constexpr int LAST_ANALOG_CHANNEL = 64;
constexpr int TABLE_ROW_LABEL_WIDTH = 50;
constexpr int TABLE_COLUMN_WIDTH = 110;

void Relabel(wxStaticText* label, const wxString& text)
{
    label->SetLabel(text);
}

} // namespace

// ---- Helpers.

void CStimPrefPanel::ShowRow(const Row& row, bool show)
{
    if (row.label)
        row.label->Show(show);
    row.field->Show(show);
    row.unit->Show(show);
}

void CStimPrefPanel::ShowAllRows()
{
    for (const Row* row :
         {&m_delay_row, &m_delay_amplitude_row, &m_amplitude_row, &m_stop_amplitude_row, &m_rise_time_row,
          &m_pulses_row, &m_width_row, &m_off_row, &m_off_amplitude_row, &m_trains_row, &m_intertrain_row,
          &m_delta1_row, &m_s2_row, &m_delta2_row, &m_s3_row, &m_holding_row, &m_channel_row})
        ShowRow(*row);
    m_off_mode->Show();
}

void CStimPrefPanel::HideRows(std::initializer_list<const Row*> rows)
{
    for (const Row* row : rows) {
        ShowRow(*row, false);
        if (row == &m_off_row)
            m_off_mode->Hide();
    }
}

void CStimPrefPanel::SetUnit(const Row& row, const wxString& text)
{
    if (auto* unit = dynamic_cast<wxStaticText*>(row.unit))
        unit->SetLabel(text);
}

void CStimPrefPanel::LabelRow(const Row& row, const wxString& label, const wxString& unit)
{
    Relabel(row.label, label);
    SetUnit(row, unit);
}

void CStimPrefPanel::ShowLabelledRow(const Row& row, const wxString& label, const wxString& unit)
{
    ShowRow(row);
    LabelRow(row, label, unit);
}

void CStimPrefPanel::ShowDelayAmplitude()
{
    ShowRow(m_delay_amplitude_row, (m_capabilities & DELAY_OFFERED) != 0);
}

void CStimPrefPanel::ShowOfferedPulseRows()
{
    ShowDelayAmplitude();
    ShowRow(m_off_amplitude_row, (m_capabilities & OFF_AMPLITUDE_OFFERED) != 0);
    m_bipolar->Show((m_capabilities & BIPOLAR_OFFERED) != 0);
}

void CStimPrefPanel::AmplitudeUnits(const wxString& text)
{
    SetUnit(m_amplitude_row, text);
    SetUnit(m_delay_amplitude_row, text);
    SetUnit(m_off_amplitude_row, text);
}

void CStimPrefPanel::ResolutionFirst()
{
    if (m_resolution_choice->GetSelection() != wxNOT_FOUND)
        m_current->m_time_resolution = ChoiceData(m_resolution_choice);
}

double CStimPrefPanel::Scale() const
{
    return m_current ? m_current->GetDacTimeScale() : 1.0;
}

double CStimPrefPanel::Step() const
{
    return m_current ? m_current->m_limits.update_period * Scale() : 0.0;
}

void CStimPrefPanel::ApplyRange(wxSpinCtrlDouble* field, const CStimPageFields::Range& range)
{
    if (!range.valid)
        return;
    field->SetRange(range.min, range.max);
    if (range.increment > 0)
        field->SetIncrement(range.increment);
}

void CStimPrefPanel::DelayRule()
{
    ApplyRange(m_delay, CStimPageFields::MakeRange(0, m_current->m_limits.max_delay * Scale(), Step()));
}

void CStimPrefPanel::WidthRule(double longest)
{
    const bool seconds = m_width_unit->GetSelection() == 1;
    ApplyRange(m_width, CStimPageFields::TimeRange(seconds, Step(), longest, Step()));
}

void CStimPrefPanel::FrequencyRule(double longest)
{
    if (!m_current->m_time_flags[FREQUENCY_ENTERED])
        return;
    // Half a period of the longest time down to half a period of one step.
    CStimPageFields::Range range = CStimPageFields::FrequencyRange(2, longest, Step(), Step());
    ApplyRange(m_off_time, range);
}

void CStimPrefPanel::OffTimeRule(double shortest, double longest)
{
    if (m_current->m_time_flags[FREQUENCY_ENTERED])
        return;
    const bool seconds = m_off_time_unit->GetSelection() == 1;
    ApplyRange(m_off_time, CStimPageFields::TimeRange(seconds, shortest, longest, Step()));
}

void CStimPrefPanel::InterTrainRule()
{
    const bool seconds = m_current->m_time_flags[INTERVAL_IN_SECONDS];
    const double low = (m_capabilities & ZERO_INTERVAL_ALLOWED) ? 0.0 : Step();
    ApplyRange(m_intertrain,
               CStimPageFields::TimeRange(seconds, low, m_current->m_limits.max_intertrain * Scale(), Step()));
    m_intertrain->SetValue(seconds ? m_current->m_intertrain_duration
                                   : m_current->m_intertrain_duration * MS_PER_SECOND);
}

void CStimPrefPanel::DeltaRule(wxSpinCtrlDouble* field, double longest)
{
    ApplyRange(field, CStimPageFields::MakeRange(-MS_PER_SECOND * longest, MS_PER_SECOND * longest, 0));
}

// The rules Pulse, Train and Step share: delay, width, frequency and off time.
void CStimPrefPanel::PulseLikeRules(double longest, double shortest_off)
{
    DelayRule();
    WidthRule(longest);
    FrequencyRule(longest);
    OffTimeRule(shortest_off, longest);
}

// ---- The forms.

void CStimPrefPanel::HideAll()
{
    AmplitudeUnits(_("Volts"));
    for (const Row* row :
         {&m_delay_row, &m_delay_amplitude_row, &m_amplitude_row, &m_stop_amplitude_row, &m_rise_time_row,
          &m_pulses_row, &m_width_row, &m_off_row, &m_off_amplitude_row, &m_trains_row, &m_intertrain_row,
          &m_delta1_row, &m_s2_row, &m_delta2_row, &m_s3_row, &m_holding_row, &m_channel_row})
        ShowRow(*row, false);
    m_off_mode->Hide();
    m_custom_table->Hide();
    m_bipolar->Hide();
}

void CStimPrefPanel::StimProtocolChanged()
{
    SetUnit(m_pulses_row, wxT("#"));
    HideAll();
    m_tb_amplitude_label->SetLabel(_("Amplitude (V)"));
    if (m_current) {
        switch (ChoiceData(m_protocol_choice)) {
        case CDacChannelSettings::PROTOCOL_OFF:
            StimOff();
            break;
        case CDacChannelSettings::PROTOCOL_PULSE:
            PulseMode();
            break;
        case CDacChannelSettings::PROTOCOL_TRAIN:
            TrainMode();
            break;
        case CDacChannelSettings::PROTOCOL_CONSTANT:
            ConstantMode();
            break;
        case CDacChannelSettings::PROTOCOL_STEP:
            StepMode();
            break;
        case CDacChannelSettings::PROTOCOL_RAMP:
            RampMode();
            break;
        case CDacChannelSettings::PROTOCOL_TRIANGLE:
            TriangleMode();
            break;
        case CDacChannelSettings::PROTOCOL_CUSTOM_VOLTAGE:
            CustomVoltOnlyMode();
            break;
        case CDacChannelSettings::PROTOCOL_HV_TRAIN:
            HVC_TrainMode();
            break;
        case CDacChannelSettings::PROTOCOL_CUSTOM_TIME_VOLTAGE:
            CustomVoltTimeMode();
            break;
        case CDacChannelSettings::PROTOCOL_S1S2S3:
            S1S2Mode();
            break;
        case PROTOCOL_ANALOG_CHANNEL:
            BufferADCMode();
            break;
        case CDacChannelSettings::PROTOCOL_SINE:
            SineWaveMode();
            break;
        case CDacChannelSettings::PROTOCOL_SQUARE:
            SquareWaveMode();
            break;
        case CDacChannelSettings::PROTOCOL_BURST:
            BurstPacingMode();
            break;
        case PROTOCOL_AUDIO:
            AudioMode();
            break;
        default:
            break; // "Differential": nothing to edit here
        }
    }
    Layout();
    Refresh();
    UpdateGraph();
}

void CStimPrefPanel::StimOff()
{
    if (m_current)
        m_current->Off();
    HideAll();
}

void CStimPrefPanel::CustomMode()
{
    StimOff();
}

void CStimPrefPanel::PulseMode()
{
    ShowAllRows();
    HideRows({&m_stop_amplitude_row, &m_rise_time_row, &m_trains_row, &m_intertrain_row, &m_delta1_row, &m_s2_row,
              &m_delta2_row, &m_s3_row, &m_channel_row});
    ShowOfferedPulseRows();
    LabelRow(m_amplitude_row, _("Amplitude"), _("Volts"));
    Relabel(m_pulses_row.label, _("Number of Pulses"));
    Relabel(m_width_row.label, _("Pulse Width"));
    ResolutionFirst();
    const double longest = m_current->m_limits.max_pulse_time * Scale();
    PulseLikeRules(longest, Step());
    m_pulses->SetRange(0, m_current->m_limits.max_repeats);
}

void CStimPrefPanel::TrainMode()
{
    ShowAllRows();
    HideRows({&m_stop_amplitude_row, &m_rise_time_row, &m_s2_row, &m_s3_row, &m_channel_row});
    ShowOfferedPulseRows();
    const bool deltas = (m_capabilities & TRAIN_DELTAS_OFFERED) != 0;
    ShowRow(m_delta1_row, deltas);
    ShowRow(m_delta2_row, deltas);
    LabelRow(m_amplitude_row, _("Amplitude"), _("Volts"));
    Relabel(m_pulses_row.label, _("Number of Pulses"));
    Relabel(m_width_row.label, _("Pulse Width"));
    LabelRow(m_trains_row, _("Num Trains"), wxT("#"));
    Relabel(m_intertrain_row.label, _("InterTrain Duration"));
    LabelRow(m_delta1_row, _("Delta Pulse Width"), _("msec"));
    LabelRow(m_delta2_row, _("Delta Time Off"), _("msec"));
    ResolutionFirst();
    const double longest = m_current->m_limits.max_time * Scale();
    PulseLikeRules(longest, 0);
    if (!(m_current->m_intertrain_duration > 0))
        m_current->m_intertrain_duration = static_cast<float>(Step());
    InterTrainRule();
    m_pulses->SetRange(1, m_current->m_limits.max_pulses);
    if (deltas) {
        DeltaRule(m_delta1, longest);
        DeltaRule(m_delta2, longest);
    }
}

void CStimPrefPanel::ConstantMode()
{
    ShowAllRows();
    HideRows({&m_stop_amplitude_row, &m_rise_time_row, &m_pulses_row, &m_width_row, &m_off_row, &m_off_amplitude_row,
              &m_trains_row, &m_intertrain_row, &m_delta1_row, &m_s2_row, &m_delta2_row, &m_s3_row, &m_holding_row,
              &m_channel_row});
    ShowDelayAmplitude();
    LabelRow(m_amplitude_row, _("Amplitude"), _("Volts"));
}

void CStimPrefPanel::StepMode()
{
    ShowAllRows();
    HideRows({&m_rise_time_row, &m_delta1_row, &m_s2_row, &m_delta2_row, &m_s3_row, &m_channel_row});
    ShowOfferedPulseRows();
    const bool repeats = (m_capabilities & STEP_REPEATS_OFFERED) != 0;
    ShowRow(m_trains_row, repeats);
    ShowRow(m_intertrain_row, repeats);
    LabelRow(m_amplitude_row, _("Start Amplitude"), _("Volts"));
    Relabel(m_stop_amplitude_row.label, _("Stop Amplitude"));
    Relabel(m_pulses_row.label, _("Number of Steps"));
    Relabel(m_width_row.label, _("Step Width"));
    Relabel(m_trains_row.label, _("Repeat Count"));
    Relabel(m_intertrain_row.label, _("InterProtocol Duration"));
    ResolutionFirst();
    PulseLikeRules(m_current->m_limits.max_time * Scale(), 0);
    InterTrainRule();
    m_pulses->SetRange(0, m_current->m_limits.max_pulses);
}

void CStimPrefPanel::RampMode()
{
    ShowRow(m_delay_row);
    ShowDelayAmplitude();
    ShowRow(m_amplitude_row);
    ShowRow(m_stop_amplitude_row);
    ShowRow(m_rise_time_row);
    ShowRow(m_trains_row);
    ShowRow(m_intertrain_row);
    ShowRow(m_holding_row);
    LabelRow(m_amplitude_row, _("Start Amplitude"), _("Volts"));
    Relabel(m_stop_amplitude_row.label, _("Stop Amplitude"));
    LabelRow(m_rise_time_row, _("Rise time"), _("sec"));
    Relabel(m_trains_row.label, _("Num Ramps"));
    Relabel(m_intertrain_row.label, _("InterProtocol Duration"));
    ResolutionFirst();
    DelayRule();
    const double step = Step();
    ApplyRange(m_rise_time, CStimPageFields::MakeRange(step, m_current->m_limits.max_pulses * step, step));
    m_pulses->SetRange(0, m_current->m_limits.max_pulses);
}

void CStimPrefPanel::TriangleMode()
{
    RampMode();
    ShowRow(m_intertrain_row, false);
    Relabel(m_trains_row.label, _("Num Triangles"));
    m_current->m_intertrain_duration = 0;
    m_intertrain->SetValue(0);
}

void CStimPrefPanel::CustomVoltOnlyMode()
{
    ShowLabelledRow(m_trains_row, _("Repeat Protocol"), wxT("#"));
    m_trains->SetRange(0, m_current->m_limits.max_repeats);
    m_status->SetLabel(_("Custom Stimulator Mode:\nVoltage values have to be between +10 and -10 V.\n The Time "
                         "Resolution sets the frequency with which the stimulator is updated\n"));
    SetUpCustomTable(static_cast<int>(std::llabs(2LL * m_current->m_limits.num_transitions)));
    FillVoltageTable();
}

void CStimPrefPanel::HVC_TrainMode()
{
    TrainMode();
    ShowRow(m_holding_row, false);
    AmplitudeUnits(_("mA"));
    m_tb_amplitude_label->SetLabel(_("Amplitude (mA)"));
    m_pulses->SetRange(0, m_current->m_limits.max_pulses);
    ResolutionFirst();
    WidthRule(std::min(HV_TRAIN_LONGEST_PULSE, m_current->m_limits.max_pulse_time * Scale()));
}

void CStimPrefPanel::CustomVoltTimeMode()
{
    const bool delay = (m_capabilities & DELAY_OFFERED) != 0;
    ShowRow(m_delay_row, delay);
    ShowRow(m_delay_amplitude_row, delay);
    ShowLabelledRow(m_trains_row, _("Repeat Protocol"), wxT("#"));
    DelayRule();
    m_trains->SetRange(0, m_current->m_limits.max_repeats);
    m_status->SetLabel(_("Custom Stimulator Mode:\ntime values have to be less than 655 msec,\nVoltage values have "
                         "to be between +5 and -5 V. \n the time in the table is delta time.\n"));
    SetUpCustomTable(static_cast<int>(std::llabs(static_cast<long long>(m_current->m_limits.num_transitions))));
}

void CStimPrefPanel::S1S2Mode()
{
    ShowAllRows();
    HideRows({&m_stop_amplitude_row, &m_rise_time_row, &m_trains_row, &m_intertrain_row, &m_channel_row});
    Relabel(m_amplitude_row.label, _("Amplitude"));
    AmplitudeUnits((m_capabilities & CURRENT_OUTPUT) ? _("mA") : _("Volts"));
    Relabel(m_pulses_row.label, _("# S1 pulses"));
    Relabel(m_width_row.label, _("Pulse Width"));
    Relabel(m_delta1_row.label, _("S1-S2 interval"));
    Relabel(m_delta2_row.label, _("S2-S3 interval"));
    const CStimPageFields::S1S2Bounds counts = CStimPageFields::S1S2Counts(m_current->m_limits.num_transitions);
    m_pulses->SetRange(1, counts.s1_max);
    const double longest = m_current->m_limits.max_pulse_time * Scale();
    WidthRule(longest);
    FrequencyRule(longest);
    OffTimeRule(0, longest);
    ApplyRange(m_delta1, CStimPageFields::MakeRange(0, MS_PER_SECOND * longest, 0));
    ApplyRange(m_delta2, CStimPageFields::MakeRange(0, MS_PER_SECOND * longest, 0));
    m_s2->SetRange(0, counts.s23_max);
    m_s3->SetRange(0, counts.s23_max);
}

void CStimPrefPanel::BufferADCMode()
{
    ShowRow(m_channel_row);
    ListAnalogChannels();
}

void CStimPrefPanel::ListAnalogChannels()
{
    m_channel->Clear();
    for (const auto& [index, title] : m_ch_titles) {
        if (index > LAST_ANALOG_CHANNEL)
            break;
        m_channel->Append(AppResources::GetChPrefixFromChIndex(index) + wxT(":") + title, StimChoiceData(index));
    }
    if (m_current)
        SelectByData(m_channel, m_current->m_source_channel);
    if (m_channel->GetSelection() == wxNOT_FOUND && m_channel->GetCount() > 0)
        m_channel->SetSelection(0);
}

// The wave forms: the mode choice offers the frequency alone.
void CStimPrefPanel::SineWaveMode()
{
    ShowRow(m_delay_row);
    ShowDelayAmplitude();
    ShowLabelledRow(m_amplitude_row, _("Amplitude"), _("Volts"));
    ShowLabelledRow(m_stop_amplitude_row, _("Offset"), _("Volts"));
    FrequencyOnly();
    m_pulses->SetValue(0);
}

// The delay, and the frequency alone in the frequency / time off row: its mode choice
// offers nothing else, its range spans 20 periods of the unscaled limits.
void CStimPrefPanel::FrequencyOnly()
{
    m_off_mode->Show();
    m_off_time->Show();
    DelayRule();
    m_off_mode->Clear();
    m_off_mode->Append(_("Freq (Hz)"));
    m_off_mode->SetSelection(0);
    const DAC_Common_Limits& limits = m_current->m_limits;
    ApplyRange(m_off_time, CStimPageFields::FrequencyRange(20, limits.max_time, limits.update_period, 1));
    m_current->m_time_flags.set(FREQUENCY_ENTERED);
}

void CStimPrefPanel::SquareWaveMode()
{
    SineWaveMode();
    WidthRule(m_current->m_limits.max_pulse_time * Scale());
    const DAC_Common_Limits& limits = m_current->m_limits;
    ApplyRange(m_off_time, CStimPageFields::FrequencyRange(2, limits.max_time, limits.update_period, 1));
}

void CStimPrefPanel::BurstPacingMode()
{
    ShowRow(m_delay_row);
    ShowDelayAmplitude();
    ShowLabelledRow(m_amplitude_row, _("Amplitude"), (m_capabilities & CURRENT_OUTPUT) ? _("mA") : _("Volts"));
    ShowLabelledRow(m_trains_row, _("# Bursts"), wxT("#"));
    ShowRow(m_width_row);
    Relabel(m_width_row.label, _("Pulse Width"));
    ShowRow(m_off_row);
    m_off_mode->Show();
    ShowLabelledRow(m_delta2_row, _("Delta TimeOff"), _("msec"));
    ShowLabelledRow(m_rise_time_row, _("Burst Period"), _("sec"));
    if (m_off_mode->GetCount() < 2)
        m_off_mode->Append(_("Time Off"));
    m_off_mode->SetSelection(1);
    m_current->m_time_flags.reset(FREQUENCY_ENTERED);
    const double longest = m_current->m_limits.max_pulse_time * Scale();
    WidthRule(longest);
    OffTimeRule(0, longest);
    DeltaRule(m_delta2, longest);
}

void CStimPrefPanel::AudioMode()
{
    ShowRow(m_delay_row);
    ShowLabelledRow(m_amplitude_row, _("Amplitude"), wxT("%"));
    ShowLabelledRow(m_rise_time_row, _("Sound Duration"), _("sec"));
    FrequencyOnly();
}

// ---- The custom table's frame.

void CStimPrefPanel::SetUpCustomTable(int rows)
{
    m_custom_table->Show();
    m_custom_table->BeginBatch();
    if (m_custom_table->GetNumberRows() > 0)
        m_custom_table->DeleteRows(0, m_custom_table->GetNumberRows());
    m_custom_table->ClearGrid();
    // New rows have no attributes of their own: every cell is editable again.
    if (rows > 0)
        m_custom_table->AppendRows(rows);
    m_custom_table->SetColLabelValue(0, _("Time (ms)"));
    m_custom_table->SetColLabelValue(1, _("Voltage"));
    m_custom_table->SetRowLabelSize(TABLE_ROW_LABEL_WIDTH);
    m_custom_table->SetColSize(0, TABLE_COLUMN_WIDTH);
    m_custom_table->SetColSize(1, TABLE_COLUMN_WIDTH);
    m_custom_table->EndBatch();
}
