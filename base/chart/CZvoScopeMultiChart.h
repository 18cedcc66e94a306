// The chart of a channel strip in the scope window: the current sweep, the other sweeps
// held in grey, the average sweep in red.
#pragma once

#include "CZvoBaseChart.h"

// Draws the strip's display channel from its display buffer: the current sweep (its
// first points) in the channel's colour, the other displayed sweeps after it in grey over
// it, and the average sweep in red at twice the width last, with the display channels'
// shared cursors. Nothing is cached; the second channel is not drawn. GUI thread only.
class CZvoScopeMultiChart : public CZvoBaseChart
{
public:
    CZvoScopeMultiChart(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE,
                        const wxString& name = wxEmptyString, int unused = 0);
    ~CZvoScopeMultiChart() override;

    // ---- The base chart's slots this chart replaces, in their order.
    void MouseEvent(wxMouseEvent& event) override;
    void DrawCursors(wxGraphicsContext* gc) override;
    void DrawDataGraph(wxGraphicsContext* gc) override;

    // Whether every scope chart draws the average sweep (the scope window's "Show
    // Average" and "Hide Average").
    static bool m_show_average_sweep;
};
