// The strip's protocol forms: which fields each protocol shows, with which labels, help texts,
// ranges and units.
#include "CStimToolBarPanel.h"

#include "CDecimalSpinCtrl.h"
#include "CStimStripFields.h"
#include "CStimTimeBounds.h"
#include "StimConstants.h"

#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using namespace zvostim;

namespace {

// The sine form ranges its frequency over 20 periods of a pulse, the square form over 2.
constexpr double SINE_PERIODS = 20;
constexpr double SQUARE_PERIODS = 2;
// Range of the burst form's off-time change, in milliseconds.
constexpr double BURST_DELTA_MS = 1000;

// The bounds of the record, with the shared time increment raised to its step.
CStimTimeBounds BoundsOf(const CDacChannelSettings& record)
{
    // Every form that sets a time field takes its bounds from here, so the increment is raised
    // before any field block hands its setting to Apply.
    const CStimTimeBounds bounds = CStimTimeBounds::Of(record);
    bounds.RaiseTimeIncrement(record.ToolbarSteps());
    return bounds;
}

// A count field from 0 up to a limit; a negative limit leaves only 0.
void CountRange(wxSpinCtrl* field, int64_t most)
{
    // Clamping is done in 64 bits before the narrowing to int, so a limit of 5000000000 becomes
    // 2147483647 instead of wrapping, and -5 becomes 0.
    field->SetRange(0, static_cast<int>(std::clamp<int64_t>(most, 0, INT32_MAX)));
}

} // namespace

// ---- Helpers.

void CStimToolBarPanel::ShowPair(wxWindow* label, wxWindow* field)
{
    // Only the visibility changes. The label text, help and range that an earlier form left on
    // these shared controls stay until something sets them again.
    label->Show();
    field->Show();
}

void CStimToolBarPanel::SetHelp(wxWindow* control, const wxString& text)
{
    control->SetHelpText(text);
    control->SetToolTip(text);
}

// Label and field get the same help, so hovering over either one explains the pair.
void CStimToolBarPanel::ShowAndHelp(wxWindow* label, wxWindow* field, const wxString& text)
{
    ShowPair(label, field);
    SetHelp(label, text);
    SetHelp(field, text);
}

// The caption outlives the form, because HideAll does not restore labels. A form whose wording
// differs must set its own caption again.
void CStimToolBarPanel::ShowAndHelp(wxWindow* label, wxWindow* field, const wxString& text, const wxString& caption)
{
    ShowAndHelp(label, field, text);
    label->SetLabel(caption);
}

// Range, increment, value, in this order; the field keeps the decimals it was made with.
void CStimToolBarPanel::Apply(CDecimalSpinCtrl* field, const CStimFieldSetting& setting)
{
    // The range comes first so that the value meets its own limits and not those of the form shown
    // before. A setting without a range leaves the present limits in force.
    if (setting.has_range)
        field->SetRange(setting.min, setting.max);
    field->SetIncrementKeepingDigits(setting.increment);
    field->SetExactValue(setting.value);
}

void CStimToolBarPanel::WidthBlock(const CDacChannelSettings& record, const CStimTimeBounds& bounds, float longest)
{
    // The unit and the number come out of the same setting, so the label must be chosen from it as
    // well. `longest` is the ceiling of the calling form: pulse, S1-S2 and burst pass pulse_max,
    // train and step pass time_max.
    const CStimFieldSetting width = CStimStripFields::Width(record, bounds, longest);
    m_width_label->SetLabel(width.unit == CStimFieldSetting::SECONDS ? _("W(s)") : _("W(ms)"));
    Apply(m_width, width);
}

void CStimToolBarPanel::OffTimeBlock(const CDacChannelSettings& record, const CStimTimeBounds& bounds, float longest)
{
    // One field serves as off time in seconds, off time in milliseconds or frequency in hertz, as
    // the setting's unit tells. The help changes with the unit, which is why callers may show this
    // pair without giving it any help text.
    const CStimFieldSetting off_time = CStimStripFields::OffTime(record, bounds, longest);
    wxString help;
    if (off_time.unit == CStimFieldSetting::HERTZ) {
        m_off_time_label->SetLabel(_("F (Hz)"));
        help = _("Frequency");
    } else {
        m_off_time_label->SetLabel(off_time.unit == CStimFieldSetting::SECONDS ? _("T off(s)") : _("T off(ms)"));
        help = _("Time Off Duration");
    }
    SetHelp(m_off_time_label, help);
    SetHelp(m_off_time, help);
    Apply(m_off_time, off_time);
}

void CStimToolBarPanel::IntervalBlock(const CDacChannelSettings& record, const CStimTimeBounds& bounds,
                                      const wxString& in_seconds, const wxString& in_ms)
{
    // The captions are passed in because train, step and ramp each word the same field
    // differently; only the choice between the two is made here.
    const CStimFieldSetting interval = CStimStripFields::Interval(record, bounds);
    m_interval_label->SetLabel(interval.unit == CStimFieldSetting::SECONDS ? in_seconds : in_ms);
    Apply(m_interval, interval);
}

// ---- The forms.

void CStimToolBarPanel::HideAll()
{
    // Every label and field of the row is listed except the apply button and the two selectors.
    // Forms start from this blank row, so a new pair must be added here too, or it would stay
    // visible under the next protocol. Hiding keeps values, ranges and labels.
    wxWindow* const fields[] = {
        m_amplitude_label, m_amplitude, m_amplitude2_label, m_amplitude2, m_rise_time_label, m_rise_time,
        m_count_label,     m_count,     m_width_label,      m_width,      m_off_time_label,  m_off_time,
        m_repeat_label,    m_repeat,    m_interval_label,   m_interval,   m_s2_time_label,   m_s2_time,
        m_s2_count_label,  m_s2_count,  m_s3_time_label,    m_s3_time,    m_s3_count_label,  m_s3_count,
        m_holding_label,   m_holding,
    };
    for (wxWindow* field : fields)
        field->Hide();
}

void CStimToolBarPanel::ShowPulseFields()
{
    // Starting from an empty row removes fields that only the previous protocol had, such as the
    // rise time of a ramp.
    HideAll();
    ShowAndHelp(m_amplitude_label, m_amplitude, _("Pulse Amplitude"));
    ShowAndHelp(m_count_label, m_count, _("Num Pulses"));
    ShowAndHelp(m_width_label, m_width, _("Pulse Width"));
    ShowPair(m_off_time_label, m_off_time);
}

// As in most forms, a null record asks for the layout alone. With a record, the time fields and
// the count's range are set here; the amplitude, count and holding values are not filled by the
// form.
void CStimToolBarPanel::PulseMode(CDacChannelSettings* record)
{
    ShowPulseFields();
    ShowPair(m_holding_label, m_holding);
    if (!record)
        return;
    // The number is written before the bounds are taken and before CheckProtocol runs, so both
    // work on a record that already has the new type.
    record->m_protocol = CDacChannelSettings::PROTOCOL_PULSE;
    const CStimTimeBounds bounds = BoundsOf(*record);
    WidthBlock(*record, bounds, bounds.pulse_max);
    OffTimeBlock(*record, bounds, bounds.pulse_max);
    // The pulse form limits its count by max_repeats, whereas the train form uses max_pulses for
    // the same field.
    CountRange(m_count, record->m_limits.max_repeats);
    record->CheckProtocol();
}

void CStimToolBarPanel::TrainMode(CDacChannelSettings* record)
{
    // The repeat and interval pairs are added on top of the pulse fields: the count gives pulses
    // within a train, the repeat field counts trains, and the interval is the time between them.
    ShowPulseFields();
    ShowPair(m_repeat_label, m_repeat);
    m_repeat_label->SetLabel(wxT("#T"));
    ShowAndHelp(m_interval_label, m_interval, _("InterTrain Duration"));
    ShowAndHelp(m_holding_label, m_holding, _("Holding Potential"));
    if (!record)
        return;
    record->m_protocol = CDacChannelSettings::PROTOCOL_TRAIN;
    CountRange(m_count, record->m_limits.max_pulses);
    const CStimTimeBounds bounds = BoundsOf(*record);
    WidthBlock(*record, bounds, bounds.time_max);
    OffTimeBlock(*record, bounds, bounds.time_max);
    IntervalBlock(*record, bounds, _("IT (s)"), _("IT (ms)"));
    // Without this capability bit the two change fields stay hidden, as ShowPulseFields left them.
    // The same holds for a null record, which returns before the bit is looked at.
    if (record->m_limits.capability_flags & TRAIN_DELTAS_OFFERED) {
        // The per-pulse changes of width and off time, in milliseconds.
        const double most = MS_PER_SECOND * bounds.time_max;
        // The s2 and s3 time fields are borrowed here and need their own labels, since the S1-S2
        // form uses them for other times. The range is symmetric because a change can lengthen or
        // shorten: a time_max of 10 s gives -10000 to 10000 ms.
        ShowPair(m_s2_time_label, m_s2_time);
        ShowPair(m_s3_time_label, m_s3_time);
        m_s2_time_label->SetLabel(wxT("dW"));
        m_s3_time_label->SetLabel(wxT("dToff"));
        m_s2_time->SetRange(-most, most);
        m_s3_time->SetRange(-most, most);
    }
    record->CheckProtocol();
}

// The train form serves the high-voltage train; only the protocol number differs.
void CStimToolBarPanel::HVC_TrainMode(CDacChannelSettings* record)
{
    // TrainMode writes its own protocol number, so the high-voltage number has to be written after
    // the call. The check inside TrainMode therefore runs while the record still carries the train
    // number.
    TrainMode(record);
    if (record)
        record->m_protocol = CDacChannelSettings::PROTOCOL_HV_TRAIN;
}

void CStimToolBarPanel::ConstantMode(CDacChannelSettings* record)
{
    // A constant output has no timing, so no bounds are taken and no time block is called.
    HideAll();
    ShowPair(m_amplitude_label, m_amplitude);
    SetHelp(m_amplitude, _("Amplitude"));
    if (!record)
        return;
    record->m_protocol = CDacChannelSettings::PROTOCOL_CONSTANT;
    record->CheckProtocol();
}

void CStimToolBarPanel::StepMode(CDacChannelSettings* record)
{
    HideAll();
    ShowAndHelp(m_amplitude_label, m_amplitude, _("Start Amplitude"));
    ShowAndHelp(m_amplitude2_label, m_amplitude2, _("Stop Amplitude"), wxT("A2"));
    ShowAndHelp(m_count_label, m_count, _("Num Steps"));
    ShowAndHelp(m_width_label, m_width, _("Step Width"));
    ShowAndHelp(m_off_time_label, m_off_time, _("Inter Step Duration"));
    ShowAndHelp(m_holding_label, m_holding, _("Holding Potential"));
    if (!record)
        return;
    // The repeat and interval fields depend on the record's capability bits, so the layout for a
    // null record never includes them.
    if (record->m_limits.capability_flags & STEP_REPEATS_OFFERED) {
        ShowAndHelp(m_repeat_label, m_repeat, _("Num Step Protocols"), wxT("#R"));
        ShowAndHelp(m_interval_label, m_interval, _("InterProtocol Duration"));
    }
    CountRange(m_count, record->m_limits.max_pulses);
    record->m_protocol = CDacChannelSettings::PROTOCOL_STEP;
    const CStimTimeBounds bounds = BoundsOf(*record);
    WidthBlock(*record, bounds, bounds.time_max);
    // Steps have no frequency: the time between steps is entered, in seconds.
    if (record->m_time_flags[CStimStripFields::FREQUENCY_ENTERED]) {
        // The flags change in the record itself, not just in the display, so anything that reads
        // the record afterwards finds seconds chosen. This must happen before InterStepTime is
        // asked for the setting.
        record->m_time_flags.reset(CStimStripFields::FREQUENCY_ENTERED);
        record->m_time_flags.set(CStimStripFields::OFF_TIME_IN_SECONDS);
    }
    const CStimFieldSetting between = CStimStripFields::InterStepTime(*record, bounds);
    // OffTimeBlock is not used because it may turn the field into a frequency and would replace
    // the step wording of the help text set above.
    m_off_time_label->SetLabel(between.unit == CStimFieldSetting::SECONDS ? _("T off(s)") : _("T off(ms)"));
    Apply(m_off_time, between);
    // This also runs when the interval pair is hidden; it then merely prepares a field that the
    // user does not see.
    IntervalBlock(*record, bounds, _("IP (s)"), _("IP (ms)"));
    record->CheckProtocol();
}

// No protocol number and no check: the type comes from the protocol selector when the
// strip is collected, since the triangle shares this form.
void CStimToolBarPanel::RampMode(CDacChannelSettings* record)
{
    // The rise time and the stop amplitude belong to the ramp's shape. The repeat field counts
    // whole ramps, with the interval as the time between them.
    HideAll();
    ShowAndHelp(m_amplitude_label, m_amplitude, _("Start Amplitude"));
    ShowAndHelp(m_amplitude2_label, m_amplitude2, _("Stop Amplitude"), wxT("A2"));
    ShowAndHelp(m_rise_time_label, m_rise_time, _("Rise time"), _("Rise time"));
    ShowAndHelp(m_holding_label, m_holding, _("Holding Potential"));
    ShowAndHelp(m_repeat_label, m_repeat, _("Num Ramps"), _("Num Ramps"));
    ShowPair(m_interval_label, m_interval);
    SetHelp(m_interval_label, _("Inter Ramp Duration"));
    if (!record)
        return;
    // The value is set directly and not through Apply, so the field's range and increment stay as
    // they are.
    m_rise_time->SetExactValue(record->m_rise_time);
    IntervalBlock(*record, BoundsOf(*record), _("IR (s)"), _("IR (ms)"));
    CountRange(m_count, record->m_limits.max_pulses);
}

void CStimToolBarPanel::TriangleMode(CDacChannelSettings* record)
{
    // The adjustments must follow RampMode, which shows the interval pair and labels the repeat
    // field for ramps. A triangle keeps the other ramp fields but offers no interval.
    RampMode(record);
    m_repeat_label->SetLabel(_("#T"));
    SetHelp(m_repeat_label, _("#T"));
    SetHelp(m_repeat, _("#T"));
    m_interval_label->Hide();
    m_interval->Hide();
}

void CStimToolBarPanel::S1S2Mode(CDacChannelSettings* record)
{
    // The s2 and s3 fields are relabelled on each visit, because the train and burst forms use the
    // same controls for changes of pulse times.
    HideAll();
    ShowAndHelp(m_amplitude_label, m_amplitude, _("Pulse Amplitude"));
    ShowAndHelp(m_count_label, m_count, _("#S1 Pulses"), _("#S1"));
    ShowAndHelp(m_width_label, m_width, _("Pulse Width"));
    ShowPair(m_off_time_label, m_off_time);
    ShowPair(m_holding_label, m_holding);
    ShowPair(m_s2_time_label, m_s2_time);
    ShowPair(m_s3_time_label, m_s3_time);
    m_s2_time_label->SetLabel(wxT("S1-S2"));
    m_s3_time_label->SetLabel(wxT("S2-S3"));
    ShowPair(m_s2_count_label, m_s2_count);
    ShowPair(m_s3_count_label, m_s3_count);
    if (!record)
        return;
    record->m_protocol = CDacChannelSettings::PROTOCOL_S1S2S3;
    const CStimTimeBounds bounds = BoundsOf(*record);
    WidthBlock(*record, bounds, bounds.pulse_max);
    OffTimeBlock(*record, bounds, bounds.pulse_max);
    // The transition memory holds two transitions per S1 pulse and four per S2 or S3 pulse.
    const int64_t transitions = std::llabs(static_cast<int64_t>(record->m_limits.num_transitions));
    // The sign of the limit has been dropped, so 1024 and -1024 both allow up to 512 S1 pulses,
    // and up to 256 S2 and 256 S3 pulses. Each range is worked out as though its own pulses had
    // the whole memory.
    CountRange(m_count, transitions / 2);
    CountRange(m_s2_count, transitions / 4);
    CountRange(m_s3_count, transitions / 4);
    record->CheckProtocol();
}

// The waves are always entered by their frequency, whatever the time flags say.
void CStimToolBarPanel::WaveForm(CDacChannelSettings& record, int protocol, double periods)
{
    // Both waves share this layout and differ only in the protocol number and in the number of
    // periods that goes into the frequency's range.
    record.m_protocol = protocol;
    const CStimTimeBounds bounds = BoundsOf(record);
    HideAll();
    ShowAndHelp(m_amplitude_label, m_amplitude, _("Pulse Amplitude"));
    ShowAndHelp(m_off_time_label, m_off_time, _("Frequency"), _("F (Hz)"));
    // The off-time field is borrowed for the frequency. Its label is fixed to hertz above, so the
    // setting's unit is not consulted.
    Apply(m_off_time, CStimStripFields::WaveFrequency(record, bounds, periods));
    record.CheckProtocol();
}

void CStimToolBarPanel::SineWaveMode(CDacChannelSettings* record)
{
    // A null record leaves the row exactly as it was, unlike the forms that lay out their fields
    // without one, because WaveForm needs a record to work out the frequency.
    if (record)
        WaveForm(*record, CDacChannelSettings::PROTOCOL_SINE, SINE_PERIODS);
}

void CStimToolBarPanel::SquareWaveMode(CDacChannelSettings* record)
{
    if (record)
        WaveForm(*record, CDacChannelSettings::PROTOCOL_SQUARE, SQUARE_PERIODS);
}

// No check: the burst period and its off-time change are the output's to judge.
void CStimToolBarPanel::BurstPacingMode(CDacChannelSettings* record)
{
    // Without a record the row is left empty: the fields are shown only after the null test.
    HideAll();
    if (!record)
        return;
    record->m_protocol = CDacChannelSettings::PROTOCOL_BURST;
    const CStimTimeBounds bounds = BoundsOf(*record);
    ShowAndHelp(m_amplitude_label, m_amplitude, _("Pulse Amplitude"));
    ShowAndHelp(m_width_label, m_width, _("Pulse Width"));
    ShowPair(m_off_time_label, m_off_time);
    WidthBlock(*record, bounds, bounds.pulse_max);
    OffTimeBlock(*record, bounds, bounds.pulse_max);
    ShowAndHelp(m_rise_time_label, m_rise_time, _("Burst Period"), _("Burst Period(s)"));
    // The rise-time field and the record's m_rise_time both carry the burst period here, which is
    // why the pair is relabelled in seconds.
    m_rise_time->SetExactValue(record->m_rise_time);
    ShowPair(m_s3_time_label, m_s3_time);
    m_s3_time_label->SetLabel(wxT("dToff"));
    m_s3_time->SetRange(-BURST_DELTA_MS, BURST_DELTA_MS);
    // The off-time change lives in m_s2s3_period. Its range is set first so that the value is not
    // held to limits left by the train form.
    m_s3_time->SetExactValue(record->m_s2s3_period);
}

void CStimToolBarPanel::CustomVoltTimeMode(CDacChannelSettings*)
{
    // Nothing of this protocol is edited in the strip. The record is ignored, so its protocol
    // number is not written here.
    HideAll();
}

void CStimToolBarPanel::BufferADCMode()
{
    HideAll();
}

void CStimToolBarPanel::CustomMode(CDacChannelSettings* record)
{
    // The row is emptied and the record checked as it stands; its protocol number is left alone.
    HideAll();
    if (record)
        record->CheckProtocol();
}

void CStimToolBarPanel::StimOff(CDacChannelSettings* record)
{
    HideAll();
    if (!record)
        return;
    // The number is written before the check, so the record is judged as an output that is off.
    record->m_protocol = CDacChannelSettings::PROTOCOL_OFF;
    record->CheckProtocol();
}
