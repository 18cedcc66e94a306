#include "CDacChannelSettings.h"

#include "CRecordLine.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/intl.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <cmath>
#include <functional>

float CDacChannelSettings::m_tb_freq_step = 1.0f;
float CDacChannelSettings::m_tb_amp_step = 0.1f;
float CDacChannelSettings::m_tb_time_step = 0.1f;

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

float FieldFloat(const wxString& token)
{
    return static_cast<float>(wxCLocaleTextInputStream::String2Double(token, '.'));
}

// A number truncated toward zero; one beyond the integer range gives 0.
int TruncatedNumber(const wxString& token)
{
    const double value = wxCLocaleTextInputStream::String2Double(token, '.');
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return 0;
    return static_cast<int>(value);
}

} // namespace

CDacChannelSettings::CDacChannelSettings()
    : m_bipolar(false), m_start_with_recording(false), m_delay(0), m_amplitude(0), m_amplitude2(0),
      m_holding_potential(0), m_num_pulses(1), m_on_time(1.0f), m_off_time(0), m_frequency(1.0f), m_repeat_count(1),
      m_intertrain_duration(0), m_delay_amplitude(0), m_off_amplitude(0), m_protocol(PROTOCOL_OFF), m_rise_time(1.0f),
      m_step_increment(0), m_time_resolution(0), m_reserved_value(0), m_s1s2_period(0), m_s2s3_period(0),
      m_source_channel(0), m_num_steps(1), m_num_trains(1), m_num_s2_pulses(0), m_num_s3_pulses(0), m_limits()
{
    m_tb_freq_step = 1.0f;
    m_tb_amp_step = 0.1f;
    m_tb_time_step = 0.1f;
}

CDacChannelSettings::CDacChannelSettings(const CDacChannelSettings& other)
    : m_repeat_count(1), m_step_increment(0), m_num_steps(1)
{
    assign(other);
}

CDacChannelSettings& CDacChannelSettings::operator=(const CDacChannelSettings& other)
{
    if (&other != this)
        assign(other);
    return *this;
}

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
    if (&other != this) {
        m_protocol_text = other.m_protocol_text;
        m_custom_values = other.m_custom_values;
    }
}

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

bool CDacChannelSettings::WriteHeader(wxOutputStream& out) const
{
    wxCLocaleTextOutputStream text(out, wxEOL_NATIVE, wxConvUTF8);
    text << wxT("    DAC_CUSTOM_PARAMETERS");
    for (float value : m_custom_values)
        text << wxT(": ") << value;
    text << wxT(":\n");
    const wxChar* const sep = wxT(": ");
    text << wxT("    DAC_PARAMETERS: ") << m_delay << sep << m_amplitude << sep << m_amplitude2 << sep
         << m_delay_amplitude << sep << m_off_amplitude << sep << m_holding_potential << sep << m_on_time << sep
         << m_off_time << sep << m_frequency << sep << m_intertrain_duration << sep << m_num_pulses << sep
         << m_num_trains << sep << m_rise_time << sep << m_tb_freq_step << sep << m_tb_amp_step << sep << m_tb_time_step
         << sep << m_protocol << sep << static_cast<int>(m_time_flags.to_ulong()) << sep << m_time_resolution << sep
         << (m_bipolar ? 1 : 0)
         << sep
         // The reader splits at every colon and reads one line: neither may stand in the text.
         << CRecordLine::ToFieldText(m_protocol_text) << sep << m_reserved_value << sep << m_s1s2_period << sep
         << m_s2s3_period << sep << m_source_channel << sep << m_num_s2_pulses << sep << m_num_s3_pulses << sep
         << wxT("\n");
    return true;
}

void CDacChannelSettings::ResetForReading()
{
    Off();
    m_time_resolution = 0;
    m_custom_values.clear();
}

void CDacChannelSettings::ReadCustomLine(const wxString& line)
{
    const std::vector<wxString> tokens = CRecordLine::SplitFields(line);
    for (size_t i = 1; i < tokens.size(); ++i)
        m_custom_values.push_back(FieldFloat(tokens[i]));
}

void CDacChannelSettings::ReadParameterLine(const wxString& line)
{
    using Field = std::function<void(const wxString&)>;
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
        floating(m_tb_freq_step),
        floating(m_tb_amp_step),
        floating(m_tb_time_step),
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
    for (size_t k = 0; k < static_cast<size_t>(NUM_PARAMETER_FIELDS) && k + 1 < tokens.size(); ++k)
        fields[k](tokens[k + 1]);
}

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
    const bool written = file.GetLastError() == wxSTREAM_NO_ERROR;
    return file.Close() && written;
}

bool CDacChannelSettings::ReadFile(const wxString& path)
{
    ResetForReading();
    wxLogNull quiet;
    if (!wxFileExists(path))
        return false;
    wxFFileInputStream file(path, wxT("rb"));
    if (!file.IsOk())
        return false;
    return ReadHeader(file);
}
