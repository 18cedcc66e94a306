#include "CZvoScopeMultiChart.h"

#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "CTraceVertexPicker.h"
#include "ZvoChartDrawing.h"
#include "ZvoOverlayCharts.h"

#include <wx/graphics.h>

#include <algorithm>
#include <cstdint>
#include <vector>

bool CZvoScopeMultiChart::m_show_average_sweep = true;

namespace {

// The grey of the sweeps drawn over the current one.
const wxColour OVERLAID_SWEEP_GREY(175, 175, 175);

} // namespace

CZvoScopeMultiChart::CZvoScopeMultiChart(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style, const wxString& name, int unused)
    : CZvoBaseChart(parent, id, pos, size, style, name, unused)
{
}

CZvoScopeMultiChart::~CZvoScopeMultiChart() = default;

void CZvoScopeMultiChart::DrawDataGraph(wxGraphicsContext* gc)
{
    if (!m_dspl_channel)
        return;
    const int n = CDisplayChannel::m_num_data_points;
    m_num_points = n;
    if (n <= 0)
        return;
    const CDisplayChannel& channel = *m_dspl_channel;
    const double w = m_width;
    const double h = m_height;
    const int width = zvochart::LiveDisplaySettings().m_graph_line_width;
    // Point j of every sweep, and of the average, lies at j × w / (n - 1).
    const double dx = n > 1 ? w / (n - 1) : 0.0;
    CTraceVertexPicker picker;
    const auto scaled = [&channel](int64_t position) { return zvochart::ScaledAt(channel, position); };
    zvochart::DrawTraces(gc, {zvochart::ChannelTrace(channel, picker, n, w, h)}, m_line_colour, width, w, h);

    // Sweep k after the current one holds E[k] - E[k - 1] points, right after sweep k - 1.
    const std::vector<long>& separators = CDisplayChannel::m_block_separator_vector;
    const int64_t sweeps = std::min<int64_t>(CDisplayChannel::m_num_sweeps, static_cast<int64_t>(separators.size()));
    std::vector<zvochart::ChartTraceVertices> overlaid;
    int64_t start = n;
    for (int64_t k = 1; k < sweeps; ++k) {
        const int64_t length = static_cast<int64_t>(separators[k]) - separators[k - 1];
        if (length <= 0)
            continue;
        const int64_t shown = zvochart::VisiblePoints(length, dx, w, width);
        overlaid.push_back(zvochart::BufferTrace(channel.GetDisplayData(), start, shown, dx, picker, h, scaled));
        start += length;
    }
    if (!overlaid.empty())
        zvochart::DrawTraces(gc, overlaid, OVERLAID_SWEEP_GREY, width, w, h);

    const std::deque<float>& average = channel.m_average_data;
    if (!m_show_average_sweep || average.empty())
        return;
    const int64_t shown = zvochart::VisiblePoints(static_cast<int64_t>(average.size()), dx, w, 2 * width);
    zvochart::DrawTraces(gc,
                         {zvochart::BufferTrace(average, 0, shown, dx, picker, h,
                                                [&channel](int64_t i) {
                                                    return channel.GetScaledAverageDataForGraph(static_cast<int>(i));
                                                })},
                         *wxRED, 2 * width, w, h);
}

void CZvoScopeMultiChart::DrawCursors(wxGraphicsContext* gc)
{
    zvochart::DrawOverlayCursors(*this, gc);
}

void CZvoScopeMultiChart::MouseEvent(wxMouseEvent& event)
{
    zvochart::OverlayMouseEvent(*this, event);
}
