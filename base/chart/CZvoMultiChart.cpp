/*
 * Overlays the traces of several display channels in one plot. SetDsplChannels fills the channel
 * list from a view and requests a repaint; PaintInto then picks the kept picture or the base
 * chart's painting, and DrawDataGraph brings one kept trace per list entry up to date and draws
 * them together. List and traces are matched by index, so null channels keep their place. Cursor
 * drawing and mouse input go to the shared overlay helpers.
 */
#include "CZvoMultiChart.h"

#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "CMainWinChView.h"
#include "CTraceVertexPicker.h"
#include "ZvoChartDrawing.h"
#include "ZvoColourConversion.h"
#include "ZvoOverlayCharts.h"

CZvoMultiChart::CZvoMultiChart(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                               const wxString& name, int unused)
    : CZvoBaseChart(parent, id, pos, size, style, name, unused)
{
}

CZvoMultiChart::~CZvoMultiChart() = default;

// The base chart's answer comes first; the list is searched only when that is null, skipping null
// entries.
const CDisplayChannel* CZvoMultiChart::ShownChannel() const
{
    if (const CDisplayChannel* channel = CZvoBaseChart::ShownChannel())
        return channel;
    for (const CDisplayChannel* channel : m_dspl_channels)
        if (channel)
            return channel;
    return nullptr;
}

CDisplayChannel* CZvoMultiChart::SetDsplChannels(CMainWinChView* view)
{
    m_dspl_channels.clear();
    m_dspl_channel = nullptr;
    // The list is already empty here, but the return comes before Refresh, so a null view leaves
    // the repaint to the caller.
    if (!view)
        return nullptr;
    for (const Dspl_Channel_info& entry : view->m_chart_channels) {
        m_dspl_channels.push_back(entry.m_p_dspl_channel);
        if (entry.m_p_dspl_channel)
            m_dspl_channel = entry.m_p_dspl_channel;
    }
    m_redraw_background = 1;
    Refresh();
    return m_dspl_channel;
}

void CZvoMultiChart::DrawDataGraph(wxGraphicsContext* gc)
{
    const int n = Window().m_num_data_points;
    m_num_points = n;
    if (n <= 0 || m_dspl_channels.empty())
        return;
    const int width = Window().m_display_settings.m_graph_line_width;
    CTraceVertexPicker picker;
    // Resized before the loop because the pointers collected below must stay valid until
    // DrawColouredTraces has run.
    m_traces.resize(m_dspl_channels.size());
    std::vector<zvochart::ColouredTrace> traces;
    for (size_t k = 0; k < m_dspl_channels.size(); ++k) {
        const CDisplayChannel* channel = m_dspl_channels[k];
        if (!channel)
            continue;
        const zvochart::ChartTraceVertices& trace = m_traces[k].Trace(*channel, picker, n, m_width, m_height);
        traces.push_back({&trace, trace.dense ? &m_traces[k].Columns() : nullptr, ToWxColour(channel->GetLineColor())});
    }
    zvochart::DrawColouredTraces(gc, traces, width, m_width, m_height);
}

void CZvoMultiChart::PaintInto(wxDC& dc)
{
    // The picture is tried last, only for a dense, non-empty overlay; if it reports false, the
    // base chart paints instead.
    if (!m_dspl_channels.empty() && zvochart::IsDenseTrace(Window().m_num_data_points, m_width) &&
        zvochart::PaintThroughPicture(*this, m_picture, dc))
        return;
    CZvoBaseChart::PaintInto(dc);
}

void CZvoMultiChart::DrawCursors(wxGraphicsContext* gc)
{
    zvochart::DrawOverlayCursors(*this, gc);
}

void CZvoMultiChart::MouseEvent(wxMouseEvent& event)
{
    zvochart::OverlayMouseEvent(*this, event);
}
