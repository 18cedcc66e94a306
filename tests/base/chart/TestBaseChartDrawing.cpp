// What the base chart draws, read from its pixels: the grid from the division counts or
// the axis panels' ticks, the display-channel traces, float arrays, the trace list, XY
// series in every style, and the point symbols.
#include "BaseChartPixels.h"

#include "CAxisPanel.h"
#include "CMultiYAxisPanel.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>
#include <wx/graphics.h>

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <limits>
#include <string>
#include <vector>

using namespace charttest;

namespace {

constexpr double DRAWING_PI = 3.14159265358979323846;

// The expected positions k × length / count for k = 1 … count.
std::vector<double> DivisionLines(int count, double length)
{
    std::vector<double> lines;
    for (int k = 1; k <= count; ++k)
        lines.push_back(k * length / count);
    return lines;
}

std::vector<double> FromBottom(const std::vector<double>& fractions, double height)
{
    std::vector<double> rows;
    for (const double t : fractions)
        rows.push_back(height - t * height);
    return rows;
}

std::vector<double> Across(const std::vector<double>& fractions, double width)
{
    std::vector<double> columns;
    for (const double t : fractions)
        columns.push_back(t * width);
    return columns;
}

using ChartDrawing = BaseChartDrawingTest;

} // namespace

// ---- The grid.

TEST_F(ChartDrawing, TheDefaultGridFollowsTheDivisionCounts)
{
    struct Case
    {
        int value_divisions;
        int time_divisions;
    };
    for (const Case test : {Case{8, 8}, Case{4, 5}, Case{0, 3}, Case{3, 0}}) {
        SCOPED_TRACE(std::to_string(test.value_divisions) + " x " + std::to_string(test.time_divisions));
        SetDocumentGrid(test.value_divisions, test.time_divisions);
        CZvoBaseChart& chart = NewChart(160, 80);
        // The last lines lie on the bottom and right edges (a line at y covers row y, so
        // those two fall just outside the chart), none on the top or left one.
        const wxImage image = PictureWithMargin(chart, 4);
        EXPECT_TRUE(LinesAt(Runs(RowsOfColour(image, 3, GRID_COLOUR)), DivisionLines(test.value_divisions, 80)));
        EXPECT_TRUE(LinesAt(Runs(ColumnsOfColour(image, 3, GRID_COLOUR)), DivisionLines(test.time_divisions, 160)));
        EXPECT_EQ(PixelAt(image, 3, 3), *wxWHITE);
        EXPECT_EQ(PixelAt(image, 0, 0), *wxWHITE);
        chart.Destroy();
    }
}

// A damaged settings file may ask for billions of lines: the grid then covers every row,
// and the paint ends.
TEST_F(ChartDrawing, ADivisionCountBeyondThePixelsFillsTheArea)
{
    SetDocumentGrid(2000000000, 0);
    CZvoBaseChart& chart = NewChart(60, 40);
    const wxImage image = Picture(chart);
    // A line on every row below the top one.
    EXPECT_EQ(RowsOfColour(image, 30, GRID_COLOUR).size(), 39u);
    EXPECT_EQ(PixelAt(image, 30, 0), *wxWHITE);
}

// The axis panels' ticks: the horizontal panel always, the vertical panel only while shown,
// the multi-axis panel only in its place; a hidden panel leaves its direction empty and
// brings no default grid back.
TEST_F(ChartDrawing, TheAxisPanelsTicksAreTheGrid)
{
    const std::vector<double> x_minor = {0.1, 0.3};
    const std::vector<double> x_major = {0.25, 0.75};
    const std::vector<double> y_minor = {0.1, 0.6};
    const std::vector<double> y_major = {0.3, 0.8};
    const std::vector<double> multi_ticks = {0.5, 0.7};
    struct Case
    {
        const char* name;
        bool x_panel;
        bool x_shown;
        bool y_panel;
        bool y_shown;
        bool multi;
        bool multi_shown;
        // What the rows show: 0 nothing, 1 the vertical panel's ticks, 2 the multi panel's.
        int rows;
    };
    const std::vector<Case> cases = {
        {"time axis only", true, true, false, false, false, false, 0},
        {"hidden time axis", true, false, false, false, false, false, 0},
        {"value axis", false, false, true, true, false, false, 1},
        {"both axes", true, true, true, true, false, false, 1},
        {"hidden value axis", false, false, true, false, false, false, 0},
        {"hidden value axis, multi-axis panel", false, false, true, false, true, true, 2},
        {"value axis before the multi-axis panel", false, false, true, true, true, true, 1},
        {"multi-axis panel", true, true, false, false, true, true, 2},
        {"hidden multi-axis panel", false, false, false, false, true, false, 0},
    };
    const int w = 160;
    const int h = 80;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CZvoBaseChart& chart = NewChart(w, h);
        auto* x_axis = new CAxisPanel(m_frame, wxID_ANY, wxPoint(0, 300), wxSize(w, 20));
        auto* y_axis = new CAxisPanel(m_frame, wxID_ANY, wxPoint(300, 0), wxSize(40, h));
        auto* multi = new CMultiYAxisPanel(m_frame, wxID_ANY, wxPoint(400, 0), wxSize(40, h));
        x_axis->m_minor_ticks = x_minor;
        x_axis->m_label_positions = x_major;
        y_axis->m_minor_ticks = y_minor;
        y_axis->m_label_positions = y_major;
        multi->m_tick_positions = multi_ticks;
        x_axis->Show(test.x_shown);
        y_axis->Show(test.y_shown);
        multi->Show(test.multi_shown);
        chart.m_x_axis_panel = test.x_panel ? x_axis : nullptr;
        chart.m_y_axis_panel = test.y_panel ? y_axis : nullptr;
        chart.m_multi_y_axis_panel = test.multi ? multi : nullptr;
        const wxImage image = Picture(chart);

        const std::vector<double> no_lines;
        const std::vector<double>& major_columns = test.x_panel ? Across(x_major, w) : no_lines;
        const std::vector<double>& minor_columns = test.x_panel ? Across(x_minor, w) : no_lines;
        EXPECT_TRUE(LinesAt(Runs(ColumnsOfColour(image, 2, GRID_COLOUR)), major_columns));
        EXPECT_TRUE(LinesAt(Runs(ColumnsOfColour(image, 2, MINOR_GRID_COLOUR)), minor_columns));
        const std::vector<double> major_rows = test.rows == 1   ? FromBottom(y_major, h)
                                               : test.rows == 2 ? FromBottom(multi_ticks, h)
                                                                : no_lines;
        const std::vector<double> minor_rows = test.rows == 1 ? FromBottom(y_minor, h) : no_lines;
        EXPECT_TRUE(LinesAt(Runs(RowsOfColour(image, 2, GRID_COLOUR)), major_rows));
        EXPECT_TRUE(LinesAt(Runs(RowsOfColour(image, 2, MINOR_GRID_COLOUR)), minor_rows));
        chart.Destroy();
        x_axis->Destroy();
        y_axis->Destroy();
        multi->Destroy();
    }
}

// ---- The display-channel trace.

// A sine lands in every column at its row, also when the trace holds ten points per
// column, and upside down on an inverted range.
TEST_F(ChartDrawing, ASineThroughTheDisplayChannelLandsInEveryColumn)
{
    const int w = 400;
    const int h = 100;
    struct Case
    {
        int points;
        bool inverted;
    };
    for (const Case test : {Case{400, false}, Case{4000, false}, Case{4000, true}}) {
        SCOPED_TRACE(std::to_string(test.points) + (test.inverted ? " inverted" : ""));
        if (test.inverted)
            SetRange(m_units, m_channel, -1, 1);
        const auto value = [&](double j) { return 0.8 * std::sin(2 * DRAWING_PI * j / (test.points / 2.0)); };
        std::vector<float> values;
        for (int j = 0; j < test.points; ++j)
            values.push_back(static_cast<float>(value(j)));
        Show(m_channel, values);
        CZvoBaseChart& chart = NewChart(w, h);
        chart.SetDsplChannel(&m_channel, nullptr);
        chart.m_num_cursors = 0;
        const wxImage image = Picture(chart);
        EXPECT_EQ(chart.m_num_points, test.points);
        int misses = 0;
        for (int x = 1; x < w - 1; ++x) {
            const std::vector<int> rows = RowsOfColour(image, x, TRACE_COLOUR);
            // The trace's row where the column's middle lies.
            const double scaled = (value((x + 0.5) * (test.points - 1) / w) + 1) / 2;
            const double y = h - (test.inverted ? 1 - scaled : scaled) * h;
            if (rows.empty() || y < rows.front() - 2 || y > rows.back() + 2)
                ++misses;
        }
        EXPECT_EQ(misses, 0);
        chart.Destroy();
    }
}

// The second channel is drawn from its raw values on the first channel's range, in its own
// colour.
TEST_F(ChartDrawing, TheSecondChannelStandsOnTheFirstOnesScale)
{
    CChannelUnitsSettings second_units;
    CDisplayChannel second(TestDisplayWindow(), 1, 0, &second_units, nullptr);
    SetRange(second_units, second, 10, 0);
    second_units.m_colour = ToZvoColour(SECOND_TRACE_COLOUR);
    Show(second, std::vector<float>(50, 0.5f));
    Show(m_channel, std::vector<float>(50, -0.8f));
    CZvoBaseChart& chart = NewChart(200, 100);
    chart.SetDsplChannel(&m_channel, &second);
    chart.m_num_cursors = 0;
    const wxImage image = Picture(chart);
    for (const int x : {5, 100, 195}) {
        SCOPED_TRACE(x);
        // 0.5 on -1 … 1 is three quarters up; on its own 0 … 10 it would stand at 95.
        EXPECT_TRUE(LinesAt(Runs(RowsOfColour(image, x, SECOND_TRACE_COLOUR)), {25}));
        EXPECT_TRUE(LinesAt(Runs(RowsOfColour(image, x, TRACE_COLOUR)), {90}));
    }
}

// Without the channel bars the chart writes the channel's title at its top left.
TEST_F(ChartDrawing, TheTitleStandsAtTheTopLeftWithoutTheChannelBar)
{
    Show(m_channel, std::vector<float>(20, -0.9f));
    SetDocumentGrid(0, 0);
    for (const bool bar : {true, false}) {
        SCOPED_TRACE(bar ? "bar shown" : "bar hidden");
        TestDisplayWindow().m_show_channel_bar = bar;
        CZvoBaseChart& chart = NewChart(200, 100);
        chart.SetDsplChannel(&m_channel, nullptr);
        chart.m_num_cursors = 0;
        const wxRect ink = InkBox(Picture(chart), wxRect(0, 0, 60, 30), *wxWHITE);
        if (bar) {
            EXPECT_TRUE(ink.IsEmpty());
        } else {
            ASSERT_FALSE(ink.IsEmpty());
            EXPECT_LE(ink.x, 2);
            EXPECT_LE(ink.y, 4);
        }
        chart.Destroy();
    }
}

// While recording the chart keeps grid, marks and cursors and leaves the trace to the
// channel trace control.
TEST_F(ChartDrawing, WhileRecordingEverythingButTheTraceIsDrawn)
{
    Show(m_channel, std::vector<float>(100, 0.0f));
    std::vector<CMark> marks(1);
    marks[0].m_display_index = 50;
    marks[0].m_display_length = 1;
    marks[0].m_channel = -1;
    marks[0].m_y_position = -1;
    TestDisplayWindow().p_mark_vector = &marks;
    CZvoBaseChart& chart = NewChart(198, 100);
    chart.SetDsplChannel(&m_channel, nullptr);
    chart.m_num_cursors = 2;
    chart.m_cursor_fraction[0] = 0.25f;
    chart.m_cursor_fraction[1] = 0.75f;
    for (const bool recording : {false, true}) {
        SCOPED_TRACE(recording ? "recording" : "not recording");
        TestDisplayWindow().m_is_recording = recording;
        const wxImage image = Picture(chart);
        EXPECT_EQ(CountOfColour(image, TRACE_COLOUR) == 0, recording);
        EXPECT_FALSE(RowsOfColour(image, 3, GRID_COLOUR).empty());
        EXPECT_TRUE(LinesAt(Runs(DarkColumns(image, 10)), {100}));
        EXPECT_TRUE(LinesAt(Runs(ColumnsOfColour(image, 10, chart.m_cursor_colour)), {49.5, 148.5}));
    }
}

// ---- The float array.

TEST_F(ChartDrawing, FloatArraysInLinesOrFilled)
{
    const int n = 50;
    std::vector<float> data(2 * n);
    for (int j = 0; j < n; ++j) {
        data[j] = 0.75f;
        data[n + j] = 0.25f;
    }
    std::vector<float> markers(n, 0.0f);
    markers[10] = 1.0f;
    markers[30] = 0.5f;
    markers[40] = -1.0f;
    const int w = 196;
    const int h = 100;
    const double marker_x = 4.0; // w / (n - 1)
    SetDocumentGrid(0, 0);

    CZvoBaseChart& lines = NewChart(w, h);
    lines.SetLineColor(TRACE_COLOUR, SECOND_TRACE_COLOUR);
    lines.UpdateData(data.data(), n, 2, markers.data());
    wxImage image = Picture(lines);
    EXPECT_TRUE(LinesAt(Runs(RowsOfColour(image, 3, TRACE_COLOUR)), {25}));
    EXPECT_TRUE(LinesAt(Runs(RowsOfColour(image, 3, SECOND_TRACE_COLOUR)), {75}));
    EXPECT_TRUE(LinesAt(Runs(DarkColumns(image, 50)), {10 * marker_x, 30 * marker_x}));

    lines.m_graph_style = 1;
    image = Picture(lines);
    for (const int x : {3, 100, 190}) {
        EXPECT_EQ(PixelAt(image, x, 20), *wxWHITE) << x;
        EXPECT_EQ(PixelAt(image, x, 30), TRACE_COLOUR) << x;
        EXPECT_EQ(PixelAt(image, x, 99), TRACE_COLOUR) << x;
    }
    EXPECT_TRUE(DarkColumns(image, 10).empty());
    EXPECT_TRUE(RowsOfColour(image, 3, SECOND_TRACE_COLOUR).empty());

    // Any other style, and an array of one point even with markers, draw nothing.
    lines.m_graph_style = 2;
    EXPECT_TRUE(InkBox(Picture(lines), wxRect(0, 0, w, h), *wxWHITE).IsEmpty());
    lines.m_graph_style = 0;
    lines.UpdateData(data.data(), 1, 1, markers.data());
    EXPECT_TRUE(InkBox(Picture(lines), wxRect(0, 0, w, h), *wxWHITE).IsEmpty());
}

// A filled array with many points per pixel column is filled column by column up to the
// highest point standing in each: a band, a lone spike and values beyond the top or not a
// number, with nothing drawn above a column's highest point.
TEST_F(ChartDrawing, DenseFilledArraysFillEachColumnToItsHighestPoint)
{
    const int w = 200;
    const int h = 100;
    const int n = 200 * 50 + 1; // 50 points per pixel column
    std::vector<float> data(n, 0.0f);
    const auto column_points = [&](int c) { return std::pair<int, int>(c * 50, c * 50 + 50); };
    for (int c = 40; c < 80; ++c) {
        for (int k = column_points(c).first; k < column_points(c).second; ++k)
            data[k] = 0.5f;
    }
    data[column_points(120).first + 17] = 0.8f; // one spike in column 120
    for (int k = column_points(150).first; k < column_points(150).second; ++k)
        data[k] = 3.0f; // beyond the top: filled to the top
    for (int k = column_points(160).first; k < column_points(160).second; ++k)
        data[k] = std::numeric_limits<float>::quiet_NaN();
    SetDocumentGrid(0, 0);
    CZvoBaseChart& chart = NewChart(w, h);
    chart.SetLineColor(TRACE_COLOUR, SECOND_TRACE_COLOUR);
    chart.m_num_cursors = 0;
    chart.UpdateData(data.data(), n, 1, nullptr);
    chart.m_graph_style = 1;
    const wxImage image = Picture(chart);
    const auto top_of = [&](int x) {
        const std::vector<int> rows = RowsOfColour(image, x, TRACE_COLOUR);
        return rows.empty() ? h : rows.front();
    };
    for (int x = 41; x < 79; ++x)
        EXPECT_NEAR(top_of(x), 50, 1) << x;
    EXPECT_NEAR(top_of(120), 20, 1);
    EXPECT_NEAR(top_of(150), 0, 1);
    for (const int x : {10, 39, 81, 119, 121, 149, 151, 160, 190})
        EXPECT_EQ(top_of(x), h) << x;
    // Each filled column is filled down to the bottom.
    for (const int x : {50, 120, 150})
        EXPECT_EQ(RowsOfColour(image, x, TRACE_COLOUR).back(), h - 1) << x;
}

// ---- The trace list.

// Each trace in its colour; a trace without a colour of its own in the second line colour;
// a missing trace or one of a single value draws nothing.
TEST_F(ChartDrawing, TheTraceListDrawsEachTraceInItsColour)
{
    SetDocumentGrid(0, 0);
    std::deque<float> high(30, 0.8f);
    std::deque<float> low(300, 0.2f);
    std::deque<float> single(1, 0.5f);
    CZvoBaseChart& chart = NewChart(100, 100);
    chart.SetLineColor(*wxBLACK, SECOND_TRACE_COLOUR);
    chart.UpdateData({&high, nullptr, &single, &low}, {TRACE_COLOUR, *wxBLUE, *wxRED});
    ASSERT_EQ(chart.m_series_colours.size(), 4u);
    chart.m_series_colours.resize(3);
    const wxImage image = Picture(chart);
    EXPECT_TRUE(LinesAt(Runs(RowsOfColour(image, 50, TRACE_COLOUR)), {20}));
    EXPECT_TRUE(LinesAt(Runs(RowsOfColour(image, 50, SECOND_TRACE_COLOUR)), {80}));
    EXPECT_TRUE(RowsOfColour(image, 50, *wxRED).empty());
    EXPECT_TRUE(RowsOfColour(image, 50, *wxBLUE).empty());
    EXPECT_EQ(chart.m_num_points, 300);
}

// ---- XY point series.

TEST_F(ChartDrawing, XYSeriesInEveryStyle)
{
    SetDocumentGrid(0, 0);
    const int w = 100;
    const int h = 100;
    const std::vector<wxPoint2DDouble> line = {{0.1, 0.5}, {0.9, 0.5}};
    const std::vector<wxPoint2DDouble> three = {{0.1, 0.5}, {0.4, 0.5}, {0.6, 0.5}};
    const std::vector<wxPoint2DDouble> area = {{0.1, 0.5}, {0.5, 0.5}, {0.9, 0.9}};
    const std::vector<wxPoint2DDouble> point = {{0.5, 0.5}};
    struct Case
    {
        std::string name;
        int style;
        const std::vector<wxPoint2DDouble>* points;
        std::function<void(const wxImage&)> check;
        int64_t num_points;
    };
    const auto nothing = [&](const wxImage& image) {
        EXPECT_TRUE(InkBox(image, wxRect(0, 0, w, h), *wxWHITE).IsEmpty());
    };
    // A horizontal line at row 50 from x 10 to 90 of the thickness.
    const auto line_of = [&](int thickness) {
        return [thickness](const wxImage& image) {
            const std::vector<int> rows = RowsOfColour(image, 50, TRACE_COLOUR);
            ASSERT_FALSE(rows.empty());
            EXPECT_NEAR(static_cast<int>(rows.size()), thickness, 1);
            EXPECT_NEAR((rows.front() + rows.back()) / 2.0, 50, 1);
            EXPECT_TRUE(RowsOfColour(image, 2, TRACE_COLOUR).empty());
        };
    };
    std::vector<Case> cases = {
        {"circles", 0, &point,
         [](const wxImage& image) {
             EXPECT_EQ(PixelAt(image, 50, 50), *wxWHITE);
             const wxRect ink = InkBox(image, wxRect(0, 0, 100, 100), *wxWHITE);
             EXPECT_NEAR(ink.GetWidth(), 5, 1);
             EXPECT_NEAR(ink.x, 48, 1);
         },
         1},
        {"pairs", 1, &three,
         [](const wxImage& image) {
             EXPECT_NEAR(ColumnsOfColour(image, 50, TRACE_COLOUR).size(), 31u, 1);
             EXPECT_EQ(PixelAt(image, 50, 50), *wxWHITE);
         },
         3},
        {"filled area without its last point", 14, &area,
         [](const wxImage& image) {
             EXPECT_EQ(PixelAt(image, 30, 45), *wxWHITE);
             EXPECT_EQ(PixelAt(image, 30, 55), TRACE_COLOUR);
             EXPECT_EQ(PixelAt(image, 30, 99), TRACE_COLOUR);
             EXPECT_EQ(PixelAt(image, 70, 80), *wxWHITE);
         },
         2},
        {"style 15", 15, &line, nothing, 2},
        {"style 17", 17, &line, nothing, 2},
        {"a negative style", -1, &line, nothing, 2},
        {"a line of one point", 2, &point, nothing, 1},
        {"a filled area of one point", 14, &point, nothing, 1},
    };
    for (int style = 2; style <= 13; ++style)
        cases.push_back({"line style " + std::to_string(style), style, &line, line_of(std::max(1, style - 2)), 2});
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CZvoBaseChart& chart = NewChart(w, h);
        std::vector<wxPoint2DDouble> points = *test.points;
        chart.m_xy_series = {&points};
        chart.m_series_colours = {TRACE_COLOUR};
        chart.m_series_styles = {test.style};
        test.check(Picture(chart));
        EXPECT_EQ(chart.m_num_points, test.num_points);
        chart.Destroy();
    }
}

// The colour-coded style: each segment in the colour of its end point's y (0 green, 0.5
// yellow, 1 red), the series shifted 10 pixels right and up per series in an area made
// 10 pixels smaller per series at the bottom left, so that every series stays in the chart.
TEST_F(ChartDrawing, TheWaterfallStyleColoursEachSegment)
{
    SetDocumentGrid(0, 0);
    std::vector<wxPoint2DDouble> first = {{0.0, 0.0}, {0.4, 0.0}, {0.6, 0.5}, {0.7, 0.5}, {1.0, 1.0}};
    std::vector<wxPoint2DDouble> second = {{0.0, 0.5}, {0.5, 0.5}};
    CZvoBaseChart& chart = NewChart(220, 120);
    chart.m_xy_series = {&first, &second};
    chart.m_series_colours = {*wxBLACK, *wxBLACK};
    chart.m_series_styles = {16, 16};
    const wxImage image = Picture(chart);
    // Two series: the area is 200 by 100, rows 20 to 120. The first series' segment to
    // (0.4, 0) lies on the bottom row, the segment from 0.6 to 0.7 at row 70; the second
    // series' one at row 60.
    const wxColour green(0, 255, 0);
    const wxColour yellow(255, 255, 0);
    EXPECT_NEAR(RowsOfColour(image, 40, green).front(), 119, 1);
    EXPECT_NEAR(RowsOfColour(image, 130, yellow).front(), 69, 1);
    EXPECT_NEAR(RowsOfColour(image, 60, yellow).front(), 59, 1);
    EXPECT_NEAR(RowsOfColour(image, 60, yellow).size(), 2u, 1);
    // The last segment climbs to (1, 1), the area's top at row 20: its colour is red.
    const std::vector<int> red_rows = RowsOfColour(image, 199, *wxRED);
    ASSERT_FALSE(red_rows.empty());
    EXPECT_NEAR(red_rows.front(), 20, 2);
}

// A waterfall series with many points to a pixel column covers the column from its lowest
// to its highest point, and nothing beyond.
TEST_F(ChartDrawing, ADenseWaterfallColumnSpansItsPoints)
{
    SetDocumentGrid(0, 0);
    std::vector<wxPoint2DDouble> dense;
    for (int i = 0; i < 400; ++i)
        dense.emplace_back(0.05 * i / 399.0, i % 2 ? 0.8 : 0.2);
    dense.emplace_back(1.0, 0.5);
    CZvoBaseChart& chart = NewChart(210, 110);
    chart.m_xy_series = {&dense};
    chart.m_series_colours = {*wxBLACK};
    chart.m_series_styles = {16};
    const wxImage image = Picture(chart);
    // The area is 200 by 100 from row 10: 0.8 at row 30, 0.2 at row 90.
    for (int x : {2, 5, 8}) {
        SCOPED_TRACE(x);
        std::vector<int> rows;
        for (int y = 0; y < image.GetHeight(); ++y)
            if (!SameColour(PixelAt(image, x, y), *wxWHITE))
                rows.push_back(y);
        ASSERT_FALSE(rows.empty());
        EXPECT_NEAR(rows.front(), 30, 1.5);
        EXPECT_NEAR(rows.back(), 90, 1.5);
        EXPECT_EQ(int(rows.size()), rows.back() - rows.front() + 1);
    }
}

// A missing series is skipped; a series without a colour entry is drawn in the second line
// colour; one without a style entry draws nothing.
TEST_F(ChartDrawing, XYSeriesWithoutTheirEntries)
{
    SetDocumentGrid(0, 0);
    std::vector<wxPoint2DDouble> upper = {{0.1, 0.8}, {0.9, 0.8}};
    std::vector<wxPoint2DDouble> lower = {{0.1, 0.2}, {0.9, 0.2}};
    std::vector<wxPoint2DDouble> unstyled = {{0.1, 0.5}, {0.9, 0.5}};
    CZvoBaseChart& chart = NewChart(100, 100);
    chart.SetLineColor(*wxBLACK, SECOND_TRACE_COLOUR);
    chart.m_xy_series = {&upper, nullptr, &lower, &unstyled};
    chart.m_series_colours = {TRACE_COLOUR, *wxRED};
    chart.m_series_styles = {2, 2, 2};
    const wxImage image = Picture(chart);
    EXPECT_TRUE(LinesAt(Runs(RowsOfColour(image, 50, TRACE_COLOUR)), {20}));
    EXPECT_TRUE(LinesAt(Runs(RowsOfColour(image, 50, SECOND_TRACE_COLOUR)), {80}));
    EXPECT_TRUE(RowsOfColour(image, 50, *wxRED).empty());
    EXPECT_TRUE(LinesAt(Runs(DarkColumns(image, 50)), {}));
}

// ---- Point symbols.

TEST_F(ChartDrawing, PointSymbolsFollowTheAspectRatio)
{
    CZvoBaseChart& chart = NewChart(200, 100);
    ASSERT_FLOAT_EQ(chart.m_aspect_ratio, 0.5f);
    const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create());
    struct Case
    {
        const char* name;
        std::function<void(wxGraphicsPath&)> add;
        wxRect2DDouble box;
    };
    const std::vector<Case> cases = {
        {"triangle", [&](wxGraphicsPath& p) { chart.DrawTriangle(p, 50, 50, 10); },
         wxRect2DDouble(50 - 4.33, 45, 8.66, 15)},
        {"square", [&](wxGraphicsPath& p) { chart.DrawSquare(p, 50, 50, 10); }, wxRect2DDouble(45, 40, 10, 20)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        wxGraphicsPath path = gc->CreatePath();
        test.add(path);
        const wxRect2DDouble box = path.GetBox();
        // The path keeps its points in 1/256 of a pixel.
        EXPECT_NEAR(box.m_x, test.box.m_x, 0.01);
        EXPECT_NEAR(box.m_y, test.box.m_y, 0.01);
        EXPECT_NEAR(box.m_width, test.box.m_width, 0.01);
        EXPECT_NEAR(box.m_height, test.box.m_height, 0.01);
    }
    wxGraphicsPath circle = gc->CreatePath();
    chart.DrawCircle(circle, 50, 50, 10, 0);
    EXPECT_EQ(circle.GetBox().m_width, 0.0);
}

// A display of one point has no width to divide: its point stands at the left edge, and
// the drawing goes on with the marks after it.
TEST_F(ChartDrawing, AOnePointDisplayDrawsItsPointAtTheLeftEdge)
{
    SetDocumentGrid(0, 0);
    Show(m_channel, {0.5f});
    CZvoBaseChart& chart = NewChart(200, 100);
    chart.SetDsplChannel(&m_channel, nullptr);
    chart.m_num_cursors = 0;
    EXPECT_TRUE(LinesAt(Runs(RowsOfColour(Picture(chart), 0, TRACE_COLOUR)), {25}));

    std::vector<CMark> marks(1);
    marks[0].m_display_index = 0;
    marks[0].m_y_position = -1;
    TestDisplayWindow().p_mark_vector = &marks;
    EXPECT_TRUE(LinesAt(Runs(DarkColumns(Picture(chart), 60)), {0}));
}
