// The chart of a channel strip in the scope window: the current sweep, the other sweeps
// held in grey, the average sweep in red.
#pragma once

#include "CZvoBaseChart.h"

#include <cstdint>
#include <vector>

// Draws the strip's display channel from its display buffer: the current sweep (its
// first points) in the channel's colour, the other displayed sweeps after it in grey over
// it, and the average sweep in red at twice the width last, with the display channels'
// shared cursors. Dense sweeps are read once into their pixel columns and written as the
// columns' runs of rows. Nothing is cached; the second channel is not drawn. GUI thread
// only.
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

private:
    // The display-buffer values of an overlaid sweep that the chart shows.
    struct SweepSpan
    {
        int64_t first;
        int64_t count;
    };
    // Sweep k after the current one (of n points) holds E[k] - E[k - 1] points, right
    // after sweep k - 1; of each, the points a pen of the width reaches in the chart w
    // pixels wide at dx per point.
    static std::vector<SweepSpan> OverlaidSweeps(int64_t n, double dx, double w, int width);
    // The current sweep's n points and the overlaid sweeps as their columns' runs of rows;
    // false, and nothing drawn, where one of them is sparse or reads past the buffer, or the
    // context's pixels cannot be written.
    bool WriteSweepColumns(wxGraphicsContext* gc, int64_t n, const std::vector<SweepSpan>& overlaid, int width) const;
};
