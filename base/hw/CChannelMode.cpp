/*
 * Holds one recording mode and converts it to and from a single colon-separated text line.
 * WriteHeader and ReadHeader must agree on the field order: six floats, mode number, two filters,
 * code word, options, unit, name and mode type. The constructors leave the filters at -1 and the
 * options and type at 0, to be filled in afterwards through SetFilterAndOptions, the public type
 * field or ReadHeader.
 */
#include "CChannelMode.h"

#include "CRecordLine.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <cmath>
#include <vector>

namespace {

// A filter setting truncated toward zero; values beyond the integer range saturate.
int TruncatedSetting(float value)
{
    // NaN passes neither range test below, and converting it to int is undefined, so it is caught
    // first.
    if (std::isnan(value))
        return 0;
    // As a float this constant is 2147483648, one above the largest int. The test therefore
    // catches each value too large for the cast; the next smaller float, 2147483520, still fits.
    if (value >= 2147483647.0f)
        return 2147483647;
    if (value <= -2147483648.0f)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

// The leading integer of a field, 0 when it has none, as its low 32 bits.
uint32_t FieldBits(const wxString& field)
{
    // Signed and unsigned fields share this path. A filter of "-1" becomes 4294967295 here and
    // turns back into -1 when ReadHeader casts it to int.
    return static_cast<uint32_t>(CRecordLine::ToInt(field, 0));
}

} // namespace

CChannelMode::CChannelMode() : CChannelMode(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, wxString(), wxString(), 0u) {}

CChannelMode::CChannelMode(float range_max, float range_min, float unit_value1, float raw_value1, float unit_value2,
                           float raw_value2, int mode_number, wxString unit, wxString name, unsigned usb_code)
    : m_range_max(range_max), m_range_min(range_min), m_unit_value1(unit_value1), m_raw_value1(raw_value1),
      m_unit_value2(unit_value2), m_raw_value2(raw_value2), m_mode_number(mode_number), m_unit(unit), m_name(name),
      m_usb_code(usb_code), m_hp_filter(-1), m_lp_filter(-1), m_options(0), m_mode_type(0)
{
}

// The driver's record carries no filters, options or type, so these keep the defaults of the
// constructor above.
CChannelMode::CChannelMode(const Channel_Mode& mode)
    : CChannelMode(mode.range_max, mode.range_min, mode.unit_value1, mode.raw_value1, mode.unit_value2, mode.raw_value2,
                   mode.mode_number, mode.unit, mode.name, mode.usb_code)
{
}

CChannelMode& CChannelMode::operator=(const CChannelMode& other)
{
    assign(other);
    return *this;
}

void CChannelMode::assign(const CChannelMode& other)
{
    if (&other == this)
        return;
    // Assignment copies member by member while the copy constructor is defaulted, so a new member
    // must be added to this list too.
    m_range_max = other.m_range_max;
    m_range_min = other.m_range_min;
    m_unit_value1 = other.m_unit_value1;
    m_raw_value1 = other.m_raw_value1;
    m_unit_value2 = other.m_unit_value2;
    m_raw_value2 = other.m_raw_value2;
    m_mode_number = other.m_mode_number;
    m_unit = other.m_unit;
    m_name = other.m_name;
    m_usb_code = other.m_usb_code;
    m_hp_filter = other.m_hp_filter;
    m_lp_filter = other.m_lp_filter;
    m_options = other.m_options;
    m_mode_type = other.m_mode_type;
}

void CChannelMode::SetFilterAndOptions(float hp, float lp, unsigned options)
{
    m_hp_filter = TruncatedSetting(hp);
    m_lp_filter = TruncatedSetting(lp);
    m_options = options;
}

bool CChannelMode::WriteHeader(wxOutputStream& stream) const
{
    wxCLocaleTextOutputStream out(stream, wxEOL_NATIVE, wxConvUTF8);
    out << wxT("    CHANNEL_MODE_SETTING_v2: ");
    // The order of this array must match the one in ReadHeader, since the line names no fields.
    const float values[] = {m_range_max, m_range_min, m_unit_value1, m_raw_value1, m_unit_value2, m_raw_value2};
    for (float value : values)
        out << value << wxT(": ");
    out << m_mode_number << wxT(": ") << m_hp_filter << wxT(": ") << m_lp_filter << wxT(": ") << m_usb_code << wxT(": ")
        << m_options << wxT(": ");
    // The reader splits at every colon and reads one line at a time, so neither may
    // stand in the unit or the name.
    out << CRecordLine::ToFieldText(m_unit) << wxT(": ") << CRecordLine::ToFieldText(m_name) << wxT(":");
    out << m_mode_type << wxT(":\n");
    return true;
}

// Fields are stored as they are read, so a line that ends early returns false with the mode partly
// updated.
bool CChannelMode::ReadHeader(wxString line)
{
    const std::vector<wxString> tokens = CRecordLine::SplitFields(line);
    if (tokens.empty())
        return false;
    // Token 0 is the record's label. It is searched rather than compared because WriteHeader puts
    // blanks before it.
    const bool second_version = tokens[0].Contains(wxT("CHANNEL_MODE_SETTING_v2"));
    float* const values[] = {&m_range_max, &m_range_min, &m_unit_value1, &m_raw_value1, &m_unit_value2, &m_raw_value2};
    size_t next = 1;
    for (float* value : values) {
        if (next >= tokens.size())
            return false;
        *value = static_cast<float>(wxCLocaleTextInputStream::String2Double(tokens[next++], '.'));
    }
    int* const signed_fields[] = {&m_mode_number, &m_hp_filter, &m_lp_filter};
    for (int* field : signed_fields) {
        if (next >= tokens.size())
            return false;
        *field = static_cast<int>(FieldBits(tokens[next++]));
    }
    unsigned* const unsigned_fields[] = {&m_usb_code, &m_options};
    for (unsigned* field : unsigned_fields) {
        if (next >= tokens.size())
            return false;
        *field = FieldBits(tokens[next++]);
    }
    if (next >= tokens.size())
        return false;
    // WriteHeader puts a blank after the colon, which would otherwise become part of the unit.
    m_unit = CRecordLine::TrimLeading(tokens[next++]);
    if (next >= tokens.size())
        return false;
    m_name = CRecordLine::TrimLeading(tokens[next++]);
    // The type is optional: without it, or under another label, m_mode_type stays and the line
    // still counts as read.
    if (second_version && next < tokens.size())
        m_mode_type = static_cast<int>(FieldBits(tokens[next]));
    return true;
}
