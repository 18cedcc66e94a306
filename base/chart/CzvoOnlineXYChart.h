// The chart of the online XY panel: one display channel against another.
#pragma once

#include "CChartPicture.h"
#include "CZvoBaseChart.h"
#include "DenseLinePixels.h"

#include <vector>

// Plots the Y channel (m_dspl_channel) against the X channel (m_dspl_channel2), each on
// its display range (the X range across the width, the Y range up the height): live from
// the online rings while a recording runs, over the displayed stretch otherwise. Outside a
// recording it marks the main window's two cursors on the curve and, with m_show_vector,
// draws the vectors from the two channels' zero point to them with their angles. The chart
// takes no mouse input. A 1-pixel curve of more points than the chart has pixel columns is
// written pixel step by pixel step into a picture of the chart's own, painted at once,
// where the toolkit's stroker would join and scan every segment. GUI thread only.
class CzvoOnlineXYChart : public CZvoBaseChart
{
public:
    CzvoOnlineXYChart(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE,
                      const wxString& name = wxEmptyString, int unused = 0);
    ~CzvoOnlineXYChart() override;

    // ---- The base chart's slots this chart replaces, in their order.
    // Only lets the event go on.
    void MouseEvent(wxMouseEvent& event) override;
    // Outside a recording: a black triangle at cursor 1's point, a square at cursor 2's,
    // and with m_show_vector the vectors and the "Cur1 Angle = " texts.
    void DrawCursors(wxGraphicsContext* gc) override;
    // The live curve while recording, the stored one otherwise; nothing without the Y
    // channel.
    void DrawDataGraph(wxGraphicsContext* gc) override;
    // Through the chart's own picture while the curve is written as pixels; otherwise as
    // the base chart.
    void PaintInto(wxDC& dc) override;

    // ---- Slots of its own.
    // The visible online window of both rings, oldest sample first, as one open line.
    virtual void DrawOnlineData(wxGraphicsContext* gc);
    // The displayed points of both channels, as one open line.
    virtual void DrawOfflineData(wxGraphicsContext* gc);

    // The panel's "Show Vector".
    bool m_show_vector = false;

private:
    // Whether a curve of the points is written as pixels rather than stroked.
    bool WritesLinePixels(int64_t points) const;
    // The curve through count points, point k at(k) in pixels, as one open line.
    template <class PointAt> void DrawCurve(wxGraphicsContext* gc, int64_t count, PointAt at);

    CChartPicture m_picture;
    // The curve's pixels, kept with their memory from paint to paint.
    std::vector<zvochart::LinePixel> m_line_pixels;
};
