// The trace of a channel strip.
#pragma once

#include "CChartPicture.h"
#include "CLiveTraceColumns.h"
#include "CTraceColumns.h"
#include "CZvoBaseChart.h"

#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/region.h>

#include <cstdint>
#include <vector>

// Shows one display channel, and optionally a second one on the first one's value scale,
// over a grid: live from the channels' online rings while a recording runs, from their
// display buffers otherwise. Grid and traces are kept in a picture of the chart's own
// (CChartPicture) from paint to paint; marks, the title and the cursors are drawn over it
// at each paint, so that a cursor drag or a paint that changes nothing only copies the
// picture. The stored traces are drawn into it anew when m_redraw_data is raised, a new
// size, scale, colour or grid shows; each trace's columns (TraceColumn) are kept too, so
// that a new scale reads no sample. While recording the live columns follow the window
// (CLiveTraceColumns): a pass moves the picture left by the columns that passed and draws
// only the columns that changed.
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
    // quarters of the width, or the default divisions without a value axis.
    void DrawBackground(wxGraphicsContext* gc) override;
    // The kept picture of grid and traces, brought up to date, then marks, the title (the
    // stored picture with the channel bars hidden) and the cursors over it.
    void Draw(wxGraphicsContext* gc) override;
    // The kept picture covers the whole window and can be had.
    bool DrawCoversWindow() override;
#if defined(__WXGTK3__)
    // Shown as a window of its own, so that a repaint by the toolkit draws the chart alone
    // and puts its kept picture on the screen in one copy.
    void GTKHandleRealized() override;
#endif
    // The x of a mark at a display point: while recording, where the live columns put
    // that point's sample.
    double MarkX(int64_t index, int num_points) const override;

    // ---- Slots of its own; gc draws into the kept picture, over its grid.
    // The visible online window of the rings, the second channel on the main one's range:
    // every column drawn anew.
    virtual void DrawOnlineData(wxGraphicsContext* gc);
    // The display buffers, the second channel on the main one's range; lowers
    // m_redraw_data.
    virtual void DrawOfflineData(wxGraphicsContext* gc);

    // The columns of the stored traces read ahead of the paint (nothing while recording or
    // for a sparse trace). Safe on another thread while the GUI thread waits for it and the
    // display channels' stamps are fixed (GetDisplayStamp called on the GUI thread first):
    // it writes nothing but this chart's kept columns.
    void PrepareStoredColumns();
    // The channels whose display values PrepareStoredColumns reads.
    std::vector<const CDisplayChannel*> StoredTraceChannels() const;
    // Ahead of PrepareStoredColumns, on the GUI thread: the grid brought up to date and,
    // where the next paint would draw the stored traces anew, PrepareStoredColumns told to
    // write them into the kept picture too (on its thread), so that the paint finds the
    // picture drawn when nothing it shows changed meanwhile.
    void BeginStoredPicture();

    // The kept picture brought up to date and put, with marks, title and cursors over it,
    // straight onto the chart's window, outside a paint: the way a chart panel shows its
    // strips in one pass, without a paint of its own for each (the toolkit's buffer filled,
    // cleared and copied) and with only the picture's changed columns sent to the display.
    // False, and a repaint asked for instead, where the display takes no drawing outside a
    // paint (a Wayland one), the chart is not on the screen or frozen, or no picture can
    // be made. With cursors_only, when nothing but the cursors changed since the chart was
    // last put on the screen whole, only the columns of their old and new places are drawn.
    bool PaintOnScreen(bool cursors_only = false);

    // Brings the kept picture of grid and traces up to date (while recording with the online
    // auto offset, the main channel's range recentred first); false where none can be
    // made.
    bool UpdatePicture();

    // The kept picture of grid and traces; its size is the chart's once painted.
    CChartPicture m_trace_picture;

protected:
    // True when a live pass moves the picture and draws only the changed columns of the
    // main and second channel's traces; a chart whose live traces are not those channels'
    // draws every live pass anew through DrawOnlineData.
    virtual bool ScrollsLiveTraces() const { return true; }
    // The main channel's title at the top left, over the stored picture.
    virtual void DrawTitle(wxGraphicsContext* gc);

private:
    // What the grid picture shows: it is drawn anew when any of it changes.
    struct GridKey
    {
        int width = 0;
        int height = 0;
        bool recording = false;
        bool offset = false;
        bool channel = false;
        uint32_t grid = 0;
        uint32_t background = 0;
        int minor_time_divisions = 0;
        int divisions = 0;
        int time_divisions = 0;
        std::vector<double> minor;
        std::vector<double> labels;
        bool operator==(const GridKey& other) const;
    };
    // How the traces are drawn over the grid: a change draws every column anew.
    struct TraceKey
    {
        TraceRowMapping main;
        TraceRowMapping second;
        bool has_second = false;
        uint32_t main_colour = 0;
        uint32_t second_colour = 0;
        int pen = 1;
        bool operator==(const TraceKey& other) const;
    };
    // The columns of a stored trace and the values they were read from.
    struct StoredColumns
    {
        std::vector<TraceColumn> columns;
        const CDisplayChannel* channel = nullptr;
        uint64_t stamp = 0;
        int64_t count = -1;
        double width = 0.0;
    };

    GridKey CurrentGridKey() const;
    TraceKey CurrentTraceKey() const;
    // Draws the grid picture anew when its key changed; true when it did.
    bool UpdateGrid();
    // The columns of a channel's display buffer, read anew only for new values or a new
    // width.
    const std::vector<TraceColumn>& StoredColumnsOf(const CDisplayChannel& channel, StoredColumns& kept,
                                                    CTraceExtremesSummary& summary, int n);
    // The live columns of the main and the second channel follow the window; the change
    // both need drawn.
    CLiveTraceColumns::Change FollowLiveWindow();
    // The dense traces' pixel columns from … to − 1 written into the trace picture.
    void WriteTraces(int from, int to);
    // Every column anew: grid, then the traces (dense ones written, sparse ones stroked).
    void RedrawTraces(bool live);
    // The live pass: the picture moved and the changed columns drawn.
    void ScrollTraces(const CLiveTraceColumns::Change& change);
    // The vertical drag without the control key: the range moves by half its span per
    // chart height.
    void DragTraceOffset(int previous_y, int y);
    // The rows of a channel's display values (stored) or ring values (live) on the main
    // channel's range.
    TraceRowMapping RowsOnMainRange(const CDisplayChannel& channel, bool second) const;

    CChartPicture m_grid_picture;
    GridKey m_grid_key;
    bool m_grid_valid = false;
    // The pixel offset for thin lines of the context painted last.
    bool m_offset = true;
    // The pixel columns where the grid picture differs from its plain columns (its
    // vertical lines): a scrolled column that lands on or leaves one is drawn anew.
    std::vector<int> m_grid_columns;
    TraceKey m_trace_key;
    bool m_traces_valid = false;
    bool m_traces_live = false;
    StoredColumns m_stored;
    StoredColumns m_second_stored;
    CLiveTraceColumns m_live;
    CLiveTraceColumns m_second_live;
    // The traces in the picture are dense: drawn from the columns above.
    bool m_dense = false;
    // PrepareStoredColumns is to draw the stored traces into the picture; it did, at the
    // chart's size then.
    bool m_picture_ahead = false;
    bool m_picture_drawn_ahead = false;
    double m_ahead_width = 0.0;
    double m_ahead_height = 0.0;
    // The kept columns are those of the channels' present values at the chart's width.
    bool StoredColumnsCurrent() const;
    // The chart's whole pixels are its client size.
    bool PictureSizeIsWindow() const;
    // Draw with the picture brought up to date (updated: whether it could be).
    void DrawUpdated(wxGraphicsContext* gc, bool updated);
    // The columns the cursors cover as the chart would draw them now.
    std::vector<wxRect> CursorColumns() const;
    // What the window shows, noted at the end of a drawing (picture_as_shown: the picture
    // was on the display as it is before the drawing showed it).
    void NoteShown(bool picture_as_shown);
    // The part of the window a PaintOnScreen draws: all of it, or for a change of the
    // cursors alone the columns of their old and new places; empty when nothing changed.
    wxRegion OnScreenPart(bool cursors_only, bool updated);
    // How the drawing in progress reaches the screen: by the toolkit's paint (or into a
    // bitmap), by PaintOnScreen whole, or by PaintOnScreen over the cursors' columns.
    enum class ScreenDrawing { toolkit, whole, cursors };
    ScreenDrawing m_screen_drawing = ScreenDrawing::toolkit;
    // The cursors' columns as last put on the screen; m_shown_current: the rest of the
    // window shows the chart as it is (nothing but the cursors changed since).
    std::vector<wxRect> m_cursors_shown;
    bool m_shown_current = false;
    // The chart's font for the graphics contexts, made once per font and renderer.
    wxGraphicsFont m_graphics_font;
    wxFont m_graphics_font_of;
    const wxGraphicsRenderer* m_graphics_font_renderer = nullptr;
};
