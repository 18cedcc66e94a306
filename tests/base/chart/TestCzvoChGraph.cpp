// The trace of a channel strip: when its data image is rendered again, what the stored and
// the live pictures show, the live window over the ring's end, and the mouse on the shared
// cursors, the offset and the time pan.
#include "BaseChartPixels.h"

#include "CAxisPanel.h"
#include "CzvoChGraph.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

using namespace charttest;

namespace {

const wxColour TRACE_CURSOR_RED(255, 0, 0);
const wxColour MEDIA_GREEN(0, 255, 0);

// A channel trace that counts how often its data image is rendered (the stored traces
// are drawn once per rendering).
class CCountedChGraph : public CzvoChGraph
{
public:
    using CzvoChGraph::CzvoChGraph;
    void DrawOfflineData(wxGraphicsContext* gc) override
    {
        ++m_renderings;
        CzvoChGraph::DrawOfflineData(gc);
    }
    int m_renderings = 0;
};

class ChannelTraceChart : public BaseChartDrawingTest
{
protected:
    ChannelTraceChart() : m_second(TestDisplayWindow(), 1, 0, &m_second_units, nullptr)
    {
        SetDocumentGrid(0, 0);
        m_second_units.m_colour = ToZvoColour(SECOND_TRACE_COLOUR);
        SetRange(m_second_units, m_second, 100, -100);
        TestDisplayWindow().p_display_settings = &m_document.GetDisplaySettings();
        TestDisplayWindow().m_num_cursors = 0;
        TestDisplayWindow().m_last_cursor_moved = -1;
    }

    CCountedChGraph& NewTrace(int width, int height)
    {
        auto* chart = new CCountedChGraph(m_frame, wxID_ANY, wxDefaultPosition, wxSize(width, height));
        SizeChart(*chart, width, height);
        return *chart;
    }

    // A value axis beside the chart with the given ticks (fractions of its range).
    CAxisPanel& ValueAxis(const std::vector<double>& minor, const std::vector<double>& labels)
    {
        auto* axis = new CAxisPanel(m_frame, wxID_ANY, wxPoint(500, 0), wxSize(40, 100));
        axis->m_minor_ticks = minor;
        axis->m_label_positions = labels;
        return *axis;
    }

    // The live window: n samples from start over a ring of the values, bound to the
    // channel.
    static void Live(CDisplayChannel& channel, const std::deque<float>& ring, int start, int n)
    {
        channel.SetOnlineData(&ring, n, static_cast<int>(ring.size()), nullptr);
        TestDisplayWindow().m_buffer_start_index = start;
        TestDisplayWindow().m_num_data_points = n;
        TestDisplayWindow().m_online_display_points = n;
    }

    CChannelUnitsSettings m_second_units;
    CDisplayChannel m_second{TestDisplayWindow()};
};

} // namespace

// ---- The data image.

// Cursor-only refreshes reuse the image; new data, a new size, a hidden channel bar or a
// live update (the strip raises m_redraw_data) render it again at the chart's size.
TEST_F(ChannelTraceChart, TheImageIsRenderedAgainOnlyForNewData)
{
    Show(m_channel, std::vector<float>(101, 0.0f));
    CCountedChGraph& chart = NewTrace(200, 100);
    chart.SetDsplChannel(&m_channel, nullptr);
    Picture(chart);
    ASSERT_EQ(chart.m_renderings, 1);
    EXPECT_EQ(wxSize(chart.m_trace_picture.Width(), chart.m_trace_picture.Height()), wxSize(200, 100));
    EXPECT_FALSE(chart.m_redraw_data);
    EXPECT_FALSE(chart.m_redraw_background);

    struct Case
    {
        const char* name;
        std::function<void(CCountedChGraph&)> change;
        bool rendered;
        wxSize size;
    };
    const std::vector<Case> cases = {
        {"a plain refresh", [](CCountedChGraph&) {}, false, {200, 100}},
        {"the shared cursors moved",
         [](CCountedChGraph&) {
             TestDisplayWindow().m_num_cursors = 2;
             TestDisplayWindow().m_cursor1_point_index = 40;
         },
         false,
         {200, 100}},
        {"UpdateGraphData", [](CCountedChGraph& c) { c.UpdateGraphData(); }, true, {200, 100}},
        {"a resize", [](CCountedChGraph& c) { SizeChart(c, 150, 80); }, true, {150, 80}},
        {"a live update", [](CCountedChGraph& c) { c.m_redraw_data = 1; }, true, {150, 80}},
        {"the channel bars hidden", [](CCountedChGraph& c) { c.SetChBarVisibility(false); }, true, {150, 80}},
        {"another channel", [this](CCountedChGraph& c) { c.SetDsplChannel(&m_channel, &m_second); }, true, {150, 80}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const int before = chart.m_renderings;
        test.change(chart);
        // Both ways of painting draw the cached image.
        const wxImage shown = Picture(chart);
        const wxImage drawn = PaintOnWhite(static_cast<int>(chart.m_width), static_cast<int>(chart.m_height),
                                           [&chart](wxGraphicsContext* gc) { chart.Draw(gc); });
        EXPECT_EQ(chart.m_renderings, before + (test.rendered ? 1 : 0));
        EXPECT_EQ(wxSize(chart.m_trace_picture.Width(), chart.m_trace_picture.Height()), test.size);
        EXPECT_EQ(shown.GetSize(), test.size);
        EXPECT_EQ(0, memcmp(shown.GetData(), drawn.GetData(), 3u * test.size.x * test.size.y));
    }
    // While recording nothing is cached: every paint draws the live picture.
    TestDisplayWindow().m_is_recording = true;
    const int before = chart.m_renderings;
    Picture(chart);
    Picture(chart);
    EXPECT_EQ(chart.m_renderings, before);
}

// ---- What the stored and the live pictures show.

// The stored picture: minor and major grid of the value axis and the quarters, the trace,
// the second channel on the first one's range, both cursors with their ticks at the trace's
// level, the media cursor, and the title while the channel bars are hidden.
TEST_F(ChannelTraceChart, TheStoredPictureShowsGridTracesCursorsAndTitle)
{
    m_document.GetDisplaySettings().m_num_minor_time_divisions = 2;
    // 201 points across 200 pixels: point i at x = i. 0.5 on -1 … 1 is row 25; the second
    // channel's -0.2, on the first one's range, row 60.
    Show(m_channel, std::vector<float>(201, 0.5f));
    std::vector<float> second(201, -0.2f);
    Show(m_second, second);
    TestDisplayWindow().m_num_cursors = 2;
    TestDisplayWindow().m_cursor1_point_index = 30;
    TestDisplayWindow().m_cursor2_point_index = 170;
    TestDisplayWindow().m_media_cursor_location = 0.6f;
    TestDisplayWindow().m_show_media_cursor = true;
    TestDisplayWindow().m_show_channel_bar = false;
    CCountedChGraph& chart = NewTrace(200, 100);
    chart.m_y_axis_panel = &ValueAxis({0.1, 0.3}, {0.2, 0.55});
    chart.SetDsplChannel(&m_channel, &m_second);
    const wxImage image = Picture(chart);
    KeepPicture(image, "channel_trace_stored");

    // Rows: minor at 90 and 70, major at 80 and 45; the trace at 25, the second trace at 60.
    EXPECT_TRUE(LinesAt(Runs(RowsOfColour(image, 190, MINOR_GRID_COLOUR)), {70, 90}));
    EXPECT_TRUE(LinesAt(Runs(RowsOfColour(image, 190, GRID_COLOUR)), {45, 80}));
    EXPECT_TRUE(LinesAt(Runs(RowsOfColour(image, 190, TRACE_COLOUR)), {25}));
    EXPECT_TRUE(LinesAt(Runs(RowsOfColour(image, 190, SECOND_TRACE_COLOUR)), {60}));
    // Columns: the quarters at 50, 100 and 150; minor lines at 0, 25, 75, 125, 175 (the
    // others lie under the quarters); cursors at 30 and 170, the media cursor at 120.
    EXPECT_TRUE(LinesAt(Runs(ColumnsOfColour(image, 95, GRID_COLOUR)), {50, 100, 150}));
    EXPECT_TRUE(LinesAt(Runs(ColumnsOfColour(image, 95, MINOR_GRID_COLOUR)), {0, 25, 75, 125, 175}));
    EXPECT_TRUE(LinesAt(Runs(ColumnsOfColour(image, 95, TRACE_CURSOR_RED)), {30, 170}));
    EXPECT_TRUE(LinesAt(Runs(ColumnsOfColour(image, 95, MEDIA_GREEN)), {120}));
    // Each cursor's tick: 10 pixels across on the trace's row.
    const std::vector<int> ticks = ColumnsOfColour(image, 25, TRACE_CURSOR_RED);
    ASSERT_EQ(Runs(ticks).size(), 2u);
    EXPECT_NEAR(Runs(ticks)[0].first, 25, 1);
    EXPECT_NEAR(Runs(ticks)[0].second, 35, 1);
    EXPECT_NEAR(Runs(ticks)[1].first, 165, 1);
    EXPECT_NEAR(Runs(ticks)[1].second, 175, 1);
    // The title at the top left, above the trace.
    const wxRect title = DarkBox(image, wxRect(0, 0, 60, 24));
    ASSERT_FALSE(title.IsEmpty());
    EXPECT_LE(title.x, 2);
    EXPECT_LE(title.y, 4);

    // One cursor: only cursor 1 and its tick.
    TestDisplayWindow().m_num_cursors = 1;
    const wxImage one = Picture(chart);
    EXPECT_TRUE(LinesAt(Runs(ColumnsOfColour(one, 95, TRACE_CURSOR_RED)), {30}));
    EXPECT_EQ(chart.m_num_cursors, 1);
}

// While recording: the quarters and the axis labels only, the live traces, no cursors,
// no media cursor and no title.
TEST_F(ChannelTraceChart, TheLivePictureShowsTheMajorGridAndTheLiveTraces)
{
    std::deque<float> ring(300, 0.5f);
    std::deque<float> second_ring(300, -0.2f);
    Show(m_channel, std::vector<float>(201, -0.5f));
    Live(m_channel, ring, 20, 201);
    m_second.SetOnlineData(&second_ring, 201, 300, nullptr);
    TestDisplayWindow().m_num_cursors = 2;
    TestDisplayWindow().m_cursor1_point_index = 30;
    TestDisplayWindow().m_cursor2_point_index = 170;
    TestDisplayWindow().m_show_media_cursor = true;
    TestDisplayWindow().m_show_channel_bar = false;
    m_document.GetDisplaySettings().m_num_minor_time_divisions = 2;
    CCountedChGraph& chart = NewTrace(200, 100);
    chart.m_y_axis_panel = &ValueAxis({0.1, 0.3}, {0.2, 0.55});
    chart.SetDsplChannel(&m_channel, &m_second);
    TestDisplayWindow().m_is_recording = true;
    const wxImage image = Picture(chart);
    KeepPicture(image, "channel_trace_live");

    EXPECT_EQ(CountOfColour(image, MINOR_GRID_COLOUR), 0);
    EXPECT_TRUE(LinesAt(Runs(RowsOfColour(image, 190, GRID_COLOUR)), {45, 80}));
    EXPECT_TRUE(LinesAt(Runs(ColumnsOfColour(image, 95, GRID_COLOUR)), {50, 100, 150}));
    EXPECT_TRUE(LinesAt(Runs(RowsOfColour(image, 190, TRACE_COLOUR)), {25}));
    EXPECT_TRUE(LinesAt(Runs(RowsOfColour(image, 190, SECOND_TRACE_COLOUR)), {60}));
    EXPECT_EQ(CountOfColour(image, TRACE_CURSOR_RED), 0);
    EXPECT_EQ(CountOfColour(image, MEDIA_GREEN), 0);
    EXPECT_TRUE(DarkBox(image, wxRect(0, 0, 60, 20)).IsEmpty());

    // Nothing is filled: the live picture stands on the window's background colour.
    const wxColour disabled(240, 240, 240);
    chart.SetBackgroundColour(disabled);
    const wxImage on_grey = Picture(chart);
    EXPECT_EQ(wxColour(on_grey.GetRed(5, 5), on_grey.GetGreen(5, 5), on_grey.GetBlue(5, 5)), disabled);
    EXPECT_TRUE(LinesAt(Runs(RowsOfColour(on_grey, 190, TRACE_COLOUR)), {25}));
}

// Without a value axis the grid is the default divisions, during a recording as well
// (the last lines lie on the bottom and right edges, outside the picture).
TEST_F(ChannelTraceChart, WithoutValueAxisTheDefaultDivisionsAreTheGrid)
{
    SetDocumentGrid(4, 5);
    Show(m_channel, std::vector<float>(11, -2.0f));
    CCountedChGraph& chart = NewTrace(200, 100);
    chart.SetDsplChannel(&m_channel, nullptr);
    for (const bool recording : {false, true}) {
        SCOPED_TRACE(recording ? "recording" : "stored");
        TestDisplayWindow().m_is_recording = recording;
        const wxImage image = Picture(chart);
        EXPECT_TRUE(LinesAt(Runs(RowsOfColour(image, 10, GRID_COLOUR)), {25, 50, 75}));
        EXPECT_TRUE(LinesAt(Runs(ColumnsOfColour(image, 10, GRID_COLOUR)), {40, 80, 120, 160}));
    }
}

// With the online auto offset the main channel's range is centred on the newer half of
// the live window before each paint, and the value axis follows it.
TEST_F(ChannelTraceChart, TheAutoOffsetRecentresTheRangeWhileRecording)
{
    std::deque<float> ring(100, 0.0f);
    for (size_t i = 50; i < 100; ++i)
        ring[i] = 10.0f;
    Show(m_channel, std::vector<float>(100, 0.0f));
    Live(m_channel, ring, 0, 100);
    TestDisplayWindow().m_auto_offset = true;
    CCountedChGraph& chart = NewTrace(200, 100);
    CAxisPanel& axis = ValueAxis({}, {});
    axis.SetTitleAndScaling("mV", 1, -1, AXIS_VERTICAL, 2, false, "%g", *wxBLACK);
    chart.m_y_axis_panel = &axis;
    chart.SetDsplChannel(&m_channel, nullptr);

    TestDisplayWindow().m_is_recording = false;
    Picture(chart);
    EXPECT_EQ(m_channel.GetYMax(), 1);

    TestDisplayWindow().m_is_recording = true;
    const wxImage image = Picture(chart);
    EXPECT_DOUBLE_EQ(m_channel.GetYMax(), 11);
    EXPECT_DOUBLE_EQ(m_channel.GetYMin(), 9);
    EXPECT_DOUBLE_EQ(axis.m_max, 11);
    EXPECT_DOUBLE_EQ(axis.m_min, 9);
    // The newer half (10) is now in the middle of the height.
    EXPECT_TRUE(LinesAt(Runs(RowsOfColour(image, 190, TRACE_COLOUR)), {50}));
}

// A live window that runs past the ring's end goes on at its start with neither gap nor
// repeat: ring position p holds its distance from the window's start (p - start, counted
// round the ring), so the samples read in order draw one straight rising line, and any
// sample read twice, skipped or taken from the wrong place leaves it.
TEST_F(ChannelTraceChart, TheLiveWindowWrapsAtTheRingsEndWithoutGapOrRepeat)
{
    struct Case
    {
        const char* name;
        int ring_size;
        int start;
        int points;
        int width;
    };
    // Every sample its own vertex (8 pixels apart), and a window dense enough to be drawn
    // by its columns' extremes.
    for (const Case test : {Case{"a vertex per sample", 50, 40, 20, 152}, Case{"no wrap", 50, 10, 20, 152},
                            Case{"dense", 1000, 900, 300, 100}, Case{"dense, start at the end", 1000, 999, 300, 100}}) {
        SCOPED_TRACE(test.name);
        const int height = test.points * 3;
        std::deque<float> ring(static_cast<size_t>(test.ring_size));
        for (int p = 0; p < test.ring_size; ++p)
            ring[p] = static_cast<float>((p - test.start + test.ring_size) % test.ring_size);
        // Sample k lies 3 rows above sample k - 1: row (points - 0.5 - k) * 3 - 0.5.
        SetRange(m_units, m_channel, test.points - 0.5, -0.5);
        Show(m_channel, std::vector<float>(test.points, 0.0f));
        Live(m_channel, ring, test.start, test.points);
        CCountedChGraph& chart = NewTrace(test.width, height);
        chart.SetDsplChannel(&m_channel, nullptr);
        TestDisplayWindow().m_is_recording = true;
        const wxImage image = Picture(chart);
        const double per_pixel = (test.points - 1.0) / test.width;
        int wrong = 0;
        for (int x = 0; x < test.width; ++x) {
            // The samples whose segments reach this column, and the rows they span.
            const double first = std::max(0.0, (x - 1) * per_pixel);
            const double last = std::min(test.points - 1.0, (x + 1) * per_pixel);
            const double top = height - (last + 0.5) * 3 - 2;
            const double bottom = height - (first + 0.5) * 3 + 2;
            const std::vector<int> rows = RowsOfColour(image, x, TRACE_COLOUR);
            if (rows.empty() || rows.front() < top || rows.back() > bottom)
                ++wrong;
        }
        EXPECT_EQ(wrong, 0);
        chart.Destroy();
        TestDisplayWindow().m_is_recording = false;
    }
}

// Early in a recording the live window begins before the first sample: the ring's empty
// places there draw nothing (no line at zero), and the line starts at the first sample,
// at its value.
TEST_F(ChannelTraceChart, TheLiveLineStartsAtTheFirstSampleAtItsValue)
{
    constexpr int POINTS = 20;
    constexpr int WIDTH = 152; // 8 pixels a sample
    constexpr int HEIGHT = 100;
    const int saved_start = TestDisplayWindow().m_start_index;
    for (const int recorded : {POINTS, 12, 1}) {
        SCOPED_TRACE(recorded);
        // The ring holds zeros where nothing is recorded yet; the samples read 2.75.
        std::deque<float> ring(50, 0.0f);
        for (int k = POINTS - recorded; k < POINTS; ++k)
            ring[static_cast<size_t>(k)] = 2.75f;
        SetRange(m_units, m_channel, 5, -5);
        Show(m_channel, std::vector<float>(POINTS, 0.0f));
        Live(m_channel, ring, 0, POINTS);
        TestDisplayWindow().m_start_index = recorded - POINTS;
        CCountedChGraph& chart = NewTrace(WIDTH, HEIGHT);
        chart.SetDsplChannel(&m_channel, nullptr);
        TestDisplayWindow().m_is_recording = true;
        const wxImage image = Picture(chart);
        const double value_row = HEIGHT * (1.0 - (2.75 + 5) / 10.0);
        const int first_x = static_cast<int>((POINTS - recorded) * (WIDTH - 1.0) / (POINTS - 1.0));
        for (int x = 0; x < WIDTH; ++x) {
            const std::vector<int> rows = RowsOfColour(image, x, TRACE_COLOUR);
            if (x < first_x - 1) {
                EXPECT_TRUE(rows.empty()) << "column " << x << " before the first sample";
            } else if (x > first_x + 1) {
                ASSERT_FALSE(rows.empty()) << "column " << x;
                EXPECT_NEAR(rows.front(), value_row, 3) << "column " << x;
                EXPECT_NEAR(rows.back(), value_row, 3) << "column " << x;
            }
        }
        chart.Destroy();
        TestDisplayWindow().m_is_recording = false;
    }
    TestDisplayWindow().m_start_index = saved_start;
}

// One point stands at the left edge, its cursors too.
TEST_F(ChannelTraceChart, OnePointIsDrawnAtTheLeftEdge)
{
    Show(m_channel, {0.5f});
    CCountedChGraph& chart = NewTrace(200, 100);
    chart.SetDsplChannel(&m_channel, nullptr);
    const wxImage trace = Picture(chart);
    EXPECT_TRUE(LinesAt(Runs(RowsOfColour(trace, 0, TRACE_COLOUR)), {25}));
    EXPECT_TRUE(InkBox(trace, wxRect(3, 0, 197, 100), *wxWHITE).IsEmpty());

    TestDisplayWindow().m_num_cursors = 1;
    TestDisplayWindow().m_cursor1_point_index = 0;
    const wxImage cursor = Picture(chart);
    EXPECT_EQ(chart.m_cursor_fraction[0], 0.0f);
    EXPECT_TRUE(LinesAt(Runs(ColumnsOfColour(cursor, 95, TRACE_CURSOR_RED)), {0}));
    EXPECT_TRUE(InkBox(cursor, wxRect(6, 0, 194, 100), *wxWHITE).IsEmpty());
}

// ---- The mouse.

namespace {

// One step of a drag on a 200 × 100 trace of 201 points (point i at x = i) on the range
// -1 … 1, and what holds after it.
struct TraceMouseStep
{
    const char* name;
    ChartMouse mouse;
    int active;
    long cursor1;
    long cursor2;
    int last_moved;
    int moves;
    int offsets;
    double ymax;
    double time_offset;
    int data_changed;
};

} // namespace

// Press, motions with the button held, the control key and the release, step by step with
// the owner's refresh after each (as on the chart events).
TEST_F(ChannelTraceChart, TheMouseDragsSharedCursorsTheOffsetAndTheTime)
{
    Show(m_channel, std::vector<float>(201, 0.0f));
    TestDisplayWindow().m_num_cursors = 2;
    TestDisplayWindow().m_cursor1_point_index = 60;
    TestDisplayWindow().m_cursor2_point_index = 140;
    TestDisplayWindow().m_time_offset_points = 0;
    CCountedChGraph& chart = NewTrace(200, 100);
    chart.SetDsplChannel(&m_channel, nullptr);
    Picture(chart);
    CEventCount moves(m_frame, wxEVT_ZVO_CHART_CURSORS_MOVE, chart.GetId());
    CEventCount offsets(m_frame, wxEVT_ZVO_CHART_OFFSET_CHANGE, chart.GetId());
    CEventCount clicks(m_frame, wxEVT_ZVO_CHART_MOUSE_DBL_CLICK, chart.GetId());
    CDataChangedCount changed;

    const std::vector<TraceMouseStep> steps = {
        {"press near cursor 1: grabbed, not moved", {wxEVT_LEFT_DOWN, 63, 50, true}, 1, 60, 140, -1, 0, 0, 1, 0, 0},
        {"first motion moves it", {wxEVT_MOTION, 80, 50, true}, 1, 80, 140, 1, 1, 0, 1, 0, 0},
        {"past cursor 2: they swap, the drag goes on as 2",
         {wxEVT_MOTION, 150, 50, true},
         2,
         140,
         150,
         2,
         2,
         0,
         1,
         0,
         0},
        {"no change, no event", {wxEVT_MOTION, 150, 50, true}, 2, 140, 150, 2, 2, 0, 1, 0, 0},
        {"release", {wxEVT_LEFT_UP, 150, 50, false}, 0, 140, 150, 2, 2, 0, 1, 0, 0},
        {"press away from the cursors", {wxEVT_LEFT_DOWN, 100, 50, true}, 0, 140, 150, 2, 2, 0, 1, 0, 0},
        {"down by a fifth: the range moves by a tenth of the span",
         {wxEVT_MOTION, 100, 70, true},
         0,
         140,
         150,
         2,
         2,
         1,
         1.2,
         0,
         1},
        {"no vertical move", {wxEVT_MOTION, 104, 70, true}, 0, 140, 150, 2, 2, 1, 1.2, 0, 1},
        {"control: the pan starts", {wxEVT_MOTION, 100, 70, true, true}, 0, 140, 150, 2, 2, 1, 1.2, 0, 1},
        {"control: a quarter of the width", {wxEVT_MOTION, 150, 70, true, true}, 0, 140, 150, 2, 2, 1, 1.2, 50.25, 2},
        {"a motion without the button ends the pan",
         {wxEVT_MOTION, 160, 70, false},
         0,
         140,
         150,
         2,
         2,
         1,
         1.2,
         50.25,
         2},
        {"control again: starts afresh", {wxEVT_MOTION, 180, 70, true, true}, 0, 140, 150, 2, 2, 1, 1.2, 50.25, 2},
    };
    for (const TraceMouseStep& step : steps) {
        SCOPED_TRACE(step.name);
        const int moves_before = moves.Count();
        const int offsets_before = offsets.Count();
        EXPECT_TRUE(SendChartMouse(chart, step.mouse));
        // Queued: they arrive after the handler, with the next pass of the event loop.
        EXPECT_EQ(moves.Count(), moves_before);
        EXPECT_EQ(offsets.Count(), offsets_before);
        Deliver(chart);
        Picture(chart);
        EXPECT_EQ(chart.m_active_cursor, step.active);
        EXPECT_EQ(TestDisplayWindow().m_cursor1_point_index, step.cursor1);
        EXPECT_EQ(TestDisplayWindow().m_cursor2_point_index, step.cursor2);
        EXPECT_EQ(TestDisplayWindow().m_last_cursor_moved, step.last_moved);
        EXPECT_EQ(moves.Count(), step.moves);
        EXPECT_EQ(offsets.Count(), step.offsets);
        EXPECT_NEAR(m_channel.GetYMax(), step.ymax, 1e-6);
        EXPECT_NEAR(m_channel.GetYMin(), step.ymax - 2, 1e-6);
        EXPECT_DOUBLE_EQ(TestDisplayWindow().m_time_offset_points, step.time_offset);
        EXPECT_EQ(changed.Processed(), step.data_changed);
    }
    EXPECT_EQ(clicks.Count(), 0);
}

// Which cursor a press grabs: strictly within the click width, the second when both are.
TEST_F(ChannelTraceChart, APressGrabsTheCursorStrictlyWithinTheClickWidth)
{
    struct Case
    {
        const char* name;
        long cursor2;
        int shared_cursors;
        int x;
        int active;
    };
    const std::vector<Case> cases = {
        {"4 pixels away", 140, 2, 64, 1},
        {"exactly the click width away", 140, 2, 65, 0},
        {"both within: the second", 66, 2, 63, 2},
        {"one shared cursor: the second is not tested", 66, 1, 63, 1},
    };
    Show(m_channel, std::vector<float>(201, 0.0f));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TestDisplayWindow().m_num_cursors = test.shared_cursors;
        TestDisplayWindow().m_cursor1_point_index = 60;
        TestDisplayWindow().m_cursor2_point_index = test.cursor2;
        CCountedChGraph& chart = NewTrace(200, 100);
        chart.SetDsplChannel(&m_channel, nullptr);
        Picture(chart);
        chart.m_active_cursor = 0;
        SendChartMouse(chart, {wxEVT_LEFT_DOWN, test.x, 50, true});
        EXPECT_EQ(chart.m_active_cursor, test.active);
        EXPECT_EQ(chart.m_offset_drag_y, 50);
        EXPECT_EQ(TestDisplayWindow().m_cursor1_point_index, 60);
        chart.Destroy();
    }
}

// Without a main channel the chart neither handles nor skips the mouse, and draws only
// white.
TEST_F(ChannelTraceChart, WithoutMainChannelNothingIsHandledOrDrawn)
{
    TestDisplayWindow().m_num_cursors = 2;
    CCountedChGraph& chart = NewTrace(200, 100);
    chart.m_y_axis_panel = &ValueAxis({0.5}, {0.25});
    chart.m_active_cursor = 1;
    chart.m_offset_drag_y = 7;
    EXPECT_FALSE(SendChartMouse(chart, {wxEVT_LEFT_DOWN, 60, 50, true}));
    EXPECT_FALSE(SendChartMouse(chart, {wxEVT_MOTION, 80, 60, true, true}));
    EXPECT_EQ(chart.m_active_cursor, 1);
    EXPECT_EQ(chart.m_offset_drag_y, 7);
    EXPECT_EQ(chart.m_drag_x, -1);
    EXPECT_TRUE(InkBox(Picture(chart), wxRect(0, 0, 200, 100), *wxWHITE).IsEmpty());
}

// A keyboard step moves the cursor moved last, unclamped.
TEST_F(ChannelTraceChart, MoveCursorStepsTheCursorMovedLast)
{
    Show(m_channel, std::vector<float>(201, 0.0f));
    CCountedChGraph& chart = NewTrace(200, 100);
    chart.SetDsplChannel(&m_channel, nullptr);
    TestDisplayWindow().m_cursor1_point_index = 60;
    TestDisplayWindow().m_cursor2_point_index = 198;
    TestDisplayWindow().m_last_cursor_moved = 2;
    chart.MoveCursor(5);
    EXPECT_EQ(TestDisplayWindow().m_cursor2_point_index, 203);
    TestDisplayWindow().m_last_cursor_moved = 1;
    chart.MoveCursor(-70);
    EXPECT_EQ(TestDisplayWindow().m_cursor1_point_index, -10);
}
