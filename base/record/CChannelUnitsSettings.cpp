/*
 * Keeps one channel's calibration, display range, options and normalization data consistent, and
 * moves them to and from a colon-separated text record. WriteHeader and ReadHeader are a pair: the
 * reader starts from Reset, sends each line by its keyword to a small parser, and relies on the
 * field order the writer uses. The recording options, the mode list and m_mode_index belong
 * together, with option 0 meaning off and option n meaning mode n - 1. Work on the hardware input
 * goes through BoundChannel, which checks that the input still exists. Copying, resetting and
 * pushing modes can therefore change that input as well as the record.
 */
#include "CChannelUnitsSettings.h"

#include "CHardwareChannel.h"
#include "CRecordLine.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/intl.h>

#include <utility>

namespace {

// The numbers of a normalization line: every field that is one number after leading
// blanks and tabs; other fields, such as the tab after the last colon, are skipped.
std::vector<float> NormalizationValues(const std::vector<wxString>& fields)
{
    // Field 0 is the keyword, so the loop starts at 1. The fields " 1.5", "\t2" and "\t" after it
    // give {1.5, 2}.
    std::vector<float> values;
    for (size_t i = 1; i < fields.size(); ++i) {
        const wxString field = CRecordLine::TrimLeading(fields[i]);
        if (CRecordLine::IsPlainNumber(field))
            values.push_back(static_cast<float>(wxCLocaleTextInputStream::String2Double(field, '.')));
    }
    return values;
}

// The writer always writes exactly five parameters: a line with fewer is dropped, so
// that the record never holds between one and four, and only five of a longer one count.
std::vector<float> NormalizationParameters(const std::vector<wxString>& fields)
{
    std::vector<float> values = NormalizationValues(fields);
    if (values.size() < CNormalizationData::NUM_PARAMETERS)
        values.clear();
    else
        values.resize(CNormalizationData::NUM_PARAMETERS);
    return values;
}

// Only the low eight bits are kept, so an out-of-range number wraps instead of being clamped: 300
// gives 44 and -1 gives 255.
uint8_t ColourComponent(const std::vector<wxString>& fields, size_t index, uint8_t fallback)
{
    return static_cast<uint8_t>(CRecordLine::FieldInt(fields, index, fallback) & 0xFF);
}

} // namespace

// The default units and the null binding must be in place before the body runs, because Reset
// copies m_default_units into m_units and looks at the binding.
CChannelUnitsSettings::CChannelUnitsSettings()
    : m_cursor_value_type(0), m_slope(1.0), m_offset(0.0), m_units(wxT("Volt")), m_default_units(wxT("Volt")),
      m_display_max(5.0), m_display_min(-5.0), m_option_type(0), m_mode_index(-1), m_hardware_channel(nullptr)
{
    Reset();
}

// Gives the plain members defined values and leaves the real copying to operator=. Copying a bound
// record therefore also sends its mode list to the input.
CChannelUnitsSettings::CChannelUnitsSettings(const CChannelUnitsSettings& other)
    : m_cursor_value_type(0), m_slope(1.0), m_offset(0.0), m_display_max(5.0), m_display_min(-5.0), m_option_type(0),
      m_mode_index(-1), m_hardware_channel(nullptr)
{
    *this = other;
}

// Copies every member, the binding included; a bound copy hands its mode list to the input.
CChannelUnitsSettings& CChannelUnitsSettings::operator=(const CChannelUnitsSettings& other)
{
    if (&other == this)
        return *this;
    m_cursor_value_type = other.m_cursor_value_type;
    m_slope = other.m_slope;
    m_offset = other.m_offset;
    m_units = other.m_units;
    m_default_units = other.m_default_units;
    m_default_title = other.m_default_title;
    m_display_max = other.m_display_max;
    m_display_min = other.m_display_min;
    m_colour = other.m_colour;
    m_options = other.m_options;
    m_option_type = other.m_option_type;
    m_mode_index = other.m_mode_index;
    m_channel_modes = other.m_channel_modes;
    m_hardware_channel = other.m_hardware_channel;
    m_hardware_channel_id = other.m_hardware_channel_id;
    m_normalization = other.m_normalization;
    m_title = other.m_title;
    m_hardware_label = other.m_hardware_label;
    // This must follow the copying of both the pointer and its id, since BoundChannel judges the
    // two together.
    if (CHardwareChannel* channel = BoundChannel())
        channel->SetChRecordingOptions(m_channel_modes);
    return *this;
}

// m_default_units is the one unit setting that survives: a record whose default is "uV" has
// m_units "uV" afterwards, not "Volt". The normalization data stays too, so ReadHeader clears it
// separately.
void CChannelUnitsSettings::Reset()
{
    m_slope = 1.0;
    m_offset = 0.0;
    m_default_title = wxGetTranslation(wxT("Raw Ch"));
    m_title.clear();
    m_hardware_label.clear();
    m_units = m_default_units;
    m_display_max = 5.0;
    m_display_min = -5.0;
    m_colour = CZvoColour(0, 0, 255);
    // Entry 0 must be the off option, because m_mode_index is the option number minus one and -1
    // below selects that entry.
    m_options.Clear();
    m_options.Add(wxGetTranslation(wxT("Off")));
    m_options.Add(wxGetTranslation(wxT("Record")));
    m_option_type = 0;
    m_mode_index = -1;
    m_channel_modes.clear();
    // The input has to be reset before the pointer is dropped; afterwards the record has no way to
    // reach it.
    if (CHardwareChannel* channel = BoundChannel())
        channel->Reset();
    m_hardware_channel = nullptr;
    m_cursor_value_type = 0;
}

// The display limits are turned back into raw values with the old calibration, then into units
// with the new one. With slope 1, offset 0 and a range of -5 to 5, a change to slope -2 and offset
// 1 maps the limits to -9 and 11.
void CChannelUnitsSettings::SetSlopeOffset(double slope, double offset, wxString units)
{
    if (slope == 0.0)
        return;
    // Both raw limits must be computed before m_slope and m_offset are replaced. The division
    // relies on m_slope never being zero.
    const double raw_max = (m_display_max - m_offset) / m_slope;
    const double raw_min = (m_display_min - m_offset) / m_slope;
    m_display_max = slope * raw_max + offset;
    m_display_min = slope * raw_min + offset;
    // A change of the slope's sign turns the range upside down; in the example above, -9 arrives
    // as the maximum and 11 as the minimum.
    if (m_display_min > m_display_max)
        std::swap(m_display_min, m_display_max);
    m_slope = slope;
    m_offset = offset;
    m_units = units;
}

// Since a value is raw x slope + offset, negating both factors negates every value. The limits
// also trade places, so a range of -100 to 200 becomes -200 to 100 and the maximum stays on top.
void CChannelUnitsSettings::Invert()
{
    m_slope = -m_slope;
    m_offset = -m_offset;
    const double old_max = m_display_max;
    m_display_max = -m_display_min;
    m_display_min = -old_max;
}

// The id goes along with the pointer because an address alone cannot tell the bound input from a
// later object at the same place. Code here uses this result, which may be null, before calling
// into the input.
CHardwareChannel* CChannelUnitsSettings::BoundChannel() const
{
    return CHardwareChannel::IsLive(m_hardware_channel, m_hardware_channel_id) ? m_hardware_channel : nullptr;
}

// Unbinding with null leaves the options, modes and units as they were. Binding replaces
// m_default_units but not m_units, so the present calibration keeps its unit.
int CChannelUnitsSettings::SetHardwareChannel(CHardwareChannel* channel)
{
    m_hardware_channel = channel;
    m_hardware_channel_id = channel ? channel->GetInstanceId() : 0;
    if (channel) {
        channel->GetChRecordingOptions(m_options, m_option_type, m_channel_modes);
        m_default_units = channel->GetDefaultUnit();
    }
    return 0;
}

void CChannelUnitsSettings::SetChannelModeVector(std::vector<CChannelMode>& modes, bool push)
{
    // The caller may pass the record's own list, which then needs no copy and only has its options
    // rebuilt.
    if (&modes != &m_channel_modes)
        m_channel_modes = modes;
    m_options.Clear();
    m_options.Add(wxGetTranslation(wxT("Off")));
    // Option n stands for mode n - 1: modes "A" and "B" give the options Off, A, B, and choosing B
    // means m_mode_index 1. Names are trimmed in the record's own list, so a separate list of the
    // caller stays untouched.
    for (CChannelMode& mode : m_channel_modes) {
        mode.m_name = CRecordLine::TrimLeading(mode.m_name);
        m_options.Add(mode.m_name);
    }
    CHardwareChannel* channel = BoundChannel();
    if (channel && push)
        channel->SetChRecordingOptions(m_channel_modes);
}

// Reset comes first because it would overwrite the values set below; it also resets and unbinds a
// bound input. m_mode_index 0 selects the "Record" option.
bool CChannelUnitsSettings::CreateERGCleanChannel()
{
    Reset();
    m_title = wxT("Clean ERG");
    m_default_title = m_title;
    m_default_units = wxT("uV");
    m_units = m_default_units;
    m_mode_index = 0;
    m_slope = 1.0;
    m_offset = 0.0;
    m_display_max = 200.0;
    m_display_min = -100.0;
    m_cursor_value_type = 0;
    m_options.Clear();
    m_options.Add(wxT("Off"));
    m_options.Add(wxT("Record"));
    m_option_type = 0;
    return true;
}

// An empty list leaves no line at all, which reads back as empty because ReadHeader clears the
// lists first. Each value is followed by its own colon and tab.
void CChannelUnitsSettings::WriteNormalizationLine(wxCLocaleTextOutputStream& out, const wchar_t* keyword,
                                                   const std::vector<float>& values) const
{
    if (values.empty())
        return;
    out << keyword;
    for (float value : values)
        out << value << wxT(":\t");
    out << wxT("\n");
}

bool CChannelUnitsSettings::WriteHeader(wxOutputStream& stream)
{
    // The title is cleaned in the record itself, not just in the output, which is why this method
    // is not const.
    m_title = CRecordLine::ToFieldText(m_title);
    wxCLocaleTextOutputStream out(stream, wxEOL_NATIVE, wxConvUTF8);
    // The order of these fields is fixed by ReadGeneralLine. The mode index goes out as an option
    // number, so -1 is written as 0 and read back as -1.
    out << wxT("    GENERAL: ") << m_title << wxT(": ") << CRecordLine::ToFieldText(m_default_title) << wxT(": ")
        << CRecordLine::ToFieldText(m_units) << wxT(": ") << CRecordLine::ToFieldText(m_default_units) << wxT(": ")
        << m_slope << wxT(": ") << m_offset << wxT(": ") << m_display_max << wxT(": ") << m_display_min << wxT(": ")
        << m_mode_index + 1 << wxT(": ") << m_cursor_value_type << wxT("\n");
    out << wxT("        CHANNEL_COLOR: ") << static_cast<int>(m_colour.Red()) << wxT(": ")
        << static_cast<int>(m_colour.Green()) << wxT(": ") << static_cast<int>(m_colour.Blue()) << wxT(":\n");
    out << wxT("        CHANNEL_OPTIONS: ") << static_cast<int>(m_options.GetCount()) << wxT(": ");
    for (const wxString& option : m_options)
        out << CRecordLine::ToFieldText(option) << wxT(": ");
    out << wxT("\n");
    out << wxT("        CHANNEL_OPTION_TYPE: ") << m_option_type << wxT(":\n");
    // Mode lines are written only while a live input with a mode type above 0 is bound; an unbound
    // record writes none, even if it holds modes.
    const CHardwareChannel* channel = BoundChannel();
    if (channel && channel->GetChModeType() > 0) {
        for (const CChannelMode& mode : m_channel_modes)
            mode.WriteHeader(stream);
    }
    WriteNormalizationLine(out, wxT("        NORMALIZATION_PARAMETERS: "), m_normalization.m_parameters);
    WriteNormalizationLine(out, wxT("        NORMALIZATION_MICROMETER: "), m_normalization.m_micrometer);
    WriteNormalizationLine(out, wxT("        NORMALIZATION_FORCE: "), m_normalization.m_force);
    out << wxT("    END_CHANNEL_SETTING\n");
    return true;
}

// Fields missing at the end of a short line leave the values set by Reset, apart from the titles
// and the mode index. From the slope on, next walks through the fields, so one extra zero shifts
// all that follow: "0: 2: 1: 10: -10: 1: 0" gives slope 2, offset 1, range -10 to 10, mode index 0
// and cursor type 0.
void CChannelUnitsSettings::ReadGeneralLine(const std::vector<wxString>& fields)
{
    m_title = CRecordLine::FieldText(fields, 1);
    m_default_title = CRecordLine::FieldText(fields, 2);
    if (fields.size() > 3)
        m_units = CRecordLine::FieldText(fields, 3);
    if (fields.size() > 4)
        m_default_units = CRecordLine::FieldText(fields, 4);
    // A line that ends before the option number selects the first mode rather than off.
    m_mode_index = 0;
    size_t next = 5;
    if (next < fields.size()) {
        // Older texts hold a zero before the slope: the slope is then the next field.
        double slope = CRecordLine::FieldDouble(fields, next++);
        if (slope == 0.0 && next < fields.size())
            slope = CRecordLine::FieldDouble(fields, next++);
        // A slope that is still zero becomes 1, which keeps the division in SetSlopeOffset valid.
        m_slope = slope == 0.0 ? 1.0 : slope;
    }
    if (next < fields.size())
        m_offset = CRecordLine::FieldDouble(fields, next++);
    for (CRelaxedDouble* value : {&m_display_max, &m_display_min}) {
        if (next < fields.size())
            *value = CRecordLine::FieldDouble(fields, next++);
    }
    if (next < fields.size()) {
        // A negative option number names no option: the channel is off.
        const int option = CRecordLine::FieldInt(fields, next++, 0);
        m_mode_index = option < 0 ? -1 : option - 1;
    }
    if (next < fields.size()) {
        const int cursor_type = CRecordLine::FieldInt(fields, next, 0);
        m_cursor_value_type = cursor_type < 0 ? 0 : cursor_type;
    }
}

void CChannelUnitsSettings::ReadColourLine(const std::vector<wxString>& fields)
{
    // The fallbacks 0, 0 and 255 are the same blue that Reset sets.
    m_colour =
        CZvoColour(ColourComponent(fields, 1, 0), ColourComponent(fields, 2, 0), ColourComponent(fields, 3, 255));
}

// The count never reserves room and appends only the fields present; the blank after the
// last option's colon is the line's end, not an option. A count without digits keeps the
// default options.
void CChannelUnitsSettings::ReadOptionsLine(const std::vector<wxString>& fields)
{
    int64_t count = 0;
    if (fields.size() < 2 || !CRecordLine::LeadingInteger(fields[1], count))
        return;
    // The check above guarantees at least two fields, so this unsigned subtraction cannot wrap.
    // "CHANNEL_OPTIONS: 2: Off: Record: " has five fields, leaving three here and two once the
    // blank end is taken off.
    size_t present = fields.size() - 2;
    if (present > 0 && fields.back().Strip(wxString::both).empty())
        --present;
    m_options.Clear();
    // The smaller of count and present decides, and a zero or negative count leaves the list
    // empty.
    for (size_t i = 0; count > 0 && i < present && static_cast<int64_t>(i) < count; ++i)
        m_options.Add(CRecordLine::TrimLeading(fields[i + 2]));
}

void CChannelUnitsSettings::ReadModeLine(const wxString& line)
{
    // Starts from a complete default mode and keeps it only if its ReadHeader accepts the line.
    // m_options is not rebuilt here, as the options have a line of their own.
    CChannelMode mode(10.0f, -10.0f, 10.0f, 65535.0f, -10.0f, 0.0f, 1, wxGetTranslation(wxT("Volts")),
                      wxGetTranslation(wxT("BNC")), 0u);
    if (mode.ReadHeader(line))
        m_channel_modes.push_back(mode);
}

// The record comes out unbound, because Reset drops the binding; a caller that needs an input must
// bind it afterwards. Keywords are looked for in the keyword field alone, so a title containing
// "GENERAL" does not misdirect a line. Lines with unknown keywords are skipped.
bool CChannelUnitsSettings::ReadHeader(wxInputStream& stream)
{
    Reset();
    m_normalization.m_reserved = 0;
    m_normalization.m_micrometer.clear();
    m_normalization.m_force.clear();
    m_normalization.m_parameters.clear();
    wxCLocaleTextInputStream in(stream, wxT(" \t"), wxConvUTF8);
    while (stream.IsOk()) {
        const wxString line = in.ReadLine();
        const wxString keyword = CRecordLine::KeywordField(line);
        if (keyword.Contains(wxT("CH_CALIBRATION_END")))
            return false;
        if (keyword.Contains(wxT("END_CHANNEL_SETTING")))
            return true;
        if (keyword.Contains(wxT("GENERAL")))
            ReadGeneralLine(CRecordLine::SplitFields(line));
        else if (keyword.Contains(wxT("CHANNEL_COLOR")))
            ReadColourLine(CRecordLine::SplitFields(line));
        else if (keyword.Contains(wxT("CHANNEL_OPTIONS")))
            ReadOptionsLine(CRecordLine::SplitFields(line));
        else if (keyword.Contains(wxT("CHANNEL_OPTION_TYPE")))
            m_option_type = CRecordLine::FieldInt(CRecordLine::SplitFields(line), 1, 0);
        else if (keyword.Contains(wxT("CHANNEL_MODE_SETTING")))
            ReadModeLine(line);
        else if (keyword.Contains(wxT("NORMALIZATION_PARAMETERS")))
            m_normalization.m_parameters = NormalizationParameters(CRecordLine::SplitFields(line));
        else if (keyword.Contains(wxT("NORMALIZATION_MICROMETER")))
            m_normalization.m_micrometer = NormalizationValues(CRecordLine::SplitFields(line));
        else if (keyword.Contains(wxT("NORMALIZATION_FORCE")))
            m_normalization.m_force = NormalizationValues(CRecordLine::SplitFields(line));
    }
    // The stream ended without an end line: what was read is kept, and the remaining fields hold
    // their defaults.
    return true;
}
