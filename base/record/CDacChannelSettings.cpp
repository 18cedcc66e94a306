/*
 * Holds one stimulus output's settings, carries them to and from a text record, and forces them
 * into the output's limits. Reading starts from the reset state and fills the fields by position,
 * so writer and reader must agree on their order. CheckProtocol derives the counts and levels a
 * protocol implies and then calls CheckParameters, which clamps times, counts and voltages; edits
 * from the toolbar bits and from macro changes also end in one of these two. The time step behind
 * the clamping is the update period times GetDacTimeScale. Copies share one toolbar-step record,
 * so a step changed through one object shows in the others.
 */
#include "CDacChannelSettings.h"

#include "CMacroStimUpdateData.h"
#include "CRecordLine.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/intl.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>

// Indexed by protocol number, so the order is fixed: a stored 4 is Step and a stored 13 is
// SineWave. wxTRANSLATE only marks the text for the message catalogue; the entries stay
// untranslated until they are looked up.
const wxString CDacChannelSettings::m_stim_protocols_comboStrings[NUM_PROTOCOLS] = {
    wxTRANSLATE("Off"),          wxTRANSLATE("Pulse"),
    wxTRANSLATE("Train"),        wxTRANSLATE("Constant"),
    wxTRANSLATE("Step"),         wxTRANSLATE("Ramp"),
    wxTRANSLATE("Triangle"),     wxTRANSLATE("Custom_Voltage"),
    wxTRANSLATE("HV Train mA"),  wxTRANSLATE("Custom_Time_Voltage"),
    wxTRANSLATE("S1-S2-S3"),     wxTRANSLATE("Analog Channel"),
    wxTRANSLATE("Differential"), wxTRANSLATE("SineWave"),
    wxTRANSLATE("SquareWave"),   wxTRANSLATE("Burst Pacing"),
    wxTRANSLATE("Audio"),
};

namespace {

// Numbers in the record use '.' as decimal point whatever the user's locale, hence the explicit
// separator.
float FieldFloat(const wxString& token)
{
    return static_cast<float>(wxCLocaleTextInputStream::String2Double(token, '.'));
}

// A number truncated toward zero; one beyond the integer range gives 0.
int TruncatedNumber(const wxString& token)
{
    const double value = wxCLocaleTextInputStream::String2Double(token, '.');
    // The bounds lie just outside the int range because truncation pulls fractions back in:
    // -2147483648.9 still becomes -2147483648. Writing the test negated also sends a NaN to the 0
    // result, since every comparison with NaN is false.
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return 0;
    return static_cast<int>(value);
}

} // namespace

// A new object gets a toolbar-step record of its own; sharing begins when it is copied, assigned
// or given another record through ShareToolbarSteps.
CDacChannelSettings::CDacChannelSettings()
    : m_bipolar(false), m_start_with_recording(false), m_delay(0), m_amplitude(0), m_amplitude2(0),
      m_holding_potential(0), m_num_pulses(1), m_on_time(1.0f), m_off_time(0), m_frequency(1.0f), m_repeat_count(1),
      m_intertrain_duration(0), m_delay_amplitude(0), m_off_amplitude(0), m_protocol(PROTOCOL_OFF), m_rise_time(1.0f),
      m_step_increment(0), m_time_resolution(0), m_reserved_value(0), m_s1s2_period(0), m_s2s3_period(0),
      m_source_channel(0), m_num_steps(1), m_num_trains(1), m_num_s2_pulses(0), m_num_s3_pulses(0), m_limits(),
      m_toolbar_steps(std::make_shared<CDacToolbarSteps>())
{
}

// The repeat count, step increment and step count start at their defaults here because assign
// leaves them out. The toolbar record is taken over from the source, not duplicated.
CDacChannelSettings::CDacChannelSettings(const CDacChannelSettings& other)
    : m_repeat_count(1), m_step_increment(0), m_num_steps(1), m_toolbar_steps(other.m_toolbar_steps)
{
    assign(other);
}

CDacChannelSettings& CDacChannelSettings::operator=(const CDacChannelSettings& other)
{
    if (&other != this)
        assign(other);
    return *this;
}

// Leaves out m_repeat_count, m_step_increment and m_num_steps: on assignment the target keeps its
// own. CheckProtocol sets the two counts again from the pulses and trains, and the increment for
// the protocols whose case sets it, so it has to run before a copy's derived values are relied on.
void CDacChannelSettings::assign(const CDacChannelSettings& other)
{
    m_bipolar = other.m_bipolar;
    m_start_with_recording = other.m_start_with_recording;
    m_delay = other.m_delay;
    m_amplitude = other.m_amplitude;
    m_amplitude2 = other.m_amplitude2;
    m_holding_potential = other.m_holding_potential;
    m_num_pulses = other.m_num_pulses;
    m_on_time = other.m_on_time;
    m_off_time = other.m_off_time;
    m_frequency = other.m_frequency;
    m_intertrain_duration = other.m_intertrain_duration;
    m_delay_amplitude = other.m_delay_amplitude;
    m_off_amplitude = other.m_off_amplitude;
    m_protocol = other.m_protocol;
    m_time_flags = other.m_time_flags;
    m_rise_time = other.m_rise_time;
    m_time_resolution = other.m_time_resolution;
    m_reserved_value = other.m_reserved_value;
    m_s1s2_period = other.m_s1s2_period;
    m_s2s3_period = other.m_s2s3_period;
    m_source_channel = other.m_source_channel;
    m_num_trains = other.m_num_trains;
    m_num_s2_pulses = other.m_num_s2_pulses;
    m_num_s3_pulses = other.m_num_s3_pulses;
    m_limits = other.m_limits;
    // The plain values above survive a self-assignment unharmed; only the text, the table and the
    // shared record are skipped for it.
    if (&other != this) {
        m_protocol_text = other.m_protocol_text;
        m_custom_values = other.m_custom_values;
        ShareToolbarSteps(other.m_toolbar_steps);
    }
}

// A null record is ignored, so the object keeps the one it has. ReadParameterLine and
// ChangeDacSettings dereference the pointer without testing it and depend on this.
void CDacChannelSettings::ShareToolbarSteps(const std::shared_ptr<CDacToolbarSteps>& steps)
{
    if (steps)
        m_toolbar_steps = steps;
}

// Restores the neutral stimulus but leaves the delay level, time flags, time resolution, limits,
// custom table and toolbar steps as they are. ResetForReading clears the resolution and the table
// on top of this.
void CDacChannelSettings::Off()
{
    m_source_channel = 0;
    m_bipolar = false;
    m_delay = 0;
    m_amplitude = 0;
    m_amplitude2 = 0;
    m_holding_potential = 0;
    m_num_pulses = 1;
    m_on_time = 1.0f;
    m_off_time = 0;
    m_frequency = 1.0f;
    m_repeat_count = 1;
    m_intertrain_duration = 0;
    m_off_amplitude = 0;
    m_protocol = PROTOCOL_OFF;
    m_rise_time = 1.0f;
    m_step_increment = 0;
    m_num_steps = 1;
    m_num_trains = 1;
    m_num_s2_pulses = 0;
    m_num_s3_pulses = 0;
    m_protocol_text.clear();
    m_reserved_value = 0;
    m_s1s2_period = 0;
    m_s2s3_period = 0;
}

// The case numbers are the positions in m_stim_protocols_comboStrings. Protocols without a case,
// such as 7 (Custom_Voltage) or 16 (Audio), give an empty string. The Step text shows the derived
// step count, so it is current only after CheckProtocol. These texts are not passed through
// translation.
wxString CDacChannelSettings::GetStimProtocolDisplayString() const
{
    const double amplitude = m_amplitude;
    const double on_time = m_on_time;
    const double off_time = m_off_time;
    const double intertrain = m_intertrain_duration;
    switch (m_protocol) {
    case 0:
        return wxT("Off");
    case 1:
        return wxString::Format(wxT("Pulse: Amp= %g, ontime = %g, offtime=%g, numpulses = %d"), amplitude, on_time,
                                off_time, m_num_pulses);
    case 2:
        return wxString::Format(
            wxT("Train: Amp= %g, ontime = %g, offtime=%g, numpulses = %d, numtrains=%d, intertrainduration = %g"),
            amplitude, on_time, off_time, m_num_pulses, m_num_trains, intertrain);
    case 3:
        return wxString::Format(wxT("Constant: Amplitude= %g"), amplitude);
    case 4:
        return wxString::Format(wxT("Step: Amp1= %g, Amp2=%g ontime = %g, offtime=%g, numsteps = %d, "), amplitude,
                                static_cast<double>(m_amplitude2), on_time, off_time, m_num_steps);
    case 5:
        return wxT("Ramp");
    case 6:
        return wxT("Triangle");
    case 8:
        return wxString::Format(
            wxT("HVC Train: Amp= %g, ontime = %g, offtime=%g, numpulses = %d, numtrains=%d, intertrainduration = %g"),
            amplitude, on_time, off_time, m_num_pulses, m_num_trains, intertrain);
    case 10:
        return wxT("S1-S2:");
    case 13:
        return wxT("Sinewave");
    case 14:
        return wxT("Squarewave");
    case 15:
        return wxT("Burst Pacing:");
    default:
        return wxString();
    }
}

// The toolbar steps come from the argument, not from this object's shared record. The custom table
// goes out first, on a line that is written even when the table is empty, because ReadHeader
// accepts it only ahead of the parameter line.
bool CDacChannelSettings::WriteHeader(wxOutputStream& out, const CDacToolbarSteps& steps) const
{
    wxCLocaleTextOutputStream text(out, wxEOL_NATIVE, wxConvUTF8);
    text << wxT("    DAC_CUSTOM_PARAMETERS");
    for (float value : m_custom_values)
        text << wxT(": ") << value;
    text << wxT(":\n");
    const wxChar* const sep = wxT(": ");
    // The fields have no names in the record; position alone identifies them. Their order must
    // stay equal to the fields table in ReadParameterLine, and a new field belongs at the end of
    // both, so that the positions of existing records keep their meaning.
    text << wxT("    DAC_PARAMETERS: ") << m_delay << sep << m_amplitude << sep << m_amplitude2 << sep
         << m_delay_amplitude << sep << m_off_amplitude << sep << m_holding_potential << sep << m_on_time << sep
         << m_off_time << sep << m_frequency << sep << m_intertrain_duration << sep << m_num_pulses << sep
         << m_num_trains << sep << m_rise_time << sep << steps.m_tb_freq_step << sep << steps.m_tb_amp_step << sep
         << steps.m_tb_time_step << sep << m_protocol << sep << static_cast<int>(m_time_flags.to_ulong()) << sep
         << m_time_resolution << sep << (m_bipolar ? 1 : 0)
         << sep
         // The reader splits at every colon and reads one line: neither may stand in the text.
         << CRecordLine::ToFieldText(m_protocol_text) << sep << m_reserved_value << sep << m_s1s2_period << sep
         << m_s2s3_period << sep << m_source_channel << sep << m_num_s2_pulses << sep << m_num_s3_pulses << sep
         << wxT("\n");
    return true;
}

// Must run before a record is read: ReadCustomLine appends to the table, and ReadParameterLine
// leaves fields missing from a short line untouched, so leftovers of an earlier record would
// otherwise remain.
void CDacChannelSettings::ResetForReading()
{
    Off();
    m_time_resolution = 0;
    m_custom_values.clear();
}

void CDacChannelSettings::ReadCustomLine(const wxString& line)
{
    // Token 0 is the keyword, so the values start at index 1.
    const std::vector<wxString> tokens = CRecordLine::SplitFields(line);
    for (size_t i = 1; i < tokens.size(); ++i)
        m_custom_values.push_back(FieldFloat(tokens[i]));
}

// Pairs each position in the line with a small setter that writes straight into the member. The
// three toolbar steps go into the shared record and therefore change for every object sharing it.
// The time flags keep just the low four bits, so 21 is stored as 5. One leading blank of the
// protocol text is dropped because the writer's separator ends in a blank; further blanks belong
// to the text.
void CDacChannelSettings::ReadParameterLine(const wxString& line)
{
    using Field = std::function<void(const wxString&)>;
    // The setters hold references to members and to the toolbar record; they are used up within
    // this call and must not outlive it.
    auto floating = [](float& target) { return Field([&target](const wxString& t) { target = FieldFloat(t); }); };
    // Integer fields without digits take the value reading starts from.
    auto integer = [](int& target, int fallback) {
        return Field([&target, fallback](const wxString& t) { target = CRecordLine::ToInt(t, fallback); });
    };
    const Field fields[NUM_PARAMETER_FIELDS] = {
        floating(m_delay),
        floating(m_amplitude),
        floating(m_amplitude2),
        floating(m_delay_amplitude),
        floating(m_off_amplitude),
        floating(m_holding_potential),
        floating(m_on_time),
        floating(m_off_time),
        floating(m_frequency),
        floating(m_intertrain_duration),
        integer(m_num_pulses, 1),
        integer(m_num_trains, 1),
        floating(m_rise_time),
        floating(m_toolbar_steps->m_tb_freq_step),
        floating(m_toolbar_steps->m_tb_amp_step),
        floating(m_toolbar_steps->m_tb_time_step),
        integer(m_protocol, PROTOCOL_OFF),
        [this](const wxString& t) { m_time_flags = std::bitset<4>(static_cast<unsigned>(CRecordLine::ToInt(t, 0))); },
        [this](const wxString& t) { m_time_resolution = TruncatedNumber(t); },
        [this](const wxString& t) { m_bipolar = CRecordLine::ToInt(t, 0) != 0; },
        [this](const wxString& t) { m_protocol_text = !t.empty() && t[0] == ' ' ? t.Mid(1) : t; },
        floating(m_reserved_value),
        floating(m_s1s2_period),
        floating(m_s2s3_period),
        integer(m_source_channel, 0),
        integer(m_num_s2_pulses, 0),
        integer(m_num_s3_pulses, 0),
    };
    const std::vector<wxString> tokens = CRecordLine::SplitFields(line);
    // Field k sits in token k + 1, after the keyword. The loop ends at whichever runs out first: a
    // shorter line leaves the remaining members at their reset values, and surplus tokens are
    // ignored.
    for (size_t k = 0; k < static_cast<size_t>(NUM_PARAMETER_FIELDS) && k + 1 < tokens.size(); ++k)
        fields[k](tokens[k + 1]);
}

// Consumes one record of one or two lines. False means either the end line of the list or a line
// that is not a parameter line; the caller can't tell which from the result. In both cases the
// line has been consumed and the object holds the reset state, plus the custom table if that line
// came first.
bool CDacChannelSettings::ReadHeader(wxInputStream& in)
{
    ResetForReading();
    wxCLocaleTextInputStream text(in, wxT(" \t"), wxConvUTF8);
    wxString line = text.ReadLine();
    // Keywords are looked for in the keyword field only, so that a protocol text can
    // never pass for the end line.
    wxString keyword = CRecordLine::KeywordField(line);
    if (keyword.Contains(wxT("DAC_SETTINGS_END")))
        return false;
    // The custom line is optional, so a record that begins directly with its parameters also
    // reads. The two keywords can't be confused, as DAC_CUSTOM_PARAMETERS does not contain the
    // text DAC_PARAMETERS.
    if (keyword.Contains(wxT("DAC_CUSTOM_PARAMETERS"))) {
        ReadCustomLine(line);
        line = text.ReadLine();
        keyword = CRecordLine::KeywordField(line);
    }
    if (!keyword.Contains(wxT("DAC_PARAMETERS")))
        return false;
    ReadParameterLine(line);
    return true;
}

bool CDacChannelSettings::WriteFile(const wxString& path) const
{
    wxLogNull quiet; // the caller reports the failure in its own words
    wxFFileOutputStream file(path, wxT("wb"));
    if (!file.IsOk())
        return false;
    WriteHeader(file);
    // The stream's own error state tells whether the writing worked. It is taken before closing,
    // and the result of Close counts as well, because buffered data may reach the disk only then
    // and fail there, for instance on a full disk.
    const bool written = file.GetLastError() == wxSTREAM_NO_ERROR;
    return file.Close() && written;
}

bool CDacChannelSettings::ReadFile(const wxString& path)
{
    // Resetting before the file is looked for means that a missing or unreadable file leaves the
    // reset state, not the previous settings.
    ResetForReading();
    wxLogNull quiet;
    if (!wxFileExists(path))
        return false;
    wxFFileInputStream file(path, wxT("rb"));
    if (!file.IsOk())
        return false;
    return ReadHeader(file);
}

// ---- Limits, time resolution and consistency -------------------------------------------

namespace {

// Bits tested in m_limits.capability_flags. Without the first two, CheckProtocol replaces the
// delay level by 0 and the off level by the holding level; without the third, a step protocol
// can't be bipolar. The last lets the time between trains be 0 instead of at least one time step.
constexpr unsigned CAP_DELAY_LEVEL = 0x1;
constexpr unsigned CAP_OFF_LEVEL = 0x2;
constexpr unsigned CAP_BIPOLAR = 0x10;
constexpr unsigned CAP_ZERO_INTERTRAIN = 0x200;

// The longest on time of the high-voltage train, in seconds.
constexpr float HV_MAX_ON_TIME = 0.01f;
// The longest segment of a custom time-and-voltage table, in time steps.
constexpr float CUSTOM_MAX_STEPS = 65000.0f;

void ClampBelow(float& value, float bound)
{
    if (value > bound)
        value = bound;
}

// A double truncated toward zero into an int; beyond the range it saturates, and a value
// that is not a number leaves the target as it was.
void TruncateInto(int& target, double value)
{
    // Converting a NaN or an out-of-range double to int is undefined behaviour in C++, so these
    // cases are settled before the cast.
    if (std::isnan(value))
        return;
    if (value >= static_cast<double>(INT_MAX))
        target = INT_MAX;
    else if (value <= static_cast<double>(INT_MIN))
        target = INT_MIN;
    else
        target = static_cast<int>(value);
}

} // namespace

// Gives the factor that turns the update period into the time step. Resolutions 0 to 3 are the
// multiples 1, 10, 100 and 1000; 4 to 8 name a fixed step in seconds, so the factor depends on the
// period. With a period of 0.0001 s, resolution 7 gives 0.002 / 0.0001 = 20, and period times
// factor is 0.002 s again. Anything else counts as 1.
float CDacChannelSettings::GetDacTimeScale() const
{
    static const double STEP_SECONDS[] = {0.001, 0.01, 0.1, 0.002, 0.005}; // indices 4 to 8
    if (m_time_resolution >= 0 && m_time_resolution <= 3)
        return static_cast<float>(std::pow(10.0, m_time_resolution));
    if (m_time_resolution < 4 || m_time_resolution > 8)
        return 1.0f;
    const double period = m_limits.update_period;
    if (!(period > 0) || !std::isfinite(period))
        return 1.0f; // limits never set: no division by zero
    return static_cast<float>(STEP_SECONDS[m_time_resolution - 4] / period);
}

void CDacChannelSettings::ClampAmplitudes()
{
    for (float* level : {&m_amplitude, &m_amplitude2, &m_delay_amplitude, &m_off_amplitude, &m_holding_potential}) {
        if (*level < m_limits.min_amplitude)
            *level = m_limits.min_amplitude;
        if (*level > m_limits.max_amplitude)
            *level = m_limits.max_amplitude;
    }
}

// Every voltage of the table into the output's range; true when one changed.
bool CDacChannelSettings::CheckCustomVoltage()
{
    bool changed = false;
    for (float& level : m_custom_values)
        changed |= ClampLevel(level);
    return changed;
}

bool CDacChannelSettings::ClampLevel(float& level) const
{
    if (level > m_limits.max_amplitude) {
        level = m_limits.max_amplitude;
        return true;
    }
    if (level < m_limits.min_amplitude) {
        level = m_limits.min_amplitude;
        return true;
    }
    return false;
}

// The table alternates duration and voltage. Only the pairs the output can take are checked: with
// 7 values and 2 transitions, min(2, 3) = 2 pairs, so values 0 to 3 are looked at and the rest
// stay as they are. True when a value was changed.
bool CDacChannelSettings::CheckCustomTimeVoltage(float time_step)
{
    // Widened before taking the magnitude, since the magnitude of INT_MIN does not fit an int.
    const int64_t transitions = std::llabs(static_cast<int64_t>(m_limits.num_transitions));
    const int64_t pairs = std::min<int64_t>(transitions, static_cast<int64_t>(m_custom_values.size() / 2));
    if (pairs <= 0)
        return false;
    // With a time step of 0.001 s a segment lasts at most 65 s.
    const float longest = time_step * CUSTOM_MAX_STEPS;
    bool changed = false;
    for (int64_t i = 0; i < pairs; ++i) {
        float& duration = m_custom_values[2 * i];
        float& level = m_custom_values[2 * i + 1];
        if (duration > longest) {
            duration = longest;
            changed = true;
        }
        // A segment cannot end before it began.
        if (duration < 0) {
            duration = 0;
            changed = true;
        }
        changed |= ClampLevel(level);
    }
    return changed;
}

// Clamps the settings in place, in an order that matters: times are derived first and bounded
// afterwards. The result reports a change to a custom table only; for the other protocols it is
// false even when values were clamped. The custom protocols return early, so their remaining
// fields are not checked.
bool CDacChannelSettings::CheckParameters()
{
    const float scale = GetDacTimeScale();
    const float step = m_limits.update_period * scale;
    // A custom table goes to the output as it stands: its voltages must fit the output.
    if (m_protocol == PROTOCOL_CUSTOM_VOLTAGE)
        return CheckCustomVoltage();
    if (m_protocol == PROTOCOL_CUSTOM_TIME_VOLTAGE)
        return CheckCustomTimeVoltage(step);

    ClampAmplitudes();
    if (m_protocol == PROTOCOL_PULSE || m_protocol == PROTOCOL_TRAIN || m_protocol == PROTOCOL_HV_TRAIN ||
        m_protocol == PROTOCOL_S1S2S3)
        m_amplitude2 = m_amplitude;

    // A delay shorter than one time step can't be produced and becomes none at all, whereas the on
    // time further down is raised to one step.
    if (m_delay < step)
        m_delay = 0;
    ClampBelow(m_delay, m_limits.max_delay * scale);

    if (m_limits.capability_flags & CAP_ZERO_INTERTRAIN) {
        if (m_intertrain_duration < 0)
            m_intertrain_duration = 0;
    } else if (m_intertrain_duration < step) {
        m_intertrain_duration = step;
    }
    ClampBelow(m_intertrain_duration, m_limits.max_intertrain * scale);

    // The entered value is master: the frequency follows the times, or the off time the
    // frequency. Neither is taken from a zero period or frequency.
    if (!m_time_flags[0]) {
        const float period = m_off_time + m_on_time;
        if (period > 0)
            m_frequency = 1.0f / period;
    } else if (m_frequency > 0) {
        m_off_time = 1.0f / m_frequency - m_on_time;
    }
    if (m_on_time < step)
        m_on_time = step;
    if (m_off_time < step)
        m_off_time = 0;

    // Repeated here although CheckProtocol does the same, because the off time may just have been
    // recomputed from the frequency and ChangeStimSettings comes here directly. The off time is
    // never left shorter than the on time at this point.
    if (m_protocol == PROTOCOL_HV_TRAIN) {
        ClampBelow(m_on_time, HV_MAX_ON_TIME);
        if (m_on_time > m_off_time)
            m_off_time = m_on_time;
    }

    if (m_num_pulses < 0)
        m_num_pulses = 0;
    if (m_repeat_count < 0)
        m_repeat_count = 0;
    if (m_repeat_count > m_limits.max_repeats)
        m_repeat_count = m_limits.max_repeats;

    // A bipolar pulse takes two of the output's pulses, so only half as many fit. The pulse
    // protocol is bounded by max_repeats instead, because CheckProtocol turns its pulse count into
    // the repeat count, and it has a time limit of its own.
    const int max_pulses = m_bipolar ? m_limits.max_pulses / 2 : m_limits.max_pulses;
    const float max_time = m_limits.max_time * scale;
    const bool pulse = m_protocol == PROTOCOL_PULSE;
    const float time_bound = pulse ? m_limits.max_pulse_time * scale : max_time;
    m_num_pulses = std::min(m_num_pulses, pulse ? m_limits.max_repeats : max_pulses);
    ClampBelow(m_on_time, time_bound);
    ClampBelow(m_off_time, time_bound);

    // Transitions that the pulses leave unused can prolong the pause between trains. With 100
    // transitions and 30 bipolar pulses, 60 are used and the limit grows by 40 times max_time. The
    // product is formed in 64 bits so that it can't overflow.
    if (m_limits.num_transitions > 0 && !pulse) {
        const int64_t used = static_cast<int64_t>(m_num_pulses) * (m_bipolar ? 2 : 1);
        ClampBelow(m_intertrain_duration,
                   m_limits.max_intertrain * scale +
                       static_cast<float>(static_cast<int64_t>(m_limits.num_transitions) - used) * max_time);
    }

    if (m_rise_time < step)
        m_rise_time = step;
    ClampBelow(m_rise_time, max_time * static_cast<float>(max_pulses));
    return false;
}

// Turns a ramp into a staircase from m_amplitude to m_amplitude2 in which each stair lasts one
// time step, hence the on time of one step, no off time and no bipolar pulses.
void CDacChannelSettings::DeriveRamp(float time_step)
{
    // Set first so that a zero time step or a NaN quotient leaves one step.
    m_num_steps = 1;
    if (time_step > 0)
        TruncateInto(m_num_steps, static_cast<double>(m_rise_time / time_step));
    // Going through n levels takes n - 1 increments, and a single step has none, which also avoids
    // dividing by zero.
    const double raw = m_num_steps >= 2 ? (static_cast<double>(m_amplitude2) - m_amplitude) / (m_num_steps - 1) : 0.0;
    // The increment is a whole number of 1/256 parts of the output's amplitude step.
    const double resolution = m_limits.amplitude_resolution;
    if (resolution > 0) {
        // Whole resolution steps and the 1/256 parts are truncated separately. From 0 to 1 in 4
        // steps at a resolution of 1, the raw increment 0.3333 becomes 85/256 = 0.33203, so the
        // last stair may fall slightly short of the target.
        const double q = raw / resolution;
        const double whole = std::trunc(q);
        const double fraction = std::trunc((q - whole) * 256.0);
        m_step_increment = static_cast<float>(fraction * resolution / 256.0 + whole * resolution);
    } else {
        m_step_increment = static_cast<float>(raw);
    }
    m_on_time = time_step;
    m_off_time = 0;
    m_bipolar = false;
}

// Call this after a change of protocol or of a value the derived ones depend on. The general
// counts are set first because the cases below override them, and the clamping comes last so that
// it also covers what the cases have set. Returns the result of CheckParameters.
bool CDacChannelSettings::CheckProtocol()
{
    // A pulse protocol repeats single pulses, so its pulse count is the repeat count; elsewhere
    // the pulses are the steps within a train and the trains are the repeats.
    if (m_protocol == PROTOCOL_PULSE) {
        m_num_steps = 1;
        m_repeat_count = m_num_pulses;
    } else {
        m_num_steps = m_num_pulses;
        m_repeat_count = m_num_trains;
    }
    if (!(m_limits.capability_flags & CAP_DELAY_LEVEL))
        m_delay_amplitude = 0;
    if (!(m_limits.capability_flags & CAP_OFF_LEVEL))
        m_off_amplitude = m_holding_potential;

    switch (m_protocol) {
    case PROTOCOL_OFF:
        m_amplitude = m_amplitude2 = m_holding_potential = m_off_amplitude = 0;
        m_intertrain_duration = m_delay_amplitude = m_step_increment = 0;
        m_num_pulses = m_repeat_count = m_num_steps = 1;
        break;
    case PROTOCOL_PULSE:
        m_intertrain_duration = 0;
        m_step_increment = 0;
        break;
    case PROTOCOL_TRAIN:
        m_step_increment = 0;
        break;
    case PROTOCOL_CONSTANT:
        m_repeat_count = 1;
        m_intertrain_duration = 0;
        m_step_increment = 0;
        m_num_pulses = 1;
        m_num_steps = 1;
        m_on_time = 1.0f;
        m_off_time = 0;
        m_bipolar = false;
        m_holding_potential = m_amplitude;
        break;
    case PROTOCOL_STEP:
        // Clearing flag 0 makes the on and off times the master values, so CheckParameters
        // computes the frequency from them.
        if (m_time_flags[0]) {
            m_time_flags[0] = false;
            m_time_flags[2] = true;
        }
        if (!(m_limits.capability_flags & CAP_BIPOLAR))
            m_bipolar = false;
        // Five pulses from 0 to 10 rise by 10 / 4 = 2.5 each. Fewer than two pulses have no
        // distance to divide.
        m_step_increment =
            m_num_pulses >= 2
                ? static_cast<float>((static_cast<double>(m_amplitude2) - m_amplitude) / (m_num_pulses - 1))
                : 0.0f;
        break;
    case PROTOCOL_RAMP:
    case PROTOCOL_TRIANGLE:
        DeriveRamp(m_limits.update_period * GetDacTimeScale());
        break;
    case PROTOCOL_HV_TRAIN:
        m_step_increment = m_delay_amplitude = m_off_amplitude = m_holding_potential = 0;
        ClampBelow(m_on_time, HV_MAX_ON_TIME);
        if (m_on_time > m_off_time)
            m_off_time = m_on_time;
        break;
    case PROTOCOL_S1S2S3:
        m_step_increment = 0;
        m_repeat_count = 1;
        m_num_trains = 1;
        break;
    case PROTOCOL_SINE:
    case PROTOCOL_SQUARE:
        m_step_increment = 0;
        m_repeat_count = 0; // runs until stopped
        m_intertrain_duration = 0;
        // Both halves of the period are equal: 50 Hz gives 0.01 s on and 0.01 s off. Deriving the
        // frequency from the times, or the off time from the frequency, then gives the same pair
        // back. A frequency of 0 leaves the times alone.
        if (m_frequency > 0)
            m_on_time = m_off_time = 0.5f / m_frequency;
        break;
    case PROTOCOL_BURST:
        m_repeat_count = 1;
        break;
    default:
        break;
    }
    return CheckParameters();
}

namespace {

// A quotient of a time and the time step truncated to whole steps. A time that is already
// a whole number of steps comes out a hair short in float (0.009 / 0.001 gives 8.9999999),
// so a quotient within a thousandth of a step of the next whole step counts as that step.
double WholeSteps(double quotient)
{
    constexpr double ON_THE_GRID = 1e-3;
    return std::trunc(quotient + (quotient < 0 ? -ON_THE_GRID : ON_THE_GRID));
}

} // namespace

// Moves the times onto the grid of the new time step by truncation: 0.0257 s at a step of 0.01 s
// becomes 0.02 s. The toolbar's time step is moved too, in the record shared with other objects.
// The resolution must already be set when this is called.
bool CDacChannelSettings::OnTimeResolutionChanged()
{
    const double step = static_cast<double>(m_limits.update_period) * GetDacTimeScale();
    if (step > 0 && std::isfinite(step)) {
        for (float* time : {&m_delay, &m_on_time, &m_off_time, &m_intertrain_duration, &m_toolbar_steps->m_tb_time_step,
                            &m_rise_time})
            *time = static_cast<float>(WholeSteps(*time / step) * step);
        QuantiseFrequency(step);
    }
    return CheckParameters();
}

// Half a period is a whole number of time steps. The finest grid, multiples of 1 / (2 x
// step), would make every frequency below its first multiple 0 Hz (a 50 Hz sine at 1 ms);
// those keep the nearest frequency whose half period is a whole number of steps.
void CDacChannelSettings::QuantiseFrequency(double step)
{
    const double frequency = m_frequency;
    const double halves = WholeSteps(2.0 * frequency * step);
    // At a step of 0.001 s, 1200 Hz gives 2.4, truncated to 2, and so 1000 Hz.
    if (halves >= 1.0) {
        m_frequency = static_cast<float>(halves / (2.0 * step));
        return;
    }
    if (!(frequency > 0))
        return;
    // At a step of 0.001 s, 60 Hz has a half period of 8.33 steps; rounded to 8 it becomes 62.5
    // Hz.
    const double steps = std::max(1.0, std::round(1.0 / (2.0 * frequency * step)));
    m_frequency = static_cast<float>(1.0 / (2.0 * step * steps));
}

// The value is not necessarily kept: CheckProtocol ends in the clamping, which brings it into the
// output's amplitude range.
void CDacChannelSettings::SetConstantVoltage(float value)
{
    m_protocol = PROTOCOL_CONSTANT;
    m_delay_amplitude = 0;
    m_amplitude = value;
    CheckProtocol();
}

// Applies a set of toolbar buttons, one bit each. With the protocol off, or with bit 0x2 set,
// nothing is changed and the result is 0 or -1. Otherwise the steps are applied and the settings
// derived again, and bit 0x1 decides between 1 and 0. For example, 0x11 raises the amplitude by
// one step and returns 1, while 0x20 lowers it and returns 0.
int CDacChannelSettings::ChangeDacSettings(unsigned bits)
{
    if (m_protocol == PROTOCOL_OFF)
        return 0;
    if (bits & 0x2)
        return -1;
    const CDacToolbarSteps& steps = *m_toolbar_steps;
    struct FloatStep
    {
        unsigned up;
        float CDacChannelSettings::*member;
        const float* step;
    };
    // The amplitude and the on time each appear under two bit pairs; when both pairs are set, the
    // steps add up. Both bits of one pair cancel out.
    const FloatStep floats[] = {
        {0x4, &CDacChannelSettings::m_amplitude, &steps.m_tb_amp_step},
        {0x10, &CDacChannelSettings::m_amplitude, &steps.m_tb_amp_step},
        {0x40, &CDacChannelSettings::m_amplitude2, &steps.m_tb_amp_step},
        {0x100, &CDacChannelSettings::m_holding_potential, &steps.m_tb_amp_step},
        {0x400, &CDacChannelSettings::m_off_amplitude, &steps.m_tb_amp_step},
        {0x10000, &CDacChannelSettings::m_on_time, &steps.m_tb_time_step},
        {0x40000, &CDacChannelSettings::m_on_time, &steps.m_tb_time_step},
        {0x100000, &CDacChannelSettings::m_frequency, &steps.m_tb_freq_step},
        {0x400000, &CDacChannelSettings::m_off_time, &steps.m_tb_time_step},
        {0x1000000, &CDacChannelSettings::m_intertrain_duration, &steps.m_tb_time_step},
    };
    // Each pair of bits steps one value: the lower bit up, the next one down.
    for (const FloatStep& f : floats) {
        if (bits & f.up)
            this->*f.member += *f.step;
        if (bits & (f.up << 1))
            this->*f.member -= *f.step;
    }
    for (unsigned up : {0x1000u, 0x4000u}) {
        // The limits keep the count from overflowing, which is undefined for a signed int.
        if ((bits & up) && m_num_pulses < INT_MAX)
            ++m_num_pulses;
        if ((bits & (up << 1)) && m_num_pulses > INT_MIN)
            --m_num_pulses;
    }
    CheckProtocol();
    return (bits & 0x1) ? 1 : 0;
}

// Selects the member by parameter number, as a real value or a count, and then applies the
// operation: 0 sets, 1 adds, 2 subtracts. An unknown parameter or operation changes nothing, but
// the checks still run. Parameters 0 and 1 select no member; they only determine the results 1 and
// -1, the same values ChangeDacSettings returns.
int CDacChannelSettings::ChangeStimSettings(CMacroStimUpdateDataValues& change)
{
    float* real = nullptr;
    int* count = nullptr;
    switch (change.m_parameter) {
    case 3:
    case 4:
        real = &m_amplitude;
        break;
    case 5:
        real = &m_amplitude2;
        break;
    case 6:
        real = &m_holding_potential;
        break;
    case 7:
        real = &m_off_amplitude;
        break;
    // The step and repeat counts are derived again from the counts the user edits, so a
    // change of either goes to what the derivation reads.
    case 8:
        count = &m_num_pulses;
        break;
    case 9:
        count = &m_num_pulses;
        break;
    case 10:
    case 11:
        real = &m_on_time;
        break;
    case 12:
        real = &m_frequency;
        break;
    case 13:
        real = &m_off_time;
        break;
    case 14:
        real = &m_s1s2_period;
        break;
    case 15:
        real = &m_s2s3_period;
        break;
    case 16:
        real = &m_intertrain_duration;
        break;
    case 17:
        // In the pulse protocol the repeats come from the pulse count, in the others from the
        // trains, as in CheckProtocol.
        count = m_protocol == PROTOCOL_PULSE ? &m_num_pulses : &m_num_trains;
        break;
    default:
        break;
    }
    if ((real || count) && change.m_operation >= 0 && change.m_operation <= 2) {
        // Counts are computed as double and truncated back, so a count of 5 plus 0.5 stays 5 and a
        // huge sum saturates instead of overflowing.
        const double current = real ? static_cast<double>(*real) : static_cast<double>(*count);
        const double value = change.m_operation == 0   ? change.m_value
                             : change.m_operation == 1 ? current + change.m_value
                                                       : current - change.m_value;
        if (real)
            *real = static_cast<float>(value);
        else
            TruncateInto(*count, value);
    }
    CheckParameters();
    if (change.m_parameter == 0)
        return 1;
    if (change.m_parameter == 1)
        return -1;
    return 0;
}
