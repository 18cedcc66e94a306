// The trace of a channel strip.
#pragma once

#include "CZvoBaseChart.h"

#include <wx/bitmap.h>

class CTraceRaster;

// Shows one display channel, and optionally a second one on the first one's value scale,
// over a grid: live from the channels' online rings while a recording runs, from their
// display buffers otherwise. The stored picture (grid, traces, marks) is rendered once into
// m_data_bitmap, which every later paint reuses until m_redraw_data is raised again, so
// that a cursor drag repaints only that image and the cursors.
//
// Cursors, point counts and the online window are the display channels' class-wide state:
// every trace of a window shows the same cursors and time window. Dragging a cursor moves
// those shared cursors, dragging elsewhere shifts the trace vertically, and dragging with
// the control key pans the display in time. The owner refreshes the chart when the chart
// events arrive. GUI thread only.
class CzvoChGraph : public CZvoBaseChart
{
public:
    CzvoChGraph(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE, const wxString& name = wxEmptyString,
                int unused = 0);
    ~CzvoChGraph() override;

    // ---- The base chart's slots this chart replaces, in their order.
    // Cursor drags of the shared cursors, the offset drag and the control-key time pan;
    // without a main channel the event is neither handled nor skipped.
    void MouseEvent(wxMouseEvent& event) override;
    // Moves the cursor moved last by the points (the shared cursors; no clamping, no
    // repaint).
    void MoveCursor(int points) override;
    // The shared cursors with their ticks at the trace's level, and the media cursor; none
    // while recording.
    void DrawCursors(wxGraphicsContext* gc) override;
    // The live traces while recording, the stored traces otherwise; nothing without a main
    // channel.
    void DrawDataGraph(wxGraphicsContext* gc) override;
    // The grid: the value axis's ticks (the minor ones only outside a recording) and the
    // quarters of the width, or the default divisions without a value axis; while
    // recording with the online auto offset, first the main channel's range recentred.
    void DrawBackground(wxGraphicsContext* gc) override;
    // While recording: grid, live traces and marks, drawn anew at every paint; otherwise
    // the data image (rendered anew when m_redraw_data is set). Then the cursors.
    void Draw(wxGraphicsContext* gc) override;

    // ---- Slots of its own.
    // The visible online window of the rings, the second channel on the main one's range.
    virtual void DrawOnlineData(wxGraphicsContext* gc);
    // The display buffers, the second channel on the main one's range, and the title when
    // the channel bars are hidden; lowers m_redraw_data.
    virtual void DrawOfflineData(wxGraphicsContext* gc);

    // Renders grid, stored traces and marks into m_data_bitmap.
    void SaveDataBitmap();

    // The rendered stored picture at the chart's size; null until first rendered.
    wxBitmap m_data_bitmap;

private:
    // The main channel's title at the top left.
    void DrawTitle(wxGraphicsContext* gc);
    // Draws an image of the chart's size at the top left.
    void DrawImage(wxGraphicsContext* gc, const wxBitmap& image);
    // Grid, traces (live or stored) and marks into the image, cleared to the background
    // first.
    void RenderImage(wxBitmap& image, const wxColour& background, bool live);
    // The vertical drag without the control key: the range moves by half its span per
    // chart height.
    void DragTraceOffset(int previous_y, int y);

    // The live picture of the latest paint while recording: scratch space, not a cache.
    wxBitmap m_live_bitmap;
    // While an image renders, where the traces' dense pixels go, so that they are written
    // into the image's pixels between the grid and the title and marks.
    CTraceRaster* m_image_raster = nullptr;
    // The stored traces went into the raster and the title waits until they are written.
    bool m_title_deferred = false;
};
