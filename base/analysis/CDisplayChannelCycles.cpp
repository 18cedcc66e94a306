// The maximum search over the visible data of a display channel: the analysis's cycle search
// over what the channel shows. It is defined here, with the search, so that the display model
// stays below the analysis that reads it.
#include "CDisplayChannel.h"

#include "CAutoMarkCalculation.h"

#include <algorithm>
#include <deque>

void CDisplayChannel::FindMaxIndices(float lower, float upper, std::vector<int>* indices) const
{
    if (!indices)
        return;
    const long held = static_cast<long>(m_display_count);
    const long first = std::clamp(static_cast<long>(m_window->m_start_index), 0L, held);
    const long last = std::clamp(first + static_cast<long>(std::max(m_window->m_num_data_points, 0)), first, held);
    const std::deque<float> series(m_display_data.begin() + first, m_display_data.begin() + last);
    const float low = static_cast<float>(lower * m_y_span + GetYMin());
    const float high = static_cast<float>(upper * m_y_span + GetYMin());
    CAutoMarkCalculation::FindMaxVctrIndices(series, series, *indices, static_cast<int>(series.size()), low, high, 0,
                                             -1, 0, nullptr);
}
