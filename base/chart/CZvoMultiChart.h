// The overlay of the analysis window: every channel of a view in one plot area.
#pragma once

#include "CChartPicture.h"
#include "CKeptChannelTrace.h"
#include "CZvoBaseChart.h"

#include <vector>

class CMainWinChView;

// Draws the display buffers of all channels of a view over one another, each in its own
// colour and on its own range, later channels over earlier ones, with the display
// channels' shared cursors. The last channel of the view is the main channel, whose
// value the cursor ticks show. Each channel's trace is kept from paint to paint (so a
// repaint of unchanged values on an unchanged range reads none of them), and a dense
// overlay is drawn into a picture of the chart's own, painted at once. GUI thread only.
class CZvoMultiChart : public CZvoBaseChart
{
public:
    CZvoMultiChart(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE, const wxString& name = wxEmptyString,
                   int unused = 0);
    ~CZvoMultiChart() override;

    // ---- The base chart's slots this chart replaces, in their order.
    void MouseEvent(wxMouseEvent& event) override;
    void DrawCursors(wxGraphicsContext* gc) override;
    void DrawDataGraph(wxGraphicsContext* gc) override;
    // Through the chart's own picture while the traces are dense; otherwise as the base
    // chart.
    void PaintInto(wxDC& dc) override;

    // The view's chart entries (their first channel, null entries kept), in order; the
    // last channel becomes the main one and is returned (null for none). A null view
    // shows nothing. Neither repaints nor takes colours, points or cursors.
    CDisplayChannel* SetDsplChannels(CMainWinChView* view);

    // One display channel per chart entry of the view, in the view's order; not owned.
    std::vector<CDisplayChannel*> m_dspl_channels;

protected:
    // The first channel of the chart, or null.
    const CDisplayChannel* ShownChannel() const override;

private:
    // Each chart entry's trace, in the entries' order.
    std::vector<CKeptChannelTrace> m_traces;
    CChartPicture m_picture;
};
