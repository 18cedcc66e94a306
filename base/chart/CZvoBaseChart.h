// The chart control that every chart of the program is, or derives from.
#pragma once

#include "CDisplaySettings.h"
#include "CTraceExtremesSummary.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/control.h>
#include <wx/geometry.h>
#include <wx/string.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class CAxisPanel;
class CDisplayChannel;
class CDisplayWindow;
class CMultiYAxisPanel;
class wxBitmap;
class wxDC;
class wxGraphicsContext;
class wxGraphicsPath;
class wxMouseEvent;
class wxPaintEvent;
class wxSizeEvent;

// What a chart tells its owner, as command events with the chart's id queued on the chart
// (they arrive after its mouse handler returned and travel up to the owner; they carry no
// values: the owner reads the chart's members).
// A drag moved a cursor or a polygon edge: read GetCursorLocations, m_cursor_fraction,
// m_polygon_points.
wxDECLARE_EVENT(wxEVT_ZVO_CHART_CURSORS_MOVE, wxCommandEvent);
// In cursor mode 3, the pointer moved vertically with the left button held: read
// m_offset_step and m_cursor_location[0].
wxDECLARE_EVENT(wxEVT_ZVO_CHART_OFFSET_CHANGE, wxCommandEvent);
// A left double click: read m_dclick_x and m_dclick_y.
wxDECLARE_EVENT(wxEVT_ZVO_CHART_MOUSE_DBL_CLICK, wxCommandEvent);

// Draws one data source into its whole client area on every paint: a display channel (with
// an optional second one on its scale), a float array of traces, a list of traces or a set
// of XY point series, with a grid, marks and up to 16 cursors on top. It owns no data: the
// owner keeps what the pointers below point at alive while the chart can paint.
//
// Positions are held as fractions of the client size: x from the left, data values and
// cursor label heights from the bottom, horizontal cursors from the top. Owners and
// derived charts read and write the members directly. GUI thread only.
class CZvoBaseChart : public wxControl
{
public:
    static constexpr int MAX_CURSORS = 16;

    // The name and the integer give the derived charts one common signature; the base
    // control uses neither.
    CZvoBaseChart(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE, const wxString& name = wxEmptyString,
                  int unused = 0);
    ~CZvoBaseChart() override;

    // ---- The operations that derived charts replace, in this order.
    // Every mouse event of the chart: grabs and drags cursors and polygon edges, the
    // offset drag of mode 3, double clicks; posts the chart events; then skips the event.
    virtual void MouseEvent(wxMouseEvent& event);
    // Cursor mode and count (0 to 16), and whether a recording runs; mode 5 also places
    // the shared cursors at 30 % and 60 % of the display points. The second argument is
    // the derived charts'. Does not repaint.
    virtual void SetNumCursors(int count, bool, int mode, bool recording);
    // Up to 16 cursors at the given positions (point indices in mode 1, values from -1 to 1
    // in mode 2) with their labels and label heights; returns the cursor count kept.
    virtual int SetMultipleCursors(int mode, std::vector<float> positions, int num_points,
                                   std::vector<wxString>& labels, bool movable, std::vector<float> label_heights,
                                   wxColour colour);
    // The cursor mode, the locations of the cursors in use and the point count; a mode-1
    // chart without points gives the fractions and a count of 1.
    virtual void GetCursorLocations(int& mode, std::vector<float>& locations, int& num_points);
    // Renews the whole drawing.
    virtual void UpdateGraphData();
    // Shows a display channel, with an optional second channel drawn on its scale.
    virtual void SetDsplChannel(CDisplayChannel* channel, CDisplayChannel* second);
    // Moves the grabbed cursor by step points within the display points (keyboard steps).
    virtual void MoveCursor(int step);
    // Cursors of modes 1, 2, 4 and 6 in the cursor colour.
    virtual void DrawCursors(wxGraphicsContext* gc);
    // The first data source that applies: the display channel (with the second one on
    // its scale), the float array, the XY point series, the trace list.
    virtual void DrawDataGraph(wxGraphicsContext* gc);
    // The display's block separators, marks and artifact regions.
    virtual void DrawMarks(wxGraphicsContext* gc);
    // The x in pixels of display point index of num_points, where a mark is drawn.
    virtual double MarkX(int64_t index, int num_points) const;
    // The grid: the axis panels' ticks, or the default divisions without any panel.
    virtual void DrawBackground(wxGraphicsContext* gc);
    // The whole picture: grid, data, marks, cursors, in this order (within GetBitmap's paint
    // in two parts, the grid alone, then the rest over it).
    virtual void Draw(wxGraphicsContext* gc);
    // A graphics context on the DC with the chart's settings, and Draw into it (the DC cleared
    // first where GetBitmap owes its bitmap the background). An override that paints by a
    // path of its own ends in this one, or calls PaintCoveredAll once it painted every pixel.
    virtual void PaintInto(wxDC& dc);
    // Draw will cover every pixel of the window: a paint then clears nothing first.
    virtual bool DrawCoversWindow() { return false; }
    // The paint under way painted every pixel of its DC itself (through a picture of the
    // chart's size): GetBitmap's bitmap is then not cleared as well.
    void PaintCoveredAll() { m_bitmap_clear_owed = false; }
    // The paint under way draws over the background GetBitmap's first part painted: the
    // picture is not filled with the background colour again.
    bool PaintsOverBackground() const { return m_paint_part == PaintPart::kOver; }

    // The toolkit's default font and colours, asked of it once: the toolkit makes a widget
    // to answer, and every paint asks (the font of the paint's context, the title's and the
    // marks' text).
    wxVisualAttributes GetDefaultAttributes() const override;
    // Raises the redraw flags without asking for a repaint, for an owner that puts the
    // chart on the screen itself.
    void InvalidateDrawing() { SetRedrawFlags(true); }

    // ---- Loading data. Each forgets the sources its comment names.
    // A display channel with the owner's marker list (forgets the float array).
    void SetDsplChannelAndMarker(CDisplayChannel* channel, std::vector<int>* markers);
    // num_traces consecutive traces of num_points values, each a fraction of the height;
    // forgets the display channel, the point series and the trace list.
    void UpdateData(float* data, int num_points, int num_traces, float* markers);
    // A list of traces with one colour each (missing colours are the second line colour);
    // forgets the display channel, the float array and the point series.
    void UpdateData(std::vector<std::deque<float>*> traces, std::vector<wxColour> colours);
    // Takes the display channel's colour again.
    void UpdateCh();
    void SetLineColor(wxColour first, wxColour further);
    // Whether the main window shows its channel bars (class-wide); without them the chart
    // writes the channel title itself.
    void SetChBarVisibility(bool show);

    // What Draw paints, in a new 24-bit bitmap of the chart's size (that of the call before
    // where it is the same size and no longer held elsewhere).
    wxBitmap GetBitmap();
    // Work for the data of GetBitmap's paint that needs none of its pixels (the XY chart's
    // lay-in of its series), done before the paint; under (the bitmap made, and the paint up
    // to the data: the background and the grid) is called once on this thread while it runs,
    // and the rest of the picture is painted over it afterwards. True where under was called;
    // false, with nothing done, where no such work is due (the default): the paint is then
    // made whole.
    virtual bool PrepareData(const std::function<void()>& under);

    // ---- Cursors set by the owner.
    // The first two cursors moved in the owner's own controls: values from -1 to 1 in
    // mode 2, point indices in mode 1 (nothing changes in other modes). Repaints.
    void SetCursors(float first, float second);
    // The polygon outline (mode 4), each point as x fraction and y fraction from the
    // bottom. Does not repaint.
    void SetPolygonCursor(std::vector<wxPoint2DDouble>& points, wxColour colour);
    // The shared cursor positions of the display channels, the smaller first (-1 for a
    // cursor not shown); both unchanged without a valid display channel.
    void GetCursorPosition(long& first, long& second);

    // ---- Colours and point symbols of the derived charts.
    // Red, green and blue fractions of a hue in degrees and a saturation and value from 0
    // to 1.
    static void HSVtoRGB(float* r, float* g, float* b, float h, float s, float v);
    // Closed shapes around (x, y), their widths following the aspect ratio.
    void DrawTriangle(wxGraphicsPath& path, float x, float y, float size);
    void DrawSquare(wxGraphicsPath& path, float x, float y, float size);
    // Adds nothing.
    void DrawCircle(wxGraphicsPath& path, float x, float y, float size, int kind);

    // ---- Members, in the order owners know them.
    float m_cursor_location[MAX_CURSORS] = {};
    int m_num_cursors = 2;
    int m_cursor_mode = 1;
    std::vector<wxPoint2DDouble> m_polygon_points;
    bool m_movable_cursors = true;
    float m_cursor_fraction[MAX_CURSORS] = {-0.5f, 0.5f};
    float m_cursor_label_y[MAX_CURSORS] = {};
    std::vector<wxString> m_cursor_labels;
    // Height over width; 1 until the first size change.
    float m_aspect_ratio = 1.0f;
    double m_width = 100.0;
    double m_height = 100.0;
    int m_graph_style = 0;
    float m_offset_step = 0.0f;
    wxColour m_line_colour{200, 100, 100};
    wxColour m_second_line_colour{100, 100, 100};
    wxColour m_cursor_colour{0, 0, 255};
    float* m_data = nullptr;
    int64_t m_num_points = 0;
    int m_num_traces = 1;
    std::vector<std::vector<wxPoint2DDouble>*> m_xy_series;
    std::vector<std::deque<float>*> m_trace_list;
    std::vector<wxColour> m_series_colours;
    std::vector<int> m_series_styles;
    float* m_marker_data = nullptr;
    std::vector<int>* m_marker_indices = nullptr;
    int m_active_cursor = -1;
    int m_offset_drag_y = -1;
    int m_drag_x = -1;
    float m_dclick_y = 0.0f;
    float m_dclick_x = 0.0f;
    CAxisPanel* m_x_axis_panel = nullptr;
    CAxisPanel* m_y_axis_panel = nullptr;
    CMultiYAxisPanel* m_multi_y_axis_panel = nullptr;
    CDisplayChannel* m_dspl_channel = nullptr;
    CDisplayChannel* m_dspl_channel2 = nullptr;
    // The display window the chart shows: its channel's; without one, the installed
    // document's, or else an empty window of the chart's own.
    CDisplayWindow& Window() const;
    // A channel the chart shows, or null.
    virtual const CDisplayChannel* ShownChannel() const { return m_dspl_channel ? m_dspl_channel : m_dspl_channel2; }
    // The extremes of the main and the second trace's values (stored or live), kept from
    // paint to paint so that a dense trace does not read every value each time.
    CTraceExtremesSummary m_trace_summary;
    CTraceExtremesSummary m_second_trace_summary;
    // Raised whenever the data, the channel, the size or the colours change; charts that
    // cache their drawing lower them once they redrew. Raised until the first size change,
    // so that such a chart draws its first picture.
    unsigned char m_redraw_data : 1;
    unsigned char m_redraw_background : 1;

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    // Replaces the window's chart copy of the display settings by the document's, or by
    // default settings while no document is installed.
    void TakeDocumentDisplaySettings();
    // The shared point count and cursor indices of the display channels; the fractions
    // divide in double or in single precision.
    void TakeSharedCursors(bool double_precision);
    void SetRedrawFlags(bool background);

    mutable std::unique_ptr<CDisplayWindow> m_own_window;
    // The bitmap GetBitmap drew into last.
    wxBitmap m_kept_bitmap;
    // GetBitmap's bitmap is still to be cleared with the background: the paint through the
    // chart's own context clears it first, a paint through a picture (which fills every
    // pixel itself) leaves it.
    bool m_bitmap_clear_owed = false;
    // The part of the picture the paint under way draws: all of it, or GetBitmap's two parts
    // around PrepareData's work, the grid under the data then the rest.
    enum class PaintPart
    {
        kWhole,
        kUnder,
        kOver
    };
    PaintPart m_paint_part = PaintPart::kWhole;
    mutable wxVisualAttributes m_default_attributes;
    mutable bool m_default_attributes_known = false;

    wxDECLARE_EVENT_TABLE();
};
