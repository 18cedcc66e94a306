// The values read at the window's cursors.
#include "CDisplayChannel.h"

#include "CChannelUnitsSettings.h"
#include "CDisplaySettings.h"
#include "CMark.h"
#include "CPlurimondConstants.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The name of a read-out function; numbers outside the table use its first entry.
wxString ReadoutName(int fn)
{
    if (fn < 0 || fn >= CDisplayChannel::NUM_READOUT_FUNCTIONS)
        fn = 0;
    return wxGetTranslation(CPlurimondConstants::MainWindow_CV_Strings[fn]);
}

wxString ValueLabel()
{
    return _("Value = ");
}

}  // namespace

// ---- Read-out values.

float CDisplayChannel::CalculateCursorValues(bool online, int fn, wxString& label, int seconds) const
{
    // Set first, so that a path returning the plain value or 0 keeps this label; the paths that
    // reach a named read-out replace it.
    label = ValueLabel();
    if (fn < 0 || fn >= NUM_READOUT_FUNCTIONS)
        fn = 0;
    return online ? OnlineCursorValue(fn, label, seconds) : OfflineCursorValue(fn, label);
}

// Online: the newest visible value, or a measure over the last seconds of the window.
float CDisplayChannel::OnlineCursorValue(int fn, wxString& label, int seconds) const
{
    const long width = m_window->m_online_display_points;
    const long size = m_window->m_online_buffer_size;
    const long start = m_window->m_buffer_start_index;
    if (size < width || size <= 0)
        return 0;
    long newest = start + width - 1;
    // newest may lie past the ring's end: with size 1000, start 900 and width 300 it is 1199,
    // which is held at position 199.
    const long newest_position = std::max(0L, start + width > size ? newest - size : newest);
    const float newest_value = RingValue(newest_position);
    // Functions 0 to 2 concern the two cursors (see OfflineCursorValue), which are not read
    // online; they and a length under 1 s give the newest value under the plain label.
    if (fn < 3 || seconds < 1)
        return newest_value;

    const double window = static_cast<double>(seconds) * m_window->m_current_display_speed;
    long first = std::max(0L, static_cast<long>(TruncatedDisplayCount(newest - window)));
    // Once the start itself lies past the ring's end, both limits come back by one turn: in a ring
    // of 1000, a window of 100 points up to 1199 runs from 1099, and becomes 99 to 199.
    if (first >= size) {
        first -= size;
        newest = static_cast<long>(TruncatedDisplayCount(first + window));
    }
    const float first_value = RingValue(first % size);
    float maximum = first_value;
    float minimum = first_value;
    double sum = 0;
    for (long k = first + 1; k < newest; ++k) {
        const float v = RingValue(k % size);
        maximum = std::max(maximum, v);
        minimum = std::min(minimum, v);
        sum += v;
    }
    // The loop leaves out both limits, so this is its number of values: from 99 to 199 it sums 99.
    // The first value seeds the extremes but does not enter the mean.
    const long count = newest - first - 1;
    float result = 0;
    if (fn == 3)
        result = maximum;
    else if (fn == 4)
        result = minimum;
    else if (fn == 5)
        result = count < 1 ? 0.0f : static_cast<float>(sum / count);
    else if (fn == 6)
        result = maximum - minimum;
    label = ReadoutName(fn) + "= ";
    return result;
}

float CDisplayChannel::OfflineCursorValue(int fn, wxString& label) const
{
    const long points = m_window->m_num_data_points;
    if (m_display_data.empty() || static_cast<long>(m_display_data.size()) < points)
        return 0;
    const long c1 = m_window->m_cursor1_point_index;
    const long c2 = m_window->m_cursor2_point_index;
    const auto inside = [points](long c) { return c >= 0 && c < points; };
    // Fewer than two cursors leave nothing to measure between, so fn plays no part: the last point
    // without cursors, the value under the first with one.
    if (m_window->m_num_cursors == 0)
        return static_cast<float>(DisplayValue(points - 1));
    if (m_window->m_num_cursors == 1)
        return inside(c1) ? static_cast<float>(DisplayValue(c1)) : 0.0f;
    if (m_window->m_num_cursors != 2 || !inside(c1) || !inside(c2))
        return 0;
    label = ReadoutName(fn) + "= ";
    const float v1 = static_cast<float>(DisplayValue(c1));
    const float v2 = static_cast<float>(DisplayValue(c2));
    if (fn == 0)
        return v2 - v1;
    if (fn == 1)
        return v1;
    if (fn == 2)
        return v2;
    // The scan includes both cursors' points: 10 to 14 covers five values. With cursor 2 before
    // cursor 1 it takes none, so the extremes stay at v1 and the mean is 0.
    float maximum = v1;
    float minimum = v1;
    double sum = 0;
    long count = 0;
    for (long k = c1; k <= c2 && k < points; ++k) {
        const float v = static_cast<float>(DisplayValue(k));
        maximum = std::max(maximum, v);
        minimum = std::min(minimum, v);
        sum += v;
        ++count;
    }
    if (fn == 3)
        return maximum;
    if (fn == 4)
        return minimum;
    if (fn == 5)
        return count < 1 ? 0.0f : static_cast<float>(sum / count);
    return maximum - minimum;
}

wxString CDisplayChannel::GetValueUnitsString(bool online)
{
    if (!m_units_settings)
        return m_value_units_str;
    wxString label;
    // With 0 seconds an online read-out is the newest value whatever the chosen type; offline the
    // type decides once there are two cursors.
    const float value = CalculateCursorValues(online, m_units_settings->m_cursor_value_type, label, 0);
    m_value_str = wxString::Format(m_window->m_value_format_str, value);
    m_value_units_str = label + m_value_str + " " + m_units;
    return m_value_units_str;
}

wxString CDisplayChannel::GetVoltmeterValue(float& value, float& scaled, int fn, int seconds, bool online) const
{
    wxString label;
    value = CalculateCursorValues(online, fn, label, seconds);
    // Places the value on the display range, 0 at its bottom and 1 at its top: 0 within -5 to 5 is
    // 0.5. Without settings, scaled keeps what the caller put in it.
    if (m_units_settings)
        scaled = static_cast<float>((value - m_units_settings->m_display_min) /
                                    (m_units_settings->m_display_max - m_units_settings->m_display_min));
    return wxString::Format(m_window->m_value_format_str, value);
}

wxString CDisplayChannel::GetVoltmeterTitle(int fn) const
{
    return GetTitle() + ":" + ReadoutName(fn) + " (" + m_units + ")";
}

void CDisplayChannel::GetCursorValues(bool online, double& v1, double& v2) const
{
    // Online there is one value, so v2 is left alone; function 0 with 0 seconds asks for the
    // newest.
    if (online) {
        wxString label;
        v1 = OnlineCursorValue(0, label, 0);
        return;
    }
    const long points = m_window->m_num_data_points;
    if (static_cast<long>(m_display_data.size()) < points)
        return;
    if (m_window->m_cursor1_point_index >= 0 && m_window->m_cursor1_point_index < points)
        v1 = DisplayValue(m_window->m_cursor1_point_index);
    if (m_window->m_cursor2_point_index >= 0 && m_window->m_cursor2_point_index < points)
        v2 = DisplayValue(m_window->m_cursor2_point_index);
}

void CDisplayChannel::GetScaledCursorValues(bool online, double& v1, double& v2) const
{
    GetCursorValues(online, v1, v2);
    if (!m_units_settings)
        return;
    const double ymin = m_units_settings->m_display_min;
    const double span = m_units_settings->m_display_max - ymin;
    // Online the range maps to 0 to 1, offline to -1 to 1: 7.5 in a range of 0 to 10 gives 0.75
    // here and 0.5 below.
    if (online) {
        v1 = (v1 - ymin) / span;
        return;
    }
    v1 = 2 * (v1 - ymin) / span - 1;
    v2 = 2 * (v2 - ymin) / span - 1;
}

// ---- Display preferences for all channels.
