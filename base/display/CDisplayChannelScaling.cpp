// The vertical range of a channel trace: auto-scale, zoom, explicit and preferred scales,
// offset, inversion and the Y-axis labels.
#include "CDisplayChannel.h"

#include "CChannelUnitsSettings.h"
#include "CFlatRange.h"
#include "COnlineRingAccess.h"

#include <wx/log.h>

#include <algorithm>
#include <cmath>

namespace {

// A flat trace gets a range 0.0024 wide around it (CFlatRange); otherwise the data fill the
// middle five sixths of the strip.
constexpr double MARGIN_FRACTION = 0.1;

// The minimum and maximum of a run of values.
struct CRange
{
    explicit CRange(double seed) : mn(seed), mx(seed) {}
    void Add(double v)
    {
        mn = std::min(mn, v);
        mx = std::max(mx, v);
    }
    double mn;
    double mx;
};

// Takes ring positions from up to, not including, to into the range, never past the
// values the ring holds.
void ScanRing(const std::deque<float>& ring, long from, long to, CRange& range)
{
    const long end = std::min(to, static_cast<long>(ring.size()));
    for (long k = std::max(from, 0L); k < end; ++k)
        range.Add(COnlineRingAccess::Load(ring[static_cast<size_t>(k)]));
}

} // namespace

// Range changes go to the trace log (the trace mask "zvo.display"), which the document
// directs to its log file when logging is on.
void CDisplayChannel::TraceRange(const char* operation) const
{
    wxLogTrace("zvo.display", "CDisplayChannel::%s:ch_index = %d ymax = %f, ymin = %f\n", operation, m_mapped_index,
               GetYMax(), GetYMin());
}

void CDisplayChannel::ApplyRange(double ymax, double ymin, const char* operation)
{
    m_units_settings->m_display_max = ymax;
    m_units_settings->m_display_min = ymin;
    m_y_span = ymax - ymin;
    TraceRange(operation);
    SendDataChangedNotification();
}

void CDisplayChannel::ApplyMarginRule(double mn, double mx, const char* operation)
{
    const double span = mx - mn;
    if (std::fabs(span) < CFlatRange::FLAT_SPAN) {
        CFlatRange::Open(mx, mn);
        ApplyRange(mx, mn, operation);
        return;
    }
    const double margin = MARGIN_FRACTION * span;
    ApplyRange(mx + margin, mn - margin, operation);
}

void CDisplayChannel::AutoScale(bool online)
{
    if (online) {
        if (!m_online_data || m_online_data->empty() || !m_units_settings || m_window->m_online_num_data_points <= 0 ||
            m_window->m_online_buffer_size <= 0)
            return;
        // The window runs from its oldest point for its width, wrapping past the ring end.
        const long size = m_window->m_online_buffer_size;
        const long start = m_window->m_buffer_start_index;
        const long width = std::min<long>(std::max(m_window->m_online_display_points, 0), size);
        CRange range(RingValue(start));
        ScanRing(*m_online_data, start + 1, std::min(start + width, size), range);
        ScanRing(*m_online_data, 0, start + width - size, range);
        ApplyMarginRule(range.mn, range.mx, "AutoScale");
        return;
    }
    if (m_display_data.empty() || m_window->m_num_data_points <= 0 || !m_units_settings)
        return;
    AssertGuiThread();
    m_window->m_start_index = 0;
    const size_t count = std::min(static_cast<size_t>(m_window->m_num_data_points), m_display_data.size());
    CRange range(m_display_data[0]);
    for (size_t k = 1; k < count; ++k)
        range.Add(m_display_data[k]);
    ApplyMarginRule(range.mn, range.mx, "AutoScale");
}

void CDisplayChannel::AutoScaleBetweenCursors(bool online)
{
    const long held = static_cast<long>(m_display_data.size());
    if (online || held == 0 || held < m_window->m_num_data_points)
        return;
    const long c1 = m_window->m_cursor1_point_index;
    const long c2 = m_window->m_cursor2_point_index;
    // A cursor at point 0 turns this off.
    if (!(c1 > 0 && c1 < held && c2 > 0 && c2 < held))
        return;
    AssertGuiThread();
    m_window->m_start_index = static_cast<int>(c1);
    if (!m_units_settings)
        return;
    CRange range(m_display_data[static_cast<size_t>(c1)]);
    for (long k = c1 + 1; k < c2; ++k)
        range.Add(m_display_data[static_cast<size_t>(k)]);
    ApplyMarginRule(range.mn, range.mx, "AutoScaleBetweenCursors");
}

// Re-centres the range, span kept, on the mean of the newer half of the online window.
void CDisplayChannel::CalculateOnlineAutoOffset()
{
    if (!m_online_data || m_online_data->empty() || !m_units_settings || m_window->m_online_num_data_points <= 0 ||
        m_window->m_online_buffer_size <= 0)
        return;
    const long size = m_window->m_online_buffer_size;
    const long start = m_window->m_buffer_start_index;
    const long width = m_window->m_online_display_points;
    const long end = start + width;
    const long middle = start + width / 2;
    if (end <= middle)
        return;
    double sum = 0;
    for (long k = middle; k < end; ++k)
        sum += RingValue(k % size);
    const double mean = sum / static_cast<double>(end - middle);
    const double half = (m_units_settings->m_display_max - m_units_settings->m_display_min) * 0.5;
    m_units_settings->m_display_min = mean - half;
    m_units_settings->m_display_max = mean + half;
}

void CDisplayChannel::ZoomIn()
{
    if (!m_units_settings)
        return;
    const double quarter = (m_units_settings->m_display_max - m_units_settings->m_display_min) / 4;
    ApplyRange(m_units_settings->m_display_max - quarter, m_units_settings->m_display_min + quarter, "ZoomIn");
}

void CDisplayChannel::ZoomOut()
{
    if (!m_units_settings)
        return;
    const double half = (m_units_settings->m_display_max - m_units_settings->m_display_min) / 2;
    ApplyRange(m_units_settings->m_display_max + half, m_units_settings->m_display_min - half, "ZoomOut");
}

void CDisplayChannel::SetScale(double ymax, double ymin)
{
    m_pref_ymax = ymax;
    m_pref_ymin = ymin;
    if (m_units_settings)
        ApplyRange(ymax, ymin, "SetScale");
}

void CDisplayChannel::SetPreferedScale()
{
    if (m_units_settings)
        ApplyRange(m_pref_ymax, m_pref_ymin, "SetPreferedScale");
}

// Inverts the calibration: slope and offset change sign and the range mirrors about 0.
// The stored samples are inverted by the document.
void CDisplayChannel::Invert()
{
    if (!m_units_settings)
        return;
    m_units_settings->Invert();
    m_y_span = m_units_settings->m_display_max - m_units_settings->m_display_min;
    TraceRange("Invert");
    SendDataChangedNotification();
}

bool CDisplayChannel::IsInverted() const
{
    return m_units_settings && m_units_settings->m_slope < 0;
}

void CDisplayChannel::AddOffset(float offset)
{
    if (!m_units_settings)
        return;
    m_units_settings->m_display_max += offset;
    m_units_settings->m_display_min += offset;
    SendDataChangedNotification();
}

wxString CDisplayChannel::GetScaleLabel(int which) const
{
    double value = 0;
    if (which == 0)
        value = GetYMax();
    else if (which == 1)
        value = (GetYMax() + GetYMin()) / 2;
    else if (which == 2)
        value = GetYMin();
    const float v = static_cast<float>(value);
    const float a = std::fabs(v);
    if (a > 1000000)
        return wxString::Format("%.3fM", v / 1000000);
    if (a > 1000)
        return wxString::Format("%.3fK", v / 1000);
    if (a < 0.000001)
        return wxString::Format("%.3fu", v * 1000000);
    if (a < 0.001)
        return wxString::Format("%.3fm", v * 1000);
    return wxString::Format("%.3f", v);
}
