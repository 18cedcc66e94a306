#include "CEvent.h"

#include "CUserParameters.h"
#include "CRecordLine.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/tokenzr.h>

#include <climits>
#include <cmath>

namespace {

// Zones of the watched value against the band [low, high].
enum
{
    ZONE_BELOW = 1,
    ZONE_ABOVE = 2,
    ZONE_INSIDE = 3,
};

// A double truncated toward zero into a 64-bit count: NaN gives 0, values beyond the
// range saturate.
int64_t TruncateToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 9.2233720368547758e18)
        return INT64_MAX;
    if (value <= -9.2233720368547758e18)
        return INT64_MIN;
    return static_cast<int64_t>(value);
}

// A double truncated toward zero into a 32-bit parameter, clamped to the int range.
// The caller keeps NaN out.
int TruncateToInt32(double value)
{
    if (value >= 2147483647.0)
        return INT_MAX;
    if (value <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(value);
}

int ClampToInt32(int64_t value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// A bit token: its characters, at most the first 32, with the last one as event 0.
// Any character but '0' and '1' makes the token unusable.
bool ParseBits(const wxString& token, std::bitset<32>& bits)
{
    for (wxUniChar c : token) {
        if (c != '0' && c != '1')
            return false;
    }
    const size_t used = token.length() < 32 ? token.length() : 32;
    bits.reset();
    for (size_t i = 0; i < used; ++i)
        bits[i] = token[used - 1 - i] == '1';
    return true;
}

bool IsRecordSeparatorOrLineBreak(wxUniChar c)
{
    switch (c.GetValue()) {
    case ':':
    case ';':
    case ',':
    case '\n':
    case '\r':
    case '\v':
    case '\f':
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

// The mark text as the record carries it: the record's separators and line breaks would
// split the line, so each is written as a blank.
wxString MarkTextForRecord(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text)
        out += IsRecordSeparatorOrLineBreak(c) ? wxUniChar(' ') : c;
    return out;
}

} // namespace

CEvent::CEvent() = default;

CEvent::CEvent(double rate, long channel, long type, double high, double low, bool enabled, int priority)
    : m_priority(priority), m_threshold_low(low), m_threshold_high(high), m_enabled(enabled), m_channel(channel),
      m_type(type), m_rate(rate)
{
    if (m_type == TYPE_TIMED)
        m_repeats_left = TruncateToInt64(low);
}

CEvent::CEvent(const CEvent& other)
{
    CopySettings(other);
}

CEvent& CEvent::operator=(const CEvent& other)
{
    if (this != &other)
        CopySettings(other);
    return *this;
}

// Everything but the timed run state (repeats left, frames counted).
void CEvent::CopySettings(const CEvent& other)
{
    m_enable_events = other.m_enable_events;
    m_disable_events = other.m_disable_events;
    m_action = other.m_action;
    m_priority = other.m_priority;
    m_value = other.m_value;
    m_mark_text = other.m_mark_text;
    m_last_zone = other.m_last_zone;
    m_threshold_low = other.m_threshold_low;
    m_threshold_high = other.m_threshold_high;
    m_enabled = other.m_enabled;
    m_channel = other.m_channel;
    m_type = other.m_type;
    m_rate = other.m_rate;
    m_add_mark = other.m_add_mark;
}

int CEvent::Enable(bool enable)
{
    m_enabled = enable;
    return 0;
}

bool CEvent::IsAdvancedEvent() const
{
    return !(m_threshold_low == m_threshold_high) || m_type > TYPE_TIMED;
}

bool CEvent::CheckEvent(const float* row, CUserParameters* parameters)
{
    if (!m_enabled || m_type == TYPE_NONE)
        return false;
    // A channel outside the row (from a damaged record) watches 0, as "none" does.
    const double x = m_channel >= 0 && m_channel < ROW_SIZE ? static_cast<double>(row[m_channel]) : 0.0;
    ++m_frame_count;
    const int zone = x < m_threshold_low ? ZONE_BELOW : (x > m_threshold_high ? ZONE_ABOVE : ZONE_INSIDE);

    bool fired = false;
    switch (m_type) {
    case TYPE_TIMED:
        fired = static_cast<double>(m_frame_count) / m_rate > m_threshold_high;
        if (fired) {
            m_frame_count = 0;
            // A count of 0 or below never comes back to 0: the event fires for ever.
            if (m_repeats_left > 0 && --m_repeats_left == 0) {
                m_enabled = false;
                m_repeats_left = TruncateToInt64(m_threshold_low);
            }
        }
        break;
    case TYPE_POSITIVE_EDGE:
    case 6: // an older positive-edge type, no longer offered
        fired = zone == ZONE_ABOVE && m_last_zone == ZONE_BELOW;
        break;
    case TYPE_NEGATIVE_EDGE:
        fired = zone == ZONE_BELOW && m_last_zone == ZONE_ABOVE;
        break;
    case TYPE_IN_WINDOW:
        fired = zone == ZONE_INSIDE;
        break;
    case TYPE_OUT_OF_WINDOW:
        fired = zone != ZONE_INSIDE;
        break;
    default:
        break;
    }
    if (zone != ZONE_INSIDE)
        m_last_zone = zone;
    if (fired && parameters && m_action >= ACTION_SET_PARAMETER1 && m_action <= ACTION_LAST_PARAMETER)
        ApplyParameterAction(*parameters);
    return fired;
}

// Sets or changes one user parameter. The macro steps use the same parameters on the
// GUI thread, so "set" is one store and "change by" one compare-and-swap loop: no update
// is lost or torn. A NaN value leaves the parameter as it is.
void CEvent::ApplyParameterAction(CUserParameters& parameters) const
{
    if (std::isnan(m_value))
        return;
    const int offset = m_action - ACTION_SET_PARAMETER1;
    std::atomic<int>& parameter = parameters.m_parameter[offset / 2];
    if (offset % 2 == 0) {
        parameter.store(TruncateToInt32(m_value));
        return;
    }
    int old_value = parameter.load();
    int new_value;
    do {
        new_value = TruncateToInt32(static_cast<double>(old_value) + m_value);
    } while (!parameter.compare_exchange_weak(old_value, new_value));
}

bool CEvent::WriteEvent(wxCLocaleTextOutputStream& stream) const
{
    stream << wxT("BEGIN_EVENT:") << static_cast<int>(m_channel) << wxT(",") << static_cast<int>(m_type) << wxT(",")
           << m_threshold_high << wxT(",") << m_threshold_low << wxT(",") << (m_enabled ? 1 : 0) << wxT(",") << m_action
           << wxT(",") << (m_add_mark ? -m_priority : m_priority) << wxT(",") << wxString(m_enable_events.to_string())
           << wxT(",") << wxString(m_disable_events.to_string()) << wxT(",") << MarkTextForRecord(m_mark_text)
           << wxT(",") << m_value << wxT(",") << endl;
    return true;
}

void CEvent::ResetForReading()
{
    m_channel = -1;
    m_type = TYPE_NONE;
    m_threshold_high = 0;
    m_threshold_low = 0;
    m_enabled = false;
    m_action = 0;
    m_priority = 50;
    m_value = 0;
    m_add_mark = false;
    m_enable_events.reset();
    m_disable_events.reset();
    m_mark_text = wxT("event");
    m_repeats_left = 1;
    m_last_zone = 0;
    m_frame_count = 0;
}

bool CEvent::ReadEventFromString(const wxString& line)
{
    ResetForReading();
    if (!line.Contains(wxT("BEGIN_EVENT")))
        return false;
    const wxArrayString tokens = wxStringTokenize(line, wxT(":;,"), wxTOKEN_RET_EMPTY);
    // Token 0 holds the keyword; a token asked for beyond the last one is empty.
    auto token = [&tokens](size_t i) { return i < tokens.size() ? tokens[i] : wxString(); };
    int64_t number = 0;
    if (CRecordLine::LeadingInteger(token(1), number))
        m_channel = number;
    if (CRecordLine::LeadingInteger(token(2), number))
        m_type = number;
    m_threshold_high = String2Double(token(3));
    m_threshold_low = String2Double(token(4));
    if (CRecordLine::LeadingInteger(token(5), number))
        m_enabled = number > 0;

    // The fields an older, shorter record may lack.
    if (tokens.size() > 6 && CRecordLine::LeadingInteger(tokens[6], number))
        m_action = ClampToInt32(number);
    if (tokens.size() > 7 && CRecordLine::LeadingInteger(tokens[7], number)) {
        // A negative priority carries the mark option. Clamping keeps the magnitude
        // within the int range.
        const int priority = ClampToInt32(number < -INT_MAX ? -INT_MAX : number);
        m_add_mark = priority < 0;
        m_priority = priority < 0 ? -priority : priority;
    }
    if (tokens.size() > 8 && !ParseBits(tokens[8], m_enable_events))
        return false;
    if (tokens.size() > 9 && !ParseBits(tokens[9], m_disable_events))
        return false;
    if (tokens.size() > 10)
        m_mark_text = wxString(tokens[10]).Trim(true).Trim(false);
    if (tokens.size() > 11)
        m_value = String2Double(tokens[11]);
    return true;
}

bool CEvent::ReadEvent(wxCLocaleTextInputStream& stream)
{
    return ReadEventFromString(stream.ReadLine());
}

double CEvent::String2Double(const wxString& text)
{
    return wxCLocaleTextInputStream::String2Double(text, L'.');
}
