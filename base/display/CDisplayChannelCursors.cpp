// The shared cursors and the values read at them.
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

constexpr int MAX_VALUE_PRECISION = 20;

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

// A count truncated towards 0; one that is not finite or does not fit counts as 0.
long TruncatedCount(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > 9.0e15)
        return 0;
    return static_cast<long>(std::trunc(value));
}

}  // namespace

// ---- Placement.

// The lock keeps the separation the cursors had before the call; then cursor 1 is
// always the left one.
bool CDisplayChannel::ApplyLockAndOrder(int moved, long old_c1, long old_c2, long limit)
{
    if (m_num_cursors != 2)
        return false;
    const long separation = old_c2 - old_c1;
    if (m_lock_cursor_separation && moved == 1) {
        m_cursor2_point_index = m_cursor1_point_index + separation;
        if (m_cursor2_point_index >= limit) {
            m_cursor2_point_index = limit - 1;
            m_cursor1_point_index = limit - 1 - separation;
        }
    } else if (m_lock_cursor_separation && moved == 2) {
        m_cursor1_point_index = m_cursor2_point_index - separation;
        if (m_cursor1_point_index < 0) {
            m_cursor1_point_index = 0;
            m_cursor2_point_index = separation;
        }
    }
    return SwapIfCursor1AfterCursor2();
}

void CDisplayChannel::SetNumCursors(int n, bool online)
{
    AssertGuiThread();
    const double points = CursorLimit(online);
    m_num_cursors = n;
    if (n == 2) {
        m_cursor1_point_index = static_cast<long>(points / 3);
        m_cursor2_point_index = static_cast<long>(2 * points / 3);
    } else if (n == 1) {
        m_cursor1_point_index = static_cast<long>(points * 0.5);
    }
}

void CDisplayChannel::SetDualCursors()
{
    AssertGuiThread();
    if (m_num_cursors > 1)
        return;
    const long old_c1 = m_cursor1_point_index;
    const long old_c2 = m_cursor2_point_index;
    const long limit = m_num_data_points;
    m_num_cursors = 2;
    m_cursor1_point_index = std::min(static_cast<long>(0.3 * limit), limit - 1);
    m_cursor2_point_index = std::min(static_cast<long>(0.6 * limit), limit - 1);
    ApplyLockAndOrder(1, old_c1, old_c2, limit);
}

void CDisplayChannel::SetBothCursorsPointIndex(long p1, long p2, bool online)
{
    AssertGuiThread();
    const long limit = CursorLimit(online);
    const long old_c1 = m_cursor1_point_index;
    const long old_c2 = m_cursor2_point_index;
    m_cursor1_point_index = std::min(p1, limit - 1);
    m_cursor2_point_index = std::min(p2, limit - 1);
    ApplyLockAndOrder(1, old_c1, old_c2, limit);
}

int CDisplayChannel::SetCursor1PointIndex(long p, bool online)
{
    bool changed = false;
    return SetCursorPointIndex(1, p, online, changed);
}

int CDisplayChannel::SetCursor2PointIndex(long p, bool online)
{
    bool changed = false;
    return SetCursorPointIndex(2, p, online, changed);
}

int CDisplayChannel::SetCursorPointIndex(int which, long p, bool online, bool& changed)
{
    AssertGuiThread();
    const long limit = CursorLimit(online);
    const long old_c1 = m_cursor1_point_index;
    const long old_c2 = m_cursor2_point_index;
    if (which == 1)
        m_cursor1_point_index = std::min(p, limit - 1);
    else if (which == 2)
        m_cursor2_point_index = std::min(p, limit - 1);
    const bool swapped = ApplyLockAndOrder(which, old_c1, old_c2, limit);
    changed = m_cursor1_point_index != old_c1 || m_cursor2_point_index != old_c2;
    // After a swap the moved position sits in the other cursor.
    if (swapped && (which == 1 || which == 2))
        return which == 1 ? 2 : 1;
    return which;
}

int CDisplayChannel::SetTrendCursorPointIndex(long p, bool online)
{
    AssertGuiThread();
    m_trend_cursor_point_index = std::min(p, CursorLimit(online) - 1);
    return 3;
}

bool CDisplayChannel::SwapIfCursor1AfterCursor2()
{
    if (m_num_cursors != 2 || m_cursor2_point_index >= m_cursor1_point_index)
        return false;
    AssertGuiThread();
    std::swap(m_cursor1_point_index, m_cursor2_point_index);
    return true;
}

void CDisplayChannel::OnLockCursors()
{
    AssertGuiThread();
    m_lock_cursor_separation = !m_lock_cursor_separation;
}

void CDisplayChannel::MoveCursor(int step)
{
    AssertGuiThread();
    if (m_last_cursor_moved == 1)
        m_cursor1_point_index += step;
    else if (m_last_cursor_moved == 2)
        m_cursor2_point_index += step;
}

void CDisplayChannel::SetCursorPosition(long& c1, long& c2)
{
    SetCursorPositions(c1, c2);
}

void CDisplayChannel::SetCursorPositions(long c1, long c2)
{
    AssertGuiThread();
    m_cursor1_point_index = c1;
    m_cursor2_point_index = c2;
}

void CDisplayChannel::GetCursorPosition(long& first, long& second)
{
    first = -1;
    second = -1;
    if (m_num_cursors == 2) {
        first = std::min(m_cursor1_point_index, m_cursor2_point_index);
        second = std::max(m_cursor1_point_index, m_cursor2_point_index);
    } else if (m_num_cursors == 1) {
        first = m_cursor1_point_index;
    }
}

void CDisplayChannel::CheckandGetAwindowCursorPositions(long& first, long& second)
{
    AssertGuiThread();
    const long limit = m_num_data_points;
    if (m_cursor1_point_index < 0 || m_cursor1_point_index >= limit)
        m_cursor1_point_index = limit / 3;
    if (m_cursor2_point_index < 0 || m_cursor2_point_index >= limit)
        m_cursor2_point_index = 2 * limit / 3;
    first = std::min(m_cursor1_point_index, m_cursor2_point_index);
    second = std::max(m_cursor1_point_index, m_cursor2_point_index);
}

// ---- Read-out values.

float CDisplayChannel::CalculateCursorValues(bool online, int fn, wxString& label, int seconds) const
{
    label = ValueLabel();
    if (fn < 0 || fn >= NUM_READOUT_FUNCTIONS)
        fn = 0;
    return online ? OnlineCursorValue(fn, label, seconds) : OfflineCursorValue(fn, label);
}

// Online: the newest visible value, or a measure over the last seconds of the window.
float CDisplayChannel::OnlineCursorValue(int fn, wxString& label, int seconds) const
{
    const long width = m_online_display_points;
    const long size = m_online_buffer_size;
    const long start = m_buffer_start_index;
    if (size < width || size <= 0)
        return 0;
    long newest = start + width - 1;
    const long newest_position = std::max(0L, start + width > size ? newest - size : newest);
    const float newest_value = RingValue(newest_position);
    if (fn < 3 || seconds < 1)
        return newest_value;

    const double window = static_cast<double>(seconds) * m_current_display_speed;
    long first = std::max(0L, static_cast<long>(TruncatedCount(newest - window)));
    if (first >= size) {
        first -= size;
        newest = static_cast<long>(TruncatedCount(first + window));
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
    const long points = m_num_data_points;
    if (m_display_data.empty() || static_cast<long>(m_display_data.size()) < points)
        return 0;
    const long c1 = m_cursor1_point_index;
    const long c2 = m_cursor2_point_index;
    const auto inside = [points](long c) { return c >= 0 && c < points; };
    if (m_num_cursors == 0)
        return static_cast<float>(DisplayValue(points - 1));
    if (m_num_cursors == 1)
        return inside(c1) ? static_cast<float>(DisplayValue(c1)) : 0.0f;
    if (m_num_cursors != 2 || !inside(c1) || !inside(c2))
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
    const float value = CalculateCursorValues(online, m_units_settings->m_cursor_value_type, label, 0);
    m_value_str = wxString::Format(m_value_format_str, value);
    m_value_units_str = label + m_value_str + " " + m_units;
    return m_value_units_str;
}

wxString CDisplayChannel::GetVoltmeterValue(float& value, float& scaled, int fn, int seconds, bool online) const
{
    wxString label;
    value = CalculateCursorValues(online, fn, label, seconds);
    if (m_units_settings)
        scaled = static_cast<float>((value - m_units_settings->m_display_min) /
                                    (m_units_settings->m_display_max - m_units_settings->m_display_min));
    return wxString::Format(m_value_format_str, value);
}

wxString CDisplayChannel::GetVoltmeterTitle(int fn) const
{
    return GetTitle() + ":" + ReadoutName(fn) + " (" + m_units + ")";
}

void CDisplayChannel::GetCursorValues(bool online, double& v1, double& v2) const
{
    if (online) {
        wxString label;
        v1 = OnlineCursorValue(0, label, 0);
        return;
    }
    const long points = m_num_data_points;
    if (static_cast<long>(m_display_data.size()) < points)
        return;
    if (m_cursor1_point_index >= 0 && m_cursor1_point_index < points)
        v1 = DisplayValue(m_cursor1_point_index);
    if (m_cursor2_point_index >= 0 && m_cursor2_point_index < points)
        v2 = DisplayValue(m_cursor2_point_index);
}

void CDisplayChannel::GetScaledCursorValues(bool online, double& v1, double& v2) const
{
    GetCursorValues(online, v1, v2);
    if (!m_units_settings)
        return;
    const double ymin = m_units_settings->m_display_min;
    const double span = m_units_settings->m_display_max - ymin;
    if (online) {
        v1 = (v1 - ymin) / span;
        return;
    }
    v1 = 2 * (v1 - ymin) / span - 1;
    v2 = 2 * (v2 - ymin) / span - 1;
}

// The clock time of a display point in whole milliseconds, truncated.
wxString CDisplayChannel::GetTimeAtCursor(long point)
{
    const double t = point / static_cast<double>(m_current_display_speed);
    const double whole = std::trunc(t);
    wxDateTime time = m_data_start_time;
    time += wxTimeSpan::Milliseconds(TruncatedCount(1000 * whole));
    time += wxTimeSpan::Milliseconds(TruncatedCount(1000 * t - 1000 * whole));
    return time.Format("%H:%M:%S.%l", wxDateTime::Local);
}

// The time from the cursor that sits on the media cursor to the other cursor; cursor 2
// wins when both are close.
float CDisplayChannel::GetMediaOffset()
{
    const double speed = m_current_display_speed;
    if (!(speed > 0))
        return 0;
    const double media = m_num_data_points * static_cast<double>(m_media_cursor_location) / speed;
    const double t1 = m_cursor1_point_index / speed;
    const double t2 = m_cursor2_point_index / speed;
    const double tolerance = 5 / speed;
    if (std::fabs(media - t2) < tolerance)
        return static_cast<float>(t1 - t2);
    if (std::fabs(media - t1) < tolerance)
        return static_cast<float>(t2 - t1);
    return 0;
}

// ---- Display preferences for all channels.

void CDisplayChannel::SetDisplayAndAwinSettings(CDisplaySettings* settings, std::vector<FN_STRUCT>* functions)
{
    AssertGuiThread();
    p_display_settings = settings;
    p_awin_fn_struct_vector = functions;
    if (!settings)
        return;
    // The precision comes from a preferences or theme file: keep the format valid.
    const int precision = std::clamp(settings->m_data_precision, 0, MAX_VALUE_PRECISION);
    m_value_format_str = wxString::Format("%%.%df", precision);
    CMark::m_default_mark_color = settings->m_mark_line_color;
}
