/*
 * Draws one channel's chart, with a second trace where there is one, from two kept pictures: the
 * grid, and a copy of the grid with the traces written over it. UpdatePicture brings both up to
 * date by the cheapest way that fits: taking a picture drawn ahead, scrolling the live one,
 * redrawing it, or leaving it alone. DrawUpdated lays the result on a context and draws title,
 * marks and cursors over it, for the toolkit's paint and for PaintOnScreen alike. Stored traces
 * can be made beforehand by BeginStoredPicture and then PrepareStoredColumns; the next
 * UpdatePicture takes them only if what they depend on still holds. NoteShown records what the
 * window shows, so that a moved cursor can be redrawn by its own columns alone.
 */
#include "CzvoChGraph.h"

#include "CAxisPanel.h"
#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "CDenseTraceRenderer.h"
#include "CTraceVertexPicker.h"
#include "ZvoChartDrawing.h"
#include "ZvoChartGeometry.h"
#include "ZvoChartMouse.h"
#include "ZvoOwnWindow.h"
#include "ZvoColourConversion.h"

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/region.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

using zvochart::AddHorizontalLine;
using zvochart::AddVerticalLine;
using zvochart::ChartPen;
using zvochart::ChartTraceVertices;
using zvochart::ChartY;
using zvochart::OnlineWindow;
using zvochart::StrokeWith;

namespace {

// The grid colour lightened towards white for the minor lines: each of red, green and blue
// becomes 255 + 0.4 × (c − 255), truncated.
wxColour MinorGridColour(const wxColour& grid)
{
    // A component of 0 becomes 153, 128 becomes 204 and 255 stays 255, so the result fits an
    // unsigned char.
    const auto lighter = [](unsigned char c) { return static_cast<unsigned char>(255.0 + 0.4 * (c - 255.0)); };
    return wxColour(lighter(grid.Red()), lighter(grid.Green()), lighter(grid.Blue()), grid.Alpha());
}

// A live window of fewer samples than pixel columns: every sample at its x, y from the
// fraction its ring position's value gives.
template <class Fraction>
ChartTraceVertices SparseOnlineTrace(const OnlineWindow& window, int64_t first, double w, double h, Fraction fraction)
{
    ChartTraceVertices trace;
    trace.points.reserve(static_cast<size_t>(std::max<int64_t>(window.points - first, 0)));
    // k counts within the window and sets x, while Position(k) says where in the ring the value
    // lies. With first at or past window.points the trace stays empty.
    for (int64_t k = std::max<int64_t>(first, 0); k < window.points; ++k)
        trace.points.emplace_back(zvochart::PointX(k, window.points, w),
                                  ChartY(h, fraction(static_cast<int>(window.Position(k)))));
    return trace;
}

// A range a second channel can be drawn on: one with an extent.
bool DrawableRange(double ymax, double ymin)
{
    // NaN compares unequal to everything, so the first test alone would let it through. An
    // inverted range, with ymax below ymin, passes.
    return ymax != ymin && std::isfinite(ymax - ymin);
}

// The columns of a picture that differ from its most common column: a grid's vertical
// lines.
std::vector<int> UncommonColumns(const CChartPicture& picture)
{
    const TracePixels pixels = picture.Pixels();
    std::vector<uint64_t> hashes(static_cast<size_t>(pixels.width), 1469598103934665603ull);
    // Rows are the outer loop so that the picture is read in memory order. Each column's hash
    // still takes its pixels from top to bottom.
    for (int y = 0; y < pixels.height; ++y) {
        const uint32_t* row = pixels.Row(y);
        for (int x = 0; x < pixels.width; ++x)
            hashes[static_cast<size_t>(x)] = (hashes[static_cast<size_t>(x)] ^ row[x]) * 1099511628211ull;
    }
    std::unordered_map<uint64_t, int> counts;
    for (const uint64_t hash : hashes)
        ++counts[hash];
    uint64_t common = 0;
    int most = 0;
    // The hash with the most columns stands for the plain background between vertical lines.
    // Horizontal lines cross all columns alike and so don't set a column apart.
    for (const auto& [hash, count] : counts) {
        if (count > most) {
            most = count;
            common = hash;
        }
    }
    std::vector<int> uncommon;
    for (int x = 0; x < pixels.width; ++x)
        if (hashes[static_cast<size_t>(x)] != common)
            uncommon.push_back(x);
    return uncommon;
}

// The column ranges [first, second) merged where they overlap or touch, clipped to
// 0 … width.
std::vector<std::pair<int, int>> MergedRanges(std::vector<std::pair<int, int>> ranges, int width)
{
    // Clamping comes first: a range wholly outside the picture becomes empty and is dropped in the
    // loop below.
    for (auto& range : ranges) {
        range.first = std::clamp(range.first, 0, width);
        range.second = std::clamp(range.second, 0, width);
    }
    // Once sorted by start, a range can only meet the last merged one, so a single pass is enough.
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& range : ranges) {
        if (range.first >= range.second)
            continue;
        // With width 100, {0,3}, {2,5}, {5,6} and {98,120} become {0,6} and {98,100}: the second
        // overlaps the first, the third touches it, and the last is clipped.
        if (!merged.empty() && range.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, range.second);
        else
            merged.push_back(range);
    }
    return merged;
}

// The square at each corner of a bordered chart that a paint outside the toolkit's leaves to
// it: more than the rounding of a themed frame reaches into the chart.
constexpr int CORNER_PIXELS = 8;

// Whether a window can be drawn on outside its paints: on an X display, not on Wayland.
bool DrawsOutsidePaints()
{
#if defined(__WXGTK__)
    return wxGetDisplayInfo().type == wxDisplayX11;
#else
    // On other platforms PaintOnScreen therefore queues an ordinary repaint.
    return false;
#endif
}

} // namespace

// Whatever DrawBackground comes to depend on must also join this key and CurrentGridKey, or a
// change of it leaves the old grid standing.
bool CzvoChGraph::GridKey::operator==(const GridKey& other) const
{
    return width == other.width && height == other.height && recording == other.recording && offset == other.offset &&
           channel == other.channel && grid == other.grid && background == other.background &&
           minor_time_divisions == other.minor_time_divisions && divisions == other.divisions &&
           time_divisions == other.time_divisions && minor == other.minor && labels == other.labels;
}

// The key says how the traces look, not which values they show. New stored values are announced by
// m_redraw_data, and live ones are followed by FollowLiveWindow.
bool CzvoChGraph::TraceKey::operator==(const TraceKey& other) const
{
    return main.scale == other.main.scale && main.offset == other.main.offset && second.scale == other.second.scale &&
           second.offset == other.second.offset && has_second == other.has_second && main_colour == other.main_colour &&
           second_colour == other.second_colour && pen == other.pen;
}

CzvoChGraph::CzvoChGraph(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                         const wxString& name, int unused)
    : CZvoBaseChart(parent, id, pos, size, style, name, unused)
{
#if defined(__WXGTK3__)
    // Made in a parent already shown, it was realized before it was a chart.
    if (GTKGetDrawingWindow())
        zvochart::ShowAsWindowOfItsOwn(this);
#endif
}

CzvoChGraph::~CzvoChGraph() = default;

#if defined(__WXGTK3__)
void CzvoChGraph::GTKHandleRealized()
{
    // A realization during the base constructor does not reach this override, since virtual calls
    // there stop at the class being constructed. The constructor above covers that case.
    CZvoBaseChart::GTKHandleRealized();
    zvochart::ShowAsWindowOfItsOwn(this);
}
#endif

// ---- Painting.

void CzvoChGraph::Draw(wxGraphicsContext* gc)
{
    DrawUpdated(gc, UpdatePicture());
}

// When updated is false there is no picture to lay, and only the marks and cursors, and the title
// where it applies, are drawn.
void CzvoChGraph::DrawUpdated(wxGraphicsContext* gc, bool updated)
{
    const wxFont font = GetFont();
    // A graphics font belongs to the renderer that made it, so the kept one is replaced when the
    // renderer changes as well as when the window's font does.
    if (m_graphics_font.IsNull() || m_graphics_font_renderer != gc->GetRenderer() || !(font == m_graphics_font_of)) {
        m_graphics_font = gc->CreateFont(font, *wxBLACK);
        m_graphics_font_of = font;
        m_graphics_font_renderer = gc->GetRenderer();
    }
    gc->SetFont(m_graphics_font);
    // Remembered for the next update: the pictures are brought up to date before this context is
    // known. If the setting differs from last time, the grid key differs at the next UpdatePicture
    // and the grid is redrawn.
    m_offset = gc->OffsetEnabled();
    // Taken before PaintOnto, so that NoteShown is told the state from before this painting.
    const bool as_shown = updated && m_trace_picture.ShownAsIs();
    // Where the picture cannot be painted straight onto this kind of context, it goes the slower
    // way through an image and a bitmap.
    if (updated && !m_trace_picture.PaintOnto(gc))
        gc->DrawBitmap(wxBitmap(m_trace_picture.ToImage()), 0, 0, m_trace_picture.Width(), m_trace_picture.Height());
    if (!Window().m_is_recording && m_dspl_channel && !Window().m_show_channel_bar && Window().m_num_data_points > 0)
        DrawTitle(gc);
    DrawMarks(gc);
    DrawCursors(gc);
    NoteShown(as_shown);
}

// Full-height rectangles around the cursors that DrawCursors would draw now. They must cover its
// strokes completely, or a moved cursor leaves pixels behind. The order is fixed, so two results
// can be compared to tell whether a cursor moved.
std::vector<wxRect> CzvoChGraph::CursorColumns() const
{
    std::vector<wxRect> columns;
    if (Window().m_is_recording || !m_dspl_channel)
        return columns;
    const int h = static_cast<int>(std::ceil(m_height));
    const auto add = [&](double x, double reach) {
        // With x 100.4 and reach 3 this gives from 97 and a width of 104 - 97 + 1 = 8, that is
        // columns 97 to 104.
        const int from = static_cast<int>(std::floor(x - reach));
        columns.emplace_back(from, 0, static_cast<int>(std::ceil(x + reach)) - from + 1, h);
    };
    const int cursors = std::min(Window().m_num_cursors, 2);
    const float points = static_cast<float>(Window().m_num_data_points);
    const long indices[2] = {Window().m_cursor1_point_index, Window().m_cursor2_point_index};
    // The tick either side, the pen's width and its pixel offset.
    const double reach = zvochart::SHARED_CURSOR_TICK + Window().m_display_settings.m_cursor_width + 2.0;
    for (int i = 0; i < cursors; ++i)
        add(zvochart::PointFraction(static_cast<float>(indices[i]), points) * m_width, reach);
    // DrawCursors returns before the media cursor when there is no shared cursor, so none is
    // listed here in that case either.
    if (cursors > 0 && Window().m_show_media_cursor)
        add(Window().m_media_cursor_location * m_width, 3.0);
    return columns;
}

// Runs at the end of each DrawUpdated and decides whether the next cursor move may redraw the
// cursors' columns alone.
void CzvoChGraph::NoteShown(bool picture_as_shown)
{
    // The announcement made by OnScreenPart holds for one drawing. It is reset at once, so that
    // the next paint counts as the toolkit's unless announced again.
    const ScreenDrawing drawing = m_screen_drawing;
    m_screen_drawing = ScreenDrawing::toolkit;
    const std::vector<wxRect> cursors = CursorColumns();
    // A drawing of the toolkit's keeps what the window shows known only where it drew
    // the same.
    if (drawing == ScreenDrawing::toolkit) {
        // A toolkit paint may reach only part of the window, so it can take the knowledge away but
        // never establish it.
        if (!picture_as_shown || cursors != m_cursors_shown)
            m_shown_current = false;
        return;
    }
    // Drawing the whole window makes its content known. Drawing only the cursors' columns keeps it
    // known only if the rest already showed this picture.
    m_shown_current = drawing == ScreenDrawing::whole || picture_as_shown;
    m_cursors_shown = cursors;
}

// Chooses what PaintOnScreen draws and leaves the choice in m_screen_drawing for NoteShown. A
// caller that then draws nothing must set it back to toolkit itself.
wxRegion CzvoChGraph::OnScreenPart(bool cursors_only, bool updated)
{
    const wxSize size = GetClientSize();
    if (!cursors_only || !updated || !m_shown_current || !m_trace_picture.ShownAsIs()) {
        m_screen_drawing = ScreenDrawing::whole;
        return wxRegion(0, 0, size.x, size.y);
    }
    m_screen_drawing = ScreenDrawing::cursors;
    wxRegion part;
    // The columns of the cursors last shown are included so that the picture is laid over them and
    // wipes them. The present ones follow, where the cursors are drawn anew.
    for (const wxRect& column : m_cursors_shown)
        part.Union(column);
    for (const wxRect& column : CursorColumns())
        part.Union(column);
    // A cursor near an edge has a column reaching outside the window, for example one starting at
    // a negative x.
    part.Intersect(0, 0, size.x, size.y);
    return part;
}

bool CzvoChGraph::PictureSizeIsWindow() const
{
    const wxSize size = GetClientSize();
    // A width of 640.5 truncates to 640 and would match a window of 640 pixels, so the comparison
    // with floor is needed to reject fractional sizes.
    return size.x == static_cast<int>(m_width) && size.y == static_cast<int>(m_height) &&
           m_width == std::floor(m_width) && m_height == std::floor(m_height);
}

bool CzvoChGraph::DrawCoversWindow()
{
    const int w = static_cast<int>(m_width);
    const int h = static_cast<int>(m_height);
    // Both pictures are asked for because UpdatePicture gives up without either, and then nothing
    // would cover the window.
    return PictureSizeIsWindow() && m_grid_picture.Ensure(w, h) && m_trace_picture.Ensure(w, h);
}

// Returns true when the window is up to date on return, false when the work was left to a queued
// repaint.
bool CzvoChGraph::PaintOnScreen(bool cursors_only)
{
    const wxSize size = GetClientSize();
    // The picture covers the whole window, so that nothing is cleared first (the window
    // would show the clear for a moment: it has no buffer outside a paint).
    if (!PictureSizeIsWindow() || !IsShownOnScreen() || IsFrozen() || !DrawsOutsidePaints()) {
        Refresh(false);
        return false;
    }
    const bool updated = UpdatePicture();
    wxRegion part = OnScreenPart(cursors_only, updated);
    // No cursor was shown and none is to be shown. DrawUpdated, and with it NoteShown, does not
    // run on this path, so the mark is put back here.
    if (part.IsEmpty()) {
        m_screen_drawing = ScreenDrawing::toolkit;
        return true;
    }
    wxClientDC dc(this);
    const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
    if (!gc) {
        m_screen_drawing = ScreenDrawing::toolkit;
        // The picture may have been updated without reaching the window, so the next cursor move
        // must not rely on what is shown.
        m_shown_current = false;
        Refresh(false);
        return false;
    }
    gc->SetAntialiasMode(wxANTIALIAS_NONE);
    gc->SetInterpolationQuality(wxINTERPOLATION_FAST);
    // A themed border's rounded corners reach over the chart's own corner pixels, and the
    // toolkit draws them after the chart's paint: the corners the drawing reaches are left
    // to a paint of the toolkit, of a few pixels each.
    std::vector<wxRect> corners;
    if (GetBorder() != wxBORDER_NONE) {
        // The corner is held to half the window's size so that the four squares don't overlap in a
        // very small chart.
        const int c = std::min({CORNER_PIXELS, size.x / 2, size.y / 2});
        for (const wxRect& corner : {wxRect(0, 0, c, c), wxRect(size.x - c, 0, c, c), wxRect(0, size.y - c, c, c),
                                     wxRect(size.x - c, size.y - c, c, c)})
            if (part.Contains(corner) != wxOutRegion) {
                corners.push_back(corner);
                part.Subtract(corner);
            }
    }
    // Clipping follows the removal of the corners, so the drawing below leaves them untouched.
    gc->Clip(part);
    DrawUpdated(gc.get(), updated);
    // The paint this queues finds the same cursors, so it leaves m_shown_current set as long as
    // the picture is shown as it is.
    for (const wxRect& corner : corners)
        RefreshRect(corner, false);
    return true;
}

// Returns false where one of the pictures cannot be had; the kept state is then left as it was.
bool CzvoChGraph::UpdatePicture()
{
    const int w = static_cast<int>(m_width);
    const int h = static_cast<int>(m_height);
    if (!m_grid_picture.Ensure(w, h) || !m_trace_picture.Ensure(w, h))
        return false;
    // The online auto offset recentres the main channel's range at every live paint.
    if (Window().m_is_recording && m_dspl_channel && Window().m_auto_offset) {
        // This comes before the keys are taken: the trace key must see the recentred range, and
        // the grid key reads the axis panel after it was given that range.
        m_dspl_channel->CalculateOnlineAutoOffset();
        if (m_y_axis_panel)
            m_y_axis_panel->UpdateYmaxMin(m_dspl_channel->GetYMax(), m_dspl_channel->GetYMin());
    }
    const bool grid_changed = UpdateGrid();
    const TraceKey key = CurrentTraceKey();
    // The stored traces drawn ahead of this paint (PrepareStoredColumns), for what it shows.
    const bool drawn_ahead = m_picture_drawn_ahead && !Window().m_is_recording && !grid_changed && key == m_trace_key &&
                             m_ahead_width == m_width && m_ahead_height == m_height && StoredColumnsCurrent();
    // A picture drawn ahead serves one paint at most, whether it is taken or not.
    m_picture_drawn_ahead = false;
    if (drawn_ahead) {
        // Leaves the state a full redraw of dense stored traces would have left, since
        // RedrawTraces does not run on this path.
        m_redraw_background = 0;
        m_redraw_data = 0;
        m_traces_valid = true;
        m_traces_live = false;
        m_dense = true;
        m_num_points = Window().m_num_data_points;
        return true;
    }
    // Reasons to draw the traces from scratch, whatever the data did: a new grid beneath them,
    // another look, a request, or a change between live and stored.
    const bool restyled = grid_changed || !m_traces_valid || !(key == m_trace_key) || m_redraw_background ||
                          m_traces_live != static_cast<bool>(Window().m_is_recording);
    m_redraw_background = 0;
    m_trace_key = key;
    m_traces_valid = true;
    m_traces_live = Window().m_is_recording;
    if (Window().m_is_recording && !ScrollsLiveTraces()) {
        // With m_dense off, DrawOnlineData strokes a line through the samples instead of writing
        // columns.
        m_dense = false;
        RedrawTraces(true);
    } else if (Window().m_is_recording) {
        // Called even when everything will be redrawn: it sets m_dense and brings the live columns
        // up to date, and RedrawTraces writes from those.
        const CLiveTraceColumns::Change change = FollowLiveWindow();
        if (restyled || change.whole || !m_dense)
            RedrawTraces(true);
        else
            ScrollTraces(change);
    } else if (restyled || m_redraw_data) {
        RedrawTraces(false);
    }
    return true;
}

CzvoChGraph::GridKey CzvoChGraph::CurrentGridKey() const
{
    GridKey key;
    // The size is read from the picture, so Ensure must have succeeded before the key is built.
    key.width = m_grid_picture.Width();
    key.height = m_grid_picture.Height();
    key.recording = Window().m_is_recording;
    key.offset = m_offset;
    key.channel = m_dspl_channel != nullptr;
    key.grid = zvochart::ChartRgb(ToWxColour(Window().m_display_settings.m_grid_color));
    // The stored picture lies on white, the live one on the chart's background.
    key.background = Window().m_is_recording ? zvochart::ChartRgb(GetBackgroundColour()) : 0xffffffu;
    key.minor_time_divisions = Window().m_display_settings.m_num_minor_time_divisions;
    key.divisions = Window().m_display_settings.m_num_divisions;
    key.time_divisions = Window().m_display_settings.m_num_time_divisions;
    if (m_y_axis_panel) {
        key.minor = m_y_axis_panel->m_minor_ticks;
        key.labels = m_y_axis_panel->m_label_positions;
    }
    return key;
}

// Returns true when the grid was drawn anew. The trace picture holds a copy of the old grid then,
// so the caller must redraw that too.
bool CzvoChGraph::UpdateGrid()
{
    GridKey key = CurrentGridKey();
    if (m_grid_valid && key == m_grid_key)
        return false;
    m_grid_picture.Fill(key.background);
    m_grid_picture.Draw([this](wxGraphicsContext* gc) { DrawBackground(gc); }, m_offset);
    // ScrollTraces needs the vertical lines' columns, so they are found again with each new grid.
    m_grid_columns = UncommonColumns(m_grid_picture);
    m_grid_key = std::move(key);
    m_grid_valid = true;
    return true;
}

TraceRowMapping CzvoChGraph::RowsOnMainRange(const CDisplayChannel& channel, bool second) const
{
    const double ymin = m_dspl_channel->GetYMin();
    // The second trace is laid on the main channel's range, so both share one scale. The main
    // trace uses its own stored span, passed on as 0 when it has no units settings.
    const double span = second ? m_dspl_channel->GetYMax() - ymin : channel.m_y_span;
    return zvochart::RowsOfRange(ymin, second || channel.m_units_settings ? span : 0.0, m_height);
}

CzvoChGraph::TraceKey CzvoChGraph::CurrentTraceKey() const
{
    TraceKey key;
    if (!m_dspl_channel)
        return key;
    key.main = RowsOnMainRange(*m_dspl_channel, false);
    key.main_colour = zvochart::ChartRgb(m_line_colour);
    // A range without extent would make the second trace's fraction a division by zero, so the
    // trace is left out.
    key.has_second = m_dspl_channel2 && DrawableRange(m_dspl_channel->GetYMax(), m_dspl_channel->GetYMin());
    if (key.has_second) {
        key.second = RowsOnMainRange(*m_dspl_channel2, true);
        key.second_colour = zvochart::ChartRgb(ToWxColour(m_dspl_channel2->GetLineColor()));
    }
    // The width is held to at least 1. Live and stored traces take it from different settings, so
    // changing between them can change the key.
    key.pen = std::max(1, Window().m_is_recording ? Window().m_display_settings.m_graph_line_width
                                                  : zvochart::LiveDisplaySettings(Window()).m_graph_line_width);
    return key;
}

void CzvoChGraph::RedrawTraces(bool live)
{
    // Copying the whole grid wipes the traces drawn before.
    m_trace_picture.CopyColumns(m_grid_picture, 0, m_trace_picture.Width());
    m_trace_picture.Draw(
        [this, live](wxGraphicsContext* gc) {
            gc->SetFont(GetFont(), *wxBLACK);
            if (live)
                DrawOnlineData(gc);
            else
                DrawOfflineData(gc);
        },
        m_offset);
}

// Writes the traces into columns from to to - 1. Those columns must hold the bare grid beforehand,
// and m_trace_key must be current, as the rows, colours and pen come from it.
void CzvoChGraph::WriteTraces(int from, int to)
{
    const std::vector<TraceColumn>& main = Window().m_is_recording ? m_live.Columns() : m_stored.columns;
    const std::vector<TraceColumn>& second =
        Window().m_is_recording ? m_second_live.Columns() : m_second_stored.columns;
    CDenseTraceRenderer renderer;
    renderer.Begin(m_trace_picture.Pixels(), from, to);
    renderer.Add(main, m_trace_key.main, m_trace_key.main_colour, m_trace_key.pen);
    if (m_trace_key.has_second)
        renderer.Add(second, m_trace_key.second, m_trace_key.second_colour, m_trace_key.pen);
    renderer.Finish();
    // The pixels were written directly and not through a context, so the picture has to be told
    // which columns changed.
    m_trace_picture.Changed(from, to);
}

void CzvoChGraph::ScrollTraces(const CLiveTraceColumns::Change& change)
{
    const int w = m_trace_picture.Width();
    const int shift = change.shift;
    m_trace_picture.ShiftLeft(shift);
    // A column's rows depend on its neighbours' ends as far as the pen reaches: the
    // columns beside those that changed or lost a neighbour are drawn too.
    const int margin = m_trace_key.pen / 2 + 1;
    // With pen 3 the margin is 2. In a picture 800 wide with change.first 798 this gives {0,3} and
    // {796,800}: the left end, where columns lost their neighbours, and the new columns on the
    // right.
    std::vector<std::pair<int, int>> ranges = {{0, margin + 1}, {change.first - margin, w}};
    if (shift > 0) {
        // A moved column that came from or landed on a vertical grid line shows the other
        // column's grid.
        for (const int q : m_grid_columns) {
            // With a line at column 200 and a shift of 2, the moved line now stands at 198 and
            // must go, while column 200 has lost its line and must get it back.
            ranges.emplace_back(q - shift, q - shift + 1);
            ranges.emplace_back(q, q + 1);
        }
    }
    // Merging spares resetting and writing a column twice, and clips ranges that begin below 0 or
    // end past the width.
    for (const auto& [from, to] : MergedRanges(std::move(ranges), w)) {
        m_trace_picture.CopyColumns(m_grid_picture, from, to);
        WriteTraces(from, to);
    }
}

// ---- The grid.

void CzvoChGraph::DrawBackground(wxGraphicsContext* gc)
{
    if (!m_dspl_channel)
        return;
    const double w = m_width;
    const double h = m_height;
    const wxColour grid = ToWxColour(Window().m_display_settings.m_grid_color);
    const wxPen major = ChartPen(grid, 1);
    if (!m_y_axis_panel) {
        zvochart::StrokeDefaultGrid(gc, Window().m_display_settings, w, h, major);
        return;
    }
    // The live grid has no minor lines. In the stored one they are stroked first, so that the
    // major lines lie over them.
    if (!Window().m_is_recording) {
        wxGraphicsPath minor = gc->CreatePath();
        // Ticks are fractions of the height from the bottom: 0.25 in a chart 400 high lies at y
        // 300.
        for (const double f : m_y_axis_panel->m_minor_ticks)
            AddHorizontalLine(minor, h - f * h, w);
        const double quarter = w / 4;
        const int m = zvochart::DivisionsToDraw(Window().m_display_settings.m_num_minor_time_divisions, quarter);
        for (int k = 0; k < 4 && m > 0; ++k) {
            // With w 800 and m 5 the first quarter gets lines at 0, 40, 80, 120 and 160. Those at
            // 200, 400 and 600 are covered by the major lines below.
            for (int j = 0; j < m; ++j)
                AddVerticalLine(minor, k * quarter + j * quarter / m, 0, h);
        }
        StrokeWith(gc, minor, ChartPen(MinorGridColour(grid), 1));
    }
    wxGraphicsPath lines = gc->CreatePath();
    for (const double f : m_y_axis_panel->m_label_positions)
        AddHorizontalLine(lines, h - f * h, w);
    for (const double q : {0.25, 0.5, 0.75})
        AddVerticalLine(lines, q * w, 0, h);
    StrokeWith(gc, lines, major);
}

// ---- The traces.

void CzvoChGraph::DrawDataGraph(wxGraphicsContext* gc)
{
    if (!m_dspl_channel)
        return;
    if (Window().m_is_recording)
        DrawOnlineData(gc);
    else
        DrawOfflineData(gc);
}

const std::vector<TraceColumn>& CzvoChGraph::StoredColumnsOf(const CDisplayChannel& channel, StoredColumns& kept,
                                                             CTraceExtremesSummary& summary, int n)
{
    const std::deque<float>& values = channel.GetDisplayData();
    const uint64_t stamp = channel.GetDisplayStamp();
    // The columns depend on the channel, its values, the number of points and the exact width.
    // While all four match, the kept ones are returned without reading a value.
    if (kept.channel == &channel && kept.stamp == stamp && kept.count == n && kept.width == m_width)
        return kept.columns;
    const CTraceColumnGrid grid(n, m_width);
    // One column more than the width rounded up: 640 gives 641 and 640.5 gives 642.
    const int columns = static_cast<int>(std::ceil(m_width)) + 1;
    // Values drawn a second time under one stamp are summarized, so that a new width
    // reads each column's extremes from the summary's blocks.
    if (summary.Offer(values, stamp))
        zvochart::ColumnsOfSummary(summary, n, grid, columns, kept.columns);
    else
        zvochart::ColumnsOfValues(values, 0, n, grid, columns, kept.columns);
    kept.channel = &channel;
    kept.stamp = stamp;
    kept.count = n;
    kept.width = m_width;
    return kept.columns;
}

// The channels whose stored traces are drawn as columns, the main one first; PrepareStoredColumns
// relies on that order. Empty while recording and for sparse traces, which are stroked in the
// paint.
std::vector<const CDisplayChannel*> CzvoChGraph::StoredTraceChannels() const
{
    std::vector<const CDisplayChannel*> channels;
    const int n = Window().m_num_data_points;
    if (Window().m_is_recording || n <= 0 || !m_dspl_channel || !zvochart::IsDenseTrace(n, m_width))
        return channels;
    channels.push_back(m_dspl_channel);
    if (CurrentTraceKey().has_second)
        channels.push_back(m_dspl_channel2);
    return channels;
}

void CzvoChGraph::PrepareStoredColumns()
{
    const std::vector<const CDisplayChannel*> channels = StoredTraceChannels();
    const int n = Window().m_num_data_points;
    // Fills the same kept columns that DrawOfflineData asks for, so a paint gains from this even
    // when no picture is drawn ahead.
    if (!channels.empty())
        StoredColumnsOf(*channels[0], m_stored, m_trace_summary, n);
    if (channels.size() > 1)
        StoredColumnsOf(*channels[1], m_second_stored, m_second_trace_summary, n);
    // As RedrawTraces draws them: the grid's columns, then the dense traces written.
    if (m_picture_ahead && !channels.empty()) {
        // m_picture_ahead is set only after BeginStoredPicture has obtained both pictures, drawn
        // the grid and set the trace key, all of which are needed here.
        m_trace_picture.CopyColumns(m_grid_picture, 0, m_trace_picture.Width());
        WriteTraces(0, m_trace_picture.Width());
        m_picture_drawn_ahead = true;
    }
    m_picture_ahead = false;
}

// PrepareStoredColumns must follow before the next paint: the grid and the trace key are already
// brought up to date here, so a paint in between would see no change in either.
void CzvoChGraph::BeginStoredPicture()
{
    m_picture_ahead = false;
    m_picture_drawn_ahead = false;
    const int w = static_cast<int>(m_width);
    const int h = static_cast<int>(m_height);
    if (Window().m_is_recording || StoredTraceChannels().empty() || !m_grid_picture.Ensure(w, h) ||
        !m_trace_picture.Ensure(w, h))
        return;
    const bool grid_changed = UpdateGrid();
    const TraceKey key = CurrentTraceKey();
    const bool restyled =
        grid_changed || !m_traces_valid || !(key == m_trace_key) || m_redraw_background || m_traces_live;
    // The kept picture already shows the present values and look, so it is left for the paint to
    // use.
    if (!restyled && !m_redraw_data)
        return;
    // The picture is drawn with this key ahead; a paint that finds another draws anew.
    m_trace_key = key;
    // The exact width and height are kept because a picture's size is truncated: 640.2 and 640.7
    // both give 640 pixels but place the points differently.
    m_ahead_width = m_width;
    m_ahead_height = m_height;
    m_picture_ahead = true;
}

bool CzvoChGraph::StoredColumnsCurrent() const
{
    const int n = Window().m_num_data_points;
    const auto current = [&](const StoredColumns& kept, const CDisplayChannel* channel) {
        // The null test comes first, since the channel is asked for its stamp right after.
        return channel && kept.channel == channel && kept.stamp == channel->GetDisplayStamp() && kept.count == n &&
               kept.width == m_width;
    };
    return current(m_stored, m_dspl_channel) && (!m_trace_key.has_second || current(m_second_stored, m_dspl_channel2));
}

void CzvoChGraph::DrawOfflineData(wxGraphicsContext* gc)
{
    // Cleared before the early return as well: without points or channel the bare grid is the
    // finished picture, and there is nothing to draw again.
    m_redraw_data = 0;
    m_dense = false;
    const int n = Window().m_num_data_points;
    m_num_points = n;
    if (n <= 0 || !m_dspl_channel)
        return;
    const double w = m_width;
    const double h = m_height;
    if (zvochart::IsDenseTrace(n, w)) {
        m_dense = true;
        StoredColumnsOf(*m_dspl_channel, m_stored, m_trace_summary, n);
        if (m_trace_key.has_second)
            StoredColumnsOf(*m_dspl_channel2, m_second_stored, m_second_trace_summary, n);
        // What the context still holds back must reach the picture before its pixels are written
        // directly, or it could land over the traces later.
        gc->Flush();
        WriteTraces(0, m_trace_picture.Width());
        return;
    }
    const int width = m_trace_key.pen;
    CTraceVertexPicker picker;
    zvochart::DrawTraces(gc, {zvochart::ChannelTrace(*m_dspl_channel, picker, n, w, h)}, m_line_colour, width, w, h);
    // The second trace is scaled by the main channel's range, as in the dense case.
    if (m_trace_key.has_second) {
        zvochart::DrawTraces(gc,
                             {zvochart::SecondChannelTrace(*m_dspl_channel2, picker, n, w, h, m_dspl_channel->GetYMax(),
                                                           m_dspl_channel->GetYMin())},
                             ToWxColour(m_dspl_channel2->GetLineColor()), width, w, h);
    }
}

void CzvoChGraph::DrawTitle(wxGraphicsContext* gc)
{
    gc->DrawText(m_dspl_channel->GetTitle(), 0, 0);
}

// Brings the live columns of both traces up to the present window and tells what changed in the
// picture. For a sparse window it drops the columns and clears m_dense, which is what makes
// UpdatePicture redraw everything.
CLiveTraceColumns::Change CzvoChGraph::FollowLiveWindow()
{
    const int n = Window().m_num_data_points;
    CLiveTraceColumns::Change change;
    if (n <= 0 || !m_dspl_channel || !zvochart::IsDenseTrace(n, m_width)) {
        m_live.Clear();
        m_second_live.Clear();
        m_dense = false;
        return change;
    }
    m_dense = true;
    // One paint draws one window, whatever the recording thread moves meanwhile.
    const int64_t wrap = Window().m_online_buffer_size;
    const int64_t ring_start = Window().m_buffer_start_index;
    const int64_t start = Window().m_start_index;
    const auto window = [&](const CDisplayChannel& channel) {
        const std::deque<float>* ring = channel.m_online_data;
        // A channel without a ring counts as holding nothing, and one with a longer ring than the
        // buffer size as holding one buffer.
        const int64_t held = ring ? std::min<int64_t>(wrap, static_cast<int64_t>(ring->size())) : 0;
        return zvochart::RingWindow{ring, held, wrap, ring_start, n};
    };
    change = m_live.Update(window(*m_dspl_channel), m_dspl_channel->GetOnlineStamp(), start, m_width);
    if (!m_trace_key.has_second) {
        m_second_live.Clear();
        return change;
    }
    const CLiveTraceColumns::Change second =
        m_second_live.Update(window(*m_dspl_channel2), m_dspl_channel2->GetOnlineStamp(), start, m_width);
    // Both traces share one picture, which can be moved only if they moved alike: shifts of 2 and
    // 3 force a full redraw. With equal shifts and first changed columns 795 and 798, writing
    // starts at 795.
    change.whole = change.whole || second.whole || change.shift != second.shift;
    change.first = std::min(change.first, second.first);
    return change;
}

void CzvoChGraph::DrawOnlineData(wxGraphicsContext* gc)
{
    const int n = Window().m_num_data_points;
    m_num_points = n;
    if (n <= 0 || !m_dspl_channel)
        return;
    // The columns were brought up to date by FollowLiveWindow before this drawing began, so they
    // only need writing.
    if (m_dense) {
        gc->Flush();
        WriteTraces(0, m_trace_picture.Width());
        return;
    }
    // A window of fewer samples than columns: the line through every sample. Early in a
    // recording the window begins before its first sample (a negative running start): the
    // ring holds nothing there yet, and the line begins at the first sample recorded.
    const OnlineWindow window{Window().m_buffer_start_index, Window().m_online_buffer_size, n};
    // A start index of -30 gives 30, which skips the 30 places before the recording began; from 0
    // on the whole window is drawn.
    const int64_t first = std::max<int64_t>(0, -static_cast<int64_t>(Window().m_start_index));
    const double w = m_width;
    const double h = m_height;
    const int width = m_trace_key.pen;
    const CDisplayChannel& main = *m_dspl_channel;
    zvochart::DrawTraces(
        gc,
        {SparseOnlineTrace(window, first, w, h,
                           [&main](int position) { return main.GetOnlineScaledDataForGraph(position); })},
        m_line_colour, width, w, h);
    if (!m_trace_key.has_second)
        return;
    const CDisplayChannel& second = *m_dspl_channel2;
    // With ymin -50 and a span of 100, a raw value of 25 lies at 0.75 of the height. The span is
    // not zero here, because has_second requires a drawable range.
    const double ymin = main.GetYMin();
    const double span = main.GetYMax() - ymin;
    zvochart::DrawTraces(
        gc,
        {SparseOnlineTrace(window, first, w, h,
                           [&](int position) { return (second.GetOnlineRawData(position) - ymin) / span; })},
        ToWxColour(second.GetLineColor()), width, w, h);
}

double CzvoChGraph::MarkX(int64_t index, int num_points) const
{
    // The live columns put a sample where the running count's grid has it.
    if (Window().m_is_recording && m_dense && m_traces_live)
        return m_live.Grid().ColumnOf(index);
    return CZvoBaseChart::MarkX(index, num_points);
}

// ---- Cursors.

void CzvoChGraph::DrawCursors(wxGraphicsContext* gc)
{
    if (Window().m_is_recording || !m_dspl_channel)
        return;
    // Kept for MouseEvent, which lets the second cursor be grabbed only if two were drawn.
    m_num_cursors = Window().m_num_cursors;
    if (m_num_cursors <= 0)
        return;
    wxGraphicsPath path = gc->CreatePath();
    // Two cursors are drawn for a count of exactly 2, and one for any other positive count.
    zvochart::AddSharedCursors(*this, path, m_num_cursors == 2 ? 2 : 1);
    StrokeWith(
        gc, path,
        ChartPen(ToWxColour(Window().m_display_settings.m_cursor_color), Window().m_display_settings.m_cursor_width));
    if (!Window().m_show_media_cursor)
        return;
    wxGraphicsPath media = gc->CreatePath();
    AddVerticalLine(media, Window().m_media_cursor_location * m_width, 0, m_height);
    StrokeWith(gc, media, *wxGREEN_PEN);
}

void CzvoChGraph::MoveCursor(int points)
{
    Window().MoveCursor(points);
}

// ---- The mouse.

void CzvoChGraph::MouseEvent(wxMouseEvent& event)
{
    if (!m_dspl_channel)
        return;
    const int tolerance = zvochart::LiveDisplaySettings(Window()).m_cursor_click_width;
    // The last drag positions are taken and cleared on each event, -1 meaning no drag under way.
    // Only the branch that carries a drag on sets its position again, so changing from panning to
    // dragging starts afresh without a jump.
    const int previous_y = m_offset_drag_y;
    const int previous_x = m_drag_x;
    m_offset_drag_y = -1;
    m_drag_x = -1;
    SetCursor(wxNullCursor);
    const int x = event.GetX();
    if (event.LeftIsDown() && event.ControlDown()) {
        zvochart::PanSharedTime(*this, x, previous_x);
    } else if (event.LeftIsDown()) {
        const int dragged = m_active_cursor;
        m_active_cursor = zvochart::GrabSharedCursor(*this, x, tolerance, m_num_cursors >= 2, m_active_cursor);
        // The test is on the cursor held before this event. The event that grabs one therefore
        // still goes to DragTraceOffset, and the cursor moves from the next event on.
        if (dragged == 1 || dragged == 2)
            m_active_cursor = zvochart::DragSharedCursor(*this, dragged, x);
        else
            DragTraceOffset(previous_y, event.GetY());
    }
    if (event.LeftUp()) {
        m_active_cursor = 0;
        m_offset_drag_y = -1;
    }
    // Lets the event go on to other handlers and the toolkit's default handling.
    event.Skip();
}

void CzvoChGraph::DragTraceOffset(int previous_y, int y)
{
    SetCursor(wxCursor(wxCURSOR_HAND));
    m_offset_drag_y = y;
    // The first event of a drag only sets the starting point, as there is no distance yet.
    if (previous_y < 0)
        return;
    const double span = m_dspl_channel->GetYMax() - m_dspl_channel->GetYMin();
    // Dragging over the full height shifts the trace by half the range: with a span of 200 and a
    // height of 400, 40 pixels down gives 10.
    const float amount = static_cast<float>(0.5 * span * (y - previous_y) / m_height);
    // A purely sideways move changes nothing, so no offset event is queued for it.
    if (amount == 0.0f)
        return;
    m_dspl_channel->AddOffset(amount);
    zvochart::QueueChartEvent(*this, wxEVT_ZVO_CHART_OFFSET_CHANGE);
}
