// The XY chart of the dialogs: what UpdateData fills in, each marker style from pixels,
// the cursors set as fractions, and the drags of modes 1 to 4 with the events they queue.
#include "BaseChartPixels.h"

#include "CXYDataChart.h"
#include "CurveRewrite.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace charttest;

namespace {

using XYSeries = std::vector<wxPoint2DDouble>;

class XYDataChartTest : public BaseChartDrawingTest
{
protected:
    XYDataChartTest() { SetDocumentGrid(0, 0); }

    CXYDataChart& NewXY(int width = 200, int height = 100)
    {
        auto* chart = new CXYDataChart(m_frame, wxID_ANY, wxDefaultPosition, wxSize(width, height));
        SizeChart(*chart, width, height);
        chart->m_num_cursors = 0;
        return *chart;
    }
    // The curves as series to hand over, each light grey.
    static void GreyCurves(std::vector<XYSeries>& curves, std::vector<XYSeries*>& series, std::vector<wxColour>& colours)
    {
        for (XYSeries& curve : curves) {
            series.push_back(&curve);
            colours.emplace_back(192, 192, 192);
        }
    }
};

} // namespace

// ---- Loading.

TEST_F(XYDataChartTest, UpdateDataFillsInColoursAndStyles)
{
    const wxColour red(200, 100, 100);
    const wxColour grey(100, 100, 100);
    const wxColour blue(0, 0, 200);
    XYSeries a, b, c;
    struct Case
    {
        const char* name;
        std::vector<XYSeries*> series;
        std::vector<wxColour> colours;
        std::vector<int> styles;
        std::vector<wxColour> expected_colours;
        std::vector<int> expected_styles;
    };
    // The settings' line width is 2: further series are lines of style 4.
    m_document.GetDisplaySettings().m_graph_line_width = 2;
    const std::vector<Case> cases = {
        {"three series, no colours, no styles", {&a, &b, &c}, {}, {}, {red, grey, grey}, {0, 1, 4}},
        {"one colour and one style for two", {&a, &b}, {blue}, {7}, {blue, grey}, {7, 4}},
        {"more colours and styles than series", {&a}, {blue, red, grey}, {3, 5}, {blue, red, grey}, {3, 5}},
        {"a null series counts", {nullptr, &b}, {}, {}, {red, grey}, {0, 1}},
        {"no series", {}, {}, {}, {red}, {0, 1}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CXYDataChart& chart = NewXY();
        chart.SetDsplChannel(&m_channel, nullptr);
        // The channel gave its colour; the defaults are the ones a new chart has.
        chart.SetLineColor(red, grey);
        float values[4] = {};
        chart.m_data = values;
        std::deque<float> trace;
        chart.m_trace_list = {&trace};
        chart.m_redraw_data = 0;
        chart.m_redraw_background = 0;
        std::vector<XYSeries*> series = test.series;
        std::vector<wxColour> colours = test.colours;
        chart.UpdateData(series, colours, test.styles);
        EXPECT_EQ(chart.m_xy_series, test.series);
        EXPECT_EQ(chart.m_series_colours, test.expected_colours);
        EXPECT_EQ(chart.m_series_styles, test.expected_styles);
        EXPECT_EQ(chart.m_graph_style, 6);
        EXPECT_EQ(chart.m_dspl_channel, nullptr);
        EXPECT_EQ(chart.m_data, nullptr);
        EXPECT_TRUE(chart.m_trace_list.empty());
        EXPECT_EQ(chart.m_num_points, 0);
        EXPECT_EQ(chart.m_num_traces, 0);
        EXPECT_TRUE(chart.m_redraw_data);
        EXPECT_TRUE(chart.m_redraw_background);
        // The owner's vectors stay as they were.
        EXPECT_EQ(colours, test.colours);
        chart.Destroy();
    }
}

// ---- The marker styles.

TEST_F(XYDataChartTest, EachMarkerStyleDrawsItsShape)
{
    const wxColour yellow(255, 255, 0);
    const XYSeries two = {{0.25, 0.5}, {0.75, 0.5}};
    const XYSeries five = {{0.1, 0.5}, {0.2, 0.5}, {0.4, 0.5}, {0.5, 0.5}, {0.7, 0.5}};
    const XYSeries three = {{0.0, 0.5}, {0.5, 0.5}, {1.0, 0.5}};
    const XYSeries one = {{0.5, 0.5}};
    struct Case
    {
        std::string name;
        int style;
        const XYSeries* points;
        // Checks the picture of a 200 × 100 chart.
        std::function<void(const wxImage&)> check;
        int64_t num_points;
    };
    const auto nothing = [](const wxImage& image) {
        EXPECT_TRUE(InkBox(image, wxRect(0, 0, 200, 100), *wxWHITE).IsEmpty());
    };
    const auto line_of = [](int width) {
        return [width](const wxImage& image) {
            const std::vector<std::pair<int, int>> runs = Runs(RowsOfColour(image, 100, TRACE_COLOUR));
            ASSERT_EQ(runs.size(), 1u);
            EXPECT_EQ(runs[0].second - runs[0].first + 1, width);
            EXPECT_NEAR((runs[0].first + runs[0].second) / 2.0, 50, 1);
        };
    };
    std::vector<Case> cases = {
        {"dots: radius 1 with a 2-pixel pen, filled to the centre", 0, &two,
         [](const wxImage& image) {
             for (const int centre : {50, 150}) {
                 const wxRect dot = InkBox(image, wxRect(centre - 10, 40, 20, 20), *wxWHITE);
                 EXPECT_LE(dot.width, 5);
                 EXPECT_LE(dot.height, 5);
                 EXPECT_EQ(PixelAt(image, centre, 50), TRACE_COLOUR);
                 EXPECT_EQ(PixelAt(image, centre - 1, 49), TRACE_COLOUR);
             }
             EXPECT_TRUE(InkBox(image, wxRect(60, 0, 80, 100), *wxWHITE).IsEmpty());
         },
         2},
        {"a dot for a single point", 0, &one,
         [](const wxImage& image) { EXPECT_FALSE(InkBox(image, wxRect(90, 40, 20, 20), *wxWHITE).IsEmpty()); }, 1},
        {"pairs: the fifth point stands alone", 1, &five,
         [](const wxImage& image) {
             const std::vector<std::pair<int, int>> runs = Runs(ColumnsOfColour(image, 50, TRACE_COLOUR));
             ASSERT_EQ(runs.size(), 2u);
             EXPECT_NEAR(runs[0].first, 20, 1);
             EXPECT_NEAR(runs[0].second, 40, 1);
             EXPECT_NEAR(runs[1].first, 80, 1);
             EXPECT_NEAR(runs[1].second, 100, 1);
         },
         5},
        {"an area under all but the last point", 14, &three,
         [](const wxImage& image) {
             EXPECT_EQ(PixelAt(image, 50, 75), TRACE_COLOUR);
             EXPECT_EQ(PixelAt(image, 50, 40), *wxWHITE);
             EXPECT_EQ(PixelAt(image, 150, 75), *wxWHITE);
         },
         2},
        {"an area of two points encloses nothing", 14, &two, nothing, 1},
        {"style 15", 15, &three, nothing, 3},
        {"style 17", 17, &three, nothing, 3},
        {"style -1", -1, &three, nothing, 3},
        {"a line of one point", 5, &one, nothing, 1},
    };
    for (const int style : {2, 3, 5, 13})
        cases.push_back({"line style " + std::to_string(style), style, &three, line_of(std::max(1, style - 2)), 3});
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CXYDataChart& chart = NewXY();
        std::vector<XYSeries*> series = {const_cast<XYSeries*>(test.points)};
        std::vector<wxColour> colours = {TRACE_COLOUR};
        chart.UpdateData(series, colours, {test.style});
        test.check(Picture(chart));
        EXPECT_EQ(chart.m_num_points, test.num_points);
        chart.Destroy();
    }

    // The waterfall: the third of three series 20 pixels right and up in a 170 × 70 area at
    // the bottom left; a segment ending at 0.5 is yellow; a null series is skipped but counts.
    CXYDataChart& chart = NewXY();
    XYSeries flat = {{0.0, 0.5}, {1.0, 0.5}};
    std::vector<XYSeries*> series = {&flat, nullptr, &flat};
    std::vector<wxColour> colours = {TRACE_COLOUR};
    chart.UpdateData(series, colours, {16, 16, 16});
    const wxImage image = Picture(chart);
    KeepPicture(image, "xy_waterfall");
    const std::vector<int> rows = RowsOfColour(image, 100, yellow);
    ASSERT_EQ(Runs(rows).size(), 2u);
    EXPECT_NEAR(Runs(rows)[0].first, 45, 1);
    EXPECT_NEAR(Runs(rows)[1].first, 65, 1);
    const std::vector<std::pair<int, int>> top = Runs(ColumnsOfColour(image, 45, yellow));
    ASSERT_EQ(top.size(), 1u);
    EXPECT_NEAR(top[0].first, 20, 2);
    EXPECT_NEAR(top[0].second, 190, 2);
}

// A 1-pixel line with more points than the chart has columns, ordered by x, is laid down
// as its columns' runs of rows instead of being stroked: the rows its segments set, each
// stroked on its own by the toolkit (which rounds the ends of near-vertical segments by a
// few rows), without the spikes the stroker's joins add to a zigzag path; in the series'
// order among the stroked ones.
TEST_F(XYDataChartTest, DenseOrderedLinesSetTheirSegmentsPixels)
{
    const int w = 200;
    const int h = 100;
    std::mt19937 random(78);
    std::uniform_real_distribution<double> value(0.1, 0.9);
    XYSeries dense;
    for (int k = 0; k < 1500; ++k)
        dense.emplace_back(k / 1499.0, value(random));
    const auto pixel = [&](const wxPoint2DDouble& p) { return wxPoint2DDouble(p.m_x * w, (1 - p.m_y) * h); };
    const wxPen pen = *wxThePenList->FindOrCreatePen(TRACE_COLOUR, 1, wxPENSTYLE_SOLID);
    const wxImage segments = PaintOnWhite(w, h, [&](wxGraphicsContext* gc) {
        gc->SetPen(pen);
        for (size_t i = 0; i + 1 < dense.size(); ++i) {
            wxGraphicsPath path = gc->CreatePath();
            path.MoveToPoint(pixel(dense[i]));
            path.AddLineToPoint(pixel(dense[i + 1]));
            gc->StrokePath(path);
        }
    });
    XYSeries reversed(dense.rbegin(), dense.rend());
    const wxImage path_stroke = PaintOnWhite(w, h, [&](wxGraphicsContext* gc) {
        wxGraphicsPath path = gc->CreatePath();
        path.MoveToPoint(pixel(reversed[0]));
        for (size_t i = 1; i < reversed.size(); ++i)
            path.AddLineToPoint(pixel(reversed[i]));
        gc->SetPen(pen);
        gc->StrokePath(path);
    });

    CXYDataChart& chart = NewXY(w, h);
    std::vector<XYSeries*> series = {&dense};
    std::vector<wxColour> colours = {TRACE_COLOUR};
    chart.UpdateData(series, colours, {2});
    wxImage image = Picture(chart);
    EXPECT_EQ(chart.m_num_points, 1500);
    int exact = 0;
    for (int x = 0; x < w; ++x) {
        const std::vector<int> a = RowsOfColour(image, x, TRACE_COLOUR);
        const std::vector<int> b = RowsOfColour(segments, x, TRACE_COLOUR);
        ASSERT_FALSE(a.empty()) << "column " << x;
        ASSERT_FALSE(b.empty()) << "column " << x;
        exact += a == b ? 1 : 0;
        EXPECT_EQ(Runs(a).size(), 1u) << "column " << x;
        EXPECT_NEAR(a.front(), b.front(), 3) << "column " << x;
        EXPECT_NEAR(a.back(), b.back(), 3) << "column " << x;
    }
    EXPECT_GE(exact, w * 3 / 4);

    // Out of x order (here backwards, as a loop runs half of its way) the line is written
    // pixel step by pixel step, without smoothing: inside the rows the segments' smoothed
    // pixels cover (within the half pixel its whole-pixel ends may move a steep segment
    // sideways), one run a column, without the joins' spikes of the stroked path.
    series = {&reversed};
    chart.UpdateData(series, colours, {2});
    image = Picture(chart);
    int spiked = 0;
    for (int x = 0; x < w; ++x) {
        const std::vector<int> a = RowsOfColour(image, x, TRACE_COLOUR);
        const std::vector<int> b = RowsOfColour(segments, x, TRACE_COLOUR);
        const std::vector<int> stroked = RowsOfColour(path_stroke, x, TRACE_COLOUR);
        ASSERT_FALSE(a.empty()) << "column " << x;
        EXPECT_EQ(Runs(a).size(), 1u) << "column " << x;
        EXPECT_GE(a.front(), b.front() - 5) << "column " << x;
        EXPECT_LE(a.back(), b.back() + 5) << "column " << x;
        spiked += stroked.size() > a.size() ? 1 : 0;
    }
    EXPECT_GT(spiked, 0);
    chart.Destroy();

    // A wide stroked line over the dense one, then under it.
    XYSeries flat = {{0.0, 0.5}, {1.0, 0.5}};
    for (const bool dense_first : {true, false}) {
        SCOPED_TRACE(dense_first ? "dense first" : "stroked first");
        CXYDataChart& chart = NewXY(w, h);
        std::vector<XYSeries*> series = {&dense, &flat};
        std::vector<wxColour> colours = {TRACE_COLOUR, SECOND_TRACE_COLOUR};
        std::vector<int> styles = {2, 5};
        if (!dense_first) {
            std::swap(series[0], series[1]);
            std::swap(colours[0], colours[1]);
            std::swap(styles[0], styles[1]);
        }
        chart.UpdateData(series, colours, styles);
        const wxImage image = Picture(chart);
        int over = 0;
        for (int x = 0; x < w; ++x)
            over += SameColour(PixelAt(image, x, 50), dense_first ? SECOND_TRACE_COLOUR : TRACE_COLOUR) ? 1 : 0;
        EXPECT_GT(over, w * 9 / 10);
        chart.Destroy();
    }
}

// A line with many points per pixel column is drawn through its columns' first, lowest,
// highest and last points: every column shows the vertical extent of the line through all
// of its points (to a pixel), thin pens laid down as runs and wider ones stroked.
TEST_F(XYDataChartTest, ReducedDenseLinesKeepEveryColumnsExtent)
{
    const int w = 200;
    const int h = 120;
    std::mt19937 random(79);
    std::normal_distribution<double> step(0.0, 0.02);
    std::uniform_int_distribution<int> spike(0, 400);
    XYSeries dense;
    double y = 0.5;
    for (int k = 0; k < 8000; ++k) {
        y = std::clamp(y + step(random), 0.1, 0.9);
        // Now and then a spike of one point, up or down.
        const int s = spike(random);
        dense.emplace_back(k / 7999.0, s == 0 ? 0.95 : s == 1 ? 0.05 : y);
    }
    const auto pixel = [&](const wxPoint2DDouble& p) { return wxPoint2DDouble(p.m_x * w, (1 - p.m_y) * h); };
    // Within a pixel in every column; an even pen, whose joins the toolkit rounds to whole
    // pixels differently along another path, within 3 pixels in a few columns.
    const auto extent_matches = [&](const wxImage& drawn, const std::function<std::vector<int>(int)>& plain_rows,
                                    int few_columns_within) {
        int beyond_a_pixel = 0;
        for (int x = 0; x < w; ++x) {
            const std::vector<int> a = RowsOfColour(drawn, x, TRACE_COLOUR);
            const std::vector<int> b = plain_rows(x);
            ASSERT_EQ(a.empty(), b.empty()) << "column " << x;
            if (a.empty())
                continue;
            const int off = std::max(std::abs(a.front() - b.front()), std::abs(a.back() - b.back()));
            EXPECT_LE(off, few_columns_within) << "column " << x;
            beyond_a_pixel += off > 1 ? 1 : 0;
        }
        EXPECT_LE(beyond_a_pixel, w / 50);
    };
    std::vector<XYSeries*> series = {&dense};
    std::vector<wxColour> colours = {TRACE_COLOUR};

    // The 1-pixel pen: every segment through every point stroked on its own (the toolkit
    // sets a pixel of a single segment where its centre lies within half a pixel of it).
    {
        const wxImage plain = PaintOnWhite(w, h, [&](wxGraphicsContext* gc) {
            gc->SetPen(*wxThePenList->FindOrCreatePen(TRACE_COLOUR, 1, wxPENSTYLE_SOLID));
            for (size_t i = 0; i + 1 < dense.size(); ++i) {
                wxGraphicsPath path = gc->CreatePath();
                path.MoveToPoint(pixel(dense[i]));
                path.AddLineToPoint(pixel(dense[i + 1]));
                gc->StrokePath(path);
            }
        });
        CXYDataChart& chart = NewXY(w, h);
        chart.UpdateData(series, colours, {3});
        const wxImage image = Picture(chart);
        EXPECT_EQ(chart.m_num_points, 8000);
        SCOPED_TRACE("1-pixel pen");
        extent_matches(
            image, [&](int x) { return RowsOfColour(plain, x, TRACE_COLOUR); }, 1);
        chart.Destroy();
    }
    // Wider pens: the stroke through every point.
    for (const int width : {2, 3, 5}) {
        SCOPED_TRACE(testing::Message() << "pen of " << width);
        const wxImage plain = PaintOnWhite(w, h, [&](wxGraphicsContext* gc) {
            wxGraphicsPath path = gc->CreatePath();
            path.MoveToPoint(pixel(dense[0]));
            for (size_t i = 1; i < dense.size(); ++i)
                path.AddLineToPoint(pixel(dense[i]));
            gc->SetPen(*wxThePenList->FindOrCreatePen(TRACE_COLOUR, width, wxPENSTYLE_SOLID));
            gc->StrokePath(path);
        });
        CXYDataChart& chart = NewXY(w, h);
        chart.UpdateData(series, colours, {width + 2});
        const wxImage image = Picture(chart);
        extent_matches(
            image, [&](int x) { return RowsOfColour(plain, x, TRACE_COLOUR); }, width % 2 == 0 ? 3 : 1);
        chart.Destroy();
    }
}

// ---- The cursors.

TEST_F(XYDataChartTest, CursorsAreSetAsFractionsInEveryMode)
{
    CXYDataChart& chart = NewXY();
    struct Case
    {
        const char* name;
        int mode;
        std::vector<float> positions;
        int divisor;
        std::vector<float> heights;
        int count;
        float fraction1;
        float height2;
    };
    const std::vector<Case> cases = {
        {"mode 1 over a divisor", 1, {10, 30}, 40, {0.5f}, 2, 0.25f, 0.0f},
        {"mode 2 over a divisor", 2, {10, 30}, 40, {0.5f, 0.7f}, 2, 0.25f, 0.7f},
        {"a divisor of 0 counts as 1", 1, {0.3f, 0.6f}, 0, {}, 2, 0.3f, 0.0f},
        {"a negative divisor", 6, {0.3f, 0.6f}, -4, {}, 2, 0.3f, 0.0f},
        {"20 positions keep 16", 1, std::vector<float>(20, 2.0f), 4, {}, 16, 0.5f, 0.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<wxString> labels = {"a", "b"};
        EXPECT_EQ(
            chart.SetMultipleCursors(test.mode, test.positions, test.divisor, labels, false, test.heights, *wxGREEN),
            test.count);
        EXPECT_EQ(chart.m_num_cursors, test.count);
        EXPECT_EQ(chart.m_cursor_mode, test.mode);
        EXPECT_EQ(chart.m_num_points, std::max(1, test.divisor));
        EXPECT_FALSE(chart.m_movable_cursors);
        EXPECT_EQ(chart.m_cursor_colour, *wxGREEN);
        EXPECT_FLOAT_EQ(chart.m_cursor_fraction[0], test.fraction1);
        EXPECT_FLOAT_EQ(chart.m_cursor_location[0], test.fraction1);
        EXPECT_FLOAT_EQ(chart.m_cursor_label_y[1], test.height2);
        EXPECT_EQ(chart.m_cursor_labels, labels);
        std::vector<float> fractions = {9};
        chart.GetOnlyCursorLocations(fractions);
        ASSERT_EQ(fractions.size(), static_cast<size_t>(test.count));
        for (int i = 0; i < test.count; ++i)
            EXPECT_FLOAT_EQ(fractions[i], test.positions[i] / std::max(1, test.divisor));
    }
    chart.m_num_cursors = 0;
    std::vector<float> fractions = {9};
    chart.GetOnlyCursorLocations(fractions);
    EXPECT_TRUE(fractions.empty());
}

namespace {

// One mouse step on a 200 × 100 XY chart and what holds after it.
struct XYMouseStep
{
    const char* name;
    ChartMouse mouse;
    int active;
    // Fraction of cursor 1 (modes 1, 2), the offset step (mode 3) or the x of outline
    // point 1 (mode 4, the y of point 0 when y_of_point0 is set).
    float value;
    int moves;
    int offsets;
};

struct XYModeCase
{
    const char* name;
    std::function<void(CXYDataChart&)> setup;
    std::vector<XYMouseStep> steps;
    std::function<float(const CXYDataChart&)> value;
};

} // namespace

TEST_F(XYDataChartTest, DragsInModesOneToFour)
{
    std::vector<wxString> none;
    std::vector<wxPoint2DDouble> square = {{0.2, 0.2}, {0.8, 0.2}, {0.8, 0.8}, {0.2, 0.8}};
    const auto cursor1 = [](const CXYDataChart& c) { return c.m_cursor_fraction[0]; };
    const std::vector<XYModeCase> modes = {
        {"mode 1: vertical cursors",
         [&](CXYDataChart& c) {
             c.SetMultipleCursors(1, {0.25f, 0.75f}, 1, none, true, {}, *wxBLUE);
         },
         {
             {"press within the tolerance grabs", {wxEVT_LEFT_DOWN, 53, 50, true}, 1, 0.25f, 0, 0},
             {"the motion moves it", {wxEVT_MOTION, 80, 50, true}, 1, 0.4f, 1, 0},
             {"no move still reports", {wxEVT_MOTION, 80, 50, true}, 1, 0.4f, 2, 0},
             {"left of the chart: 0", {wxEVT_MOTION, -10, 50, true}, 1, 0.0f, 3, 0},
             {"past the right edge: above 1", {wxEVT_MOTION, 260, 50, true}, 1, 1.3f, 4, 0},
             {"release", {wxEVT_LEFT_UP, 260, 50, false}, -1, 1.3f, 4, 0},
             {"exactly the tolerance away: no grab", {wxEVT_LEFT_DOWN, 155, 50, true}, -1, 1.3f, 4, 0},
             {"on cursor 2", {wxEVT_LEFT_DOWN, 150, 50, true}, 2, 1.3f, 4, 0},
         },
         cursor1},
        {"mode 2: horizontal cursors",
         [&](CXYDataChart& c) {
             c.SetMultipleCursors(2, {0.3f, 0.9f}, 1, none, true, {}, *wxBLUE);
         },
         {
             {"press", {wxEVT_LEFT_DOWN, 10, 32, true}, 1, 0.3f, 0, 0},
             {"down", {wxEVT_MOTION, 10, 60, true}, 1, 0.6f, 1, 0},
             {"above the top: 0", {wxEVT_MOTION, 10, -5, true}, 1, 0.0f, 2, 0},
         },
         cursor1},
        {"mode 3: offset",
         [&](CXYDataChart& c) { c.SetMultipleCursors(3, {0.5f}, 1, none, true, {}, *wxBLUE); },
         {
             {"the press reports nothing", {wxEVT_LEFT_DOWN, 10, 50, true}, -1, 0.0f, 0, 0},
             {"up by 10 pixels", {wxEVT_MOTION, 10, 40, true}, -1, 0.1f, 0, 1},
             {"no vertical move", {wxEVT_MOTION, 30, 40, true}, -1, 0.0f, 0, 1},
             {"down by 20", {wxEVT_MOTION, 30, 60, true}, -1, -0.2f, 0, 2},
             {"release", {wxEVT_LEFT_UP, 30, 60, false}, -1, -0.2f, 0, 2},
             {"a new press", {wxEVT_LEFT_DOWN, 30, 10, true}, -1, -0.2f, 0, 2},
         },
         [](const CXYDataChart& c) { return c.m_offset_step; }},
        {"mode 4: the polygon's right edge",
         [&](CXYDataChart& c) { c.SetPolygonCursor(square, *wxBLUE); },
         {
             {"press on the right edge (edge 3)", {wxEVT_LEFT_DOWN, 162, 50, true}, 3, 0.8f, 0, 0},
             {"moves sideways with both ends", {wxEVT_MOTION, 170, 30, true}, 3, 0.85f, 1, 0},
             {"release", {wxEVT_LEFT_UP, 170, 30, false}, -1, 0.85f, 1, 0},
         },
         [](const CXYDataChart& c) { return static_cast<float>(c.m_polygon_points[1].m_x); }},
        {"mode 4: the polygon's bottom edge",
         [&](CXYDataChart& c) { c.SetPolygonCursor(square, *wxBLUE); },
         {
             {"press on the bottom edge (edge 2)", {wxEVT_LEFT_DOWN, 100, 78, true}, 2, 0.2f, 0, 0},
             {"moves down, unclamped", {wxEVT_MOTION, 120, 110, true}, 2, -0.1f, 1, 0},
         },
         [](const CXYDataChart& c) { return static_cast<float>(c.m_polygon_points[0].m_y); }},
        {"mode 4: sloped edges are never grabbed",
         [&](CXYDataChart& c) {
             std::vector<wxPoint2DDouble> triangle = {{0.2, 0.2}, {0.8, 0.2}, {0.5, 0.8}};
             c.SetPolygonCursor(triangle, *wxBLUE);
         },
         {
             {"press on a sloped edge", {wxEVT_LEFT_DOWN, 130, 50, true}, -1, 0.8f, 0, 0},
             {"motion", {wxEVT_MOTION, 150, 50, true}, -1, 0.8f, 0, 0},
         },
         [](const CXYDataChart& c) { return static_cast<float>(c.m_polygon_points[1].m_x); }},
        {"mode 6: labelled cursors cannot be dragged",
         [&](CXYDataChart& c) { c.SetMultipleCursors(6, {0.25f}, 1, none, true, {}, *wxBLUE); },
         {
             {"press", {wxEVT_LEFT_DOWN, 50, 50, true}, -1, 0.25f, 0, 0},
             {"motion", {wxEVT_MOTION, 80, 50, true}, -1, 0.25f, 0, 0},
         },
         cursor1},
        {"immovable cursors",
         [&](CXYDataChart& c) { c.SetMultipleCursors(1, {0.25f}, 1, none, false, {}, *wxBLUE); },
         {
             {"press", {wxEVT_LEFT_DOWN, 50, 50, true}, -1, 0.25f, 0, 0},
             {"motion", {wxEVT_MOTION, 80, 50, true}, -1, 0.25f, 0, 0},
         },
         cursor1},
    };
    for (const XYModeCase& mode : modes) {
        SCOPED_TRACE(mode.name);
        CXYDataChart& chart = NewXY();
        mode.setup(chart);
        const float location0 = chart.m_cursor_location[0];
        CEventCount moves(m_frame, wxEVT_ZVO_CHART_CURSORS_MOVE, chart.GetId());
        CEventCount offsets(m_frame, wxEVT_ZVO_CHART_OFFSET_CHANGE, chart.GetId());
        for (const XYMouseStep& step : mode.steps) {
            SCOPED_TRACE(step.name);
            EXPECT_TRUE(SendChartMouse(chart, step.mouse));
            Deliver(chart);
            EXPECT_EQ(chart.m_active_cursor, step.active);
            EXPECT_NEAR(mode.value(chart), step.value, 1e-6);
            EXPECT_EQ(moves.Count(), step.moves);
            EXPECT_EQ(offsets.Count(), step.offsets);
        }
        // Line cursors report their fractions as locations; the offset drag leaves them.
        if (chart.m_cursor_mode == 1 || chart.m_cursor_mode == 2)
            EXPECT_EQ(chart.m_cursor_location[0], chart.m_cursor_fraction[0]);
        else if (chart.m_cursor_mode == 3)
            EXPECT_EQ(chart.m_cursor_location[0], location0);
        chart.Destroy();
    }
}

// A left double click is reported in every mode, movable or not, as fractions from the
// left and the bottom.
TEST_F(XYDataChartTest, ADoubleClickIsReportedAsFractions)
{
    CXYDataChart& chart = NewXY(400, 200);
    std::vector<wxString> none;
    chart.SetMultipleCursors(1, {0.25f}, 1, none, false, {}, *wxBLUE);
    CEventCount clicks(m_frame, wxEVT_ZVO_CHART_MOUSE_DBL_CLICK, chart.GetId());
    for (const wxPoint at : {wxPoint(0, 0), wxPoint(200, 100), wxPoint(100, 150)}) {
        EXPECT_TRUE(SendChartMouse(chart, {wxEVT_LEFT_DCLICK, at.x, at.y, true}));
        EXPECT_FLOAT_EQ(chart.m_dclick_x, at.x / 400.0f);
        EXPECT_FLOAT_EQ(chart.m_dclick_y, 1.0f - at.y / 200.0f);
    }
    EXPECT_EQ(clicks.Count(), 0);
    Deliver(chart);
    EXPECT_EQ(clicks.Count(), 3);
}

// ---- Many thin series, drawn by reduction.

namespace {

// count curves of points each, a bump of its own height and place across a plot, as the
// spike and segment graphs show them.
std::vector<XYSeries> Bumps(size_t count, int points, double lift = 0.0)
{
    std::vector<XYSeries> curves(count);
    for (size_t k = 0; k < count; ++k) {
        for (int j = 0; j < points; ++j) {
            const double t = double(j) / (points - 1);
            const double centre = 0.3 + 0.4 * double(k % 11) / 10;
            curves[k].emplace_back(t, lift + 0.2 + 0.6 * double(1 + k % 5) / 5 *
                                                   std::exp(-60 * (t - centre) * (t - centre)) +
                                          0.01 * double(k % 3));
        }
    }
    return curves;
}

} // namespace

// Thousands of points in thin lines and dots are laid into a picture of series numbers and
// coloured from it: each series' pixels where stroking every series in its turn sets them
// (but for a few on the pen's reach), a later one over the ones before, the highlighted
// curve black where no later curve covers it, the dots filled discs.
// A bitmap's memory DC takes the reduced drawing straight into its pixels: the same
// pixels as through the chart's own picture (where the DC's clip leaves out a pixel), the
// polygon's slanted edges unsmoothed in both.
TEST_F(XYDataChartTest, ABitmapTakesTheReducedDrawingAsThePictureHoldsIt)
{
    const int w = 300;
    const int h = 200;
    std::vector<XYSeries> curves = Bumps(300, 80);
    std::vector<XYSeries*> series;
    std::vector<wxColour> colours;
    GreyCurves(curves, series, colours);
    CXYDataChart& chart = NewXY(w, h);
    chart.UpdateData(series, colours, std::vector<int>(series.size(), 2));
    ASSERT_TRUE(chart.ReducesSeries());
    std::vector<wxPoint2DDouble> polygon = {{0.1, 0.1}, {0.8, 0.3}, {0.6, 0.9}};
    chart.SetPolygonCursor(polygon, *wxBLUE);
    const wxImage direct = Picture(chart);

    wxBitmap bitmap(w, h, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(chart.GetBackgroundColour()));
        dc.Clear();
        wxRegion clip(0, 0, w, h);
        clip.Subtract(wxRect(w - 1, h - 1, 1, 1));
        dc.SetDeviceClippingRegion(clip);
        chart.PaintInto(dc);
    }
    wxImage through = bitmap.ConvertToImage();
    ASSERT_EQ(through.GetSize(), direct.GetSize());
    through.SetRGB(w - 1, h - 1, direct.GetRed(w - 1, h - 1), direct.GetGreen(w - 1, h - 1),
                   direct.GetBlue(w - 1, h - 1));
    EXPECT_EQ(PixelsApart(direct, through), 0);
    EXPECT_GT(CountOfColour(direct, *wxBLUE), w / 2);
    EXPECT_GT(CountOfColour(direct, wxColour(192, 192, 192)), w);
}

// A bitmap handed out keeps its picture while its holder keeps it, whatever the chart draws
// after; one let go is drawn into again, with the picture a new chart draws, at each size.
TEST_F(XYDataChartTest, ABitmapHandedOutKeepsItsPictureAndOneLetGoIsDrawnAnew)
{
    const int w = 240;
    const int h = 160;
    std::vector<XYSeries> curves = Bumps(300, 80);
    std::vector<XYSeries*> series;
    std::vector<wxColour> colours;
    GreyCurves(curves, series, colours);
    const auto hand_over = [&](CXYDataChart& chart, size_t highlighted) {
        std::vector<wxColour> shown = colours;
        shown[highlighted] = *wxBLACK;
        chart.UpdateData(series, shown, std::vector<int>(series.size(), 2));
    };
    const auto fresh_picture = [&](int width, size_t highlighted) {
        CXYDataChart& fresh = NewXY(width, h);
        hand_over(fresh, highlighted);
        const wxImage picture = Picture(fresh);
        fresh.Destroy();
        return picture;
    };
    CXYDataChart& chart = NewXY(w, h);
    hand_over(chart, 10);
    ASSERT_TRUE(chart.ReducesSeries());
    const wxBitmap held = chart.GetBitmap();
    const wxImage first = held.ConvertToImage();
    EXPECT_EQ(PixelsApart(first, fresh_picture(w, 10)), 0);
    hand_over(chart, 200);
    const wxBitmap second = chart.GetBitmap();
    EXPECT_EQ(PixelsApart(held.ConvertToImage(), first), 0);
    EXPECT_EQ(PixelsApart(second.ConvertToImage(), fresh_picture(w, 200)), 0);
    EXPECT_GT(PixelsApart(first, second.ConvertToImage()), 0);
    // Let go, the bitmaps are drawn into again: the pictures of the chart as it is then.
    for (const auto& [width, highlighted] : std::vector<std::pair<int, size_t>>{{w, 30}, {w, 10}, {w + 9, 30}, {w, 50}}) {
        SCOPED_TRACE(testing::Message() << width << " wide, curve " << highlighted);
        if (chart.m_width != width)
            SizeChart(chart, width, h);
        hand_over(chart, highlighted);
        EXPECT_EQ(PixelsApart(Picture(chart), fresh_picture(width, highlighted)), 0);
    }
    EXPECT_EQ(PixelsApart(held.ConvertToImage(), first), 0);
    chart.Destroy();
}

// A bitmap drawn into again takes the picture of the chart as it is then, whether the chart
// paints through a picture of its own (many thin series, which fill every pixel themselves)
// or straight through the bitmap's context (a few points, on the background cleared first),
// in either order and after a new background.
TEST_F(XYDataChartTest, ABitmapDrawnAgainOnEitherPaintPathHoldsNothingOfTheOneBefore)
{
    const int w = 240;
    const int h = 160;
    std::vector<XYSeries> curves = Bumps(300, 80);
    std::vector<XYSeries*> many;
    std::vector<wxColour> grey;
    GreyCurves(curves, many, grey);
    XYSeries corner = {{0.05, 0.9}, {0.2, 0.95}};
    std::vector<XYSeries*> few = {&corner};
    std::vector<wxColour> blue = {*wxBLUE};
    const auto hand_over = [&](CXYDataChart& chart, bool dense, const wxColour& background) {
        chart.SetBackgroundColour(background);
        if (dense)
            chart.UpdateData(many, grey, std::vector<int>(many.size(), 2));
        else
            chart.UpdateData(few, blue, {2});
    };
    const wxColour light(250, 240, 200);
    const wxColour dark(20, 30, 60);
    CXYDataChart& chart = NewXY(w, h);
    for (const auto& [dense, background] :
         std::vector<std::pair<bool, wxColour>>{{true, light}, {false, dark}, {true, dark}, {false, light}, {false, dark}}) {
        SCOPED_TRACE(testing::Message() << (dense ? "many series" : "a few points") << " on "
                                        << background.GetAsString().ToStdString());
        hand_over(chart, dense, background);
        EXPECT_EQ(chart.ReducesSeries(), dense);
        CXYDataChart& fresh = NewXY(w, h);
        hand_over(fresh, dense, background);
        const wxImage expected = Picture(fresh);
        fresh.Destroy();
        const wxImage picture = Picture(chart);
        EXPECT_EQ(PixelsApart(picture, expected), 0);
        EXPECT_GT(CountOfColour(picture, background), w * h / 2);
    }
    chart.Destroy();
}

TEST_F(XYDataChartTest, ManyThinSeriesAreDrawnWhereEachIsStroked)
{
    const int w = 300;
    const int h = 200;
    std::vector<XYSeries> curves = Bumps(300, 80);
    XYSeries dots;
    for (int i = 0; i < 400; ++i)
        dots.emplace_back(double((i * 7919) % 1000) / 1000.0, double((i * 104729) % 1000) / 1000.0);
    const wxColour grey(192, 192, 192);
    std::vector<XYSeries*> series;
    std::vector<wxColour> colours;
    std::vector<int> styles;
    for (size_t k = 0; k < curves.size(); ++k) {
        series.push_back(&curves[k]);
        colours.push_back(k == 150 ? *wxBLACK : grey);
        styles.push_back(k % 2 ? 3 : 2);
    }
    series.push_back(&dots);
    colours.push_back(TRACE_COLOUR);
    styles.push_back(0);
    CXYDataChart& chart = NewXY(w, h);
    chart.UpdateData(series, colours, styles);
    EXPECT_TRUE(chart.ReducesSeries());
    const wxImage image = Picture(chart);
    EXPECT_EQ(chart.CoverBuilds(), 1u);
    EXPECT_EQ(chart.m_num_points, 400);
    KeepPicture(image, "xy_reduced_series");

    // The same series stroked one after the other.
    bool offset = false;
    const wxImage stroked = PaintOnWhite(w, h, [&](wxGraphicsContext* gc) {
        offset = gc->OffsetEnabled();
        const auto pixel = [&](const wxPoint2DDouble& p) { return wxPoint2DDouble(p.m_x * w, (1 - p.m_y) * h); };
        for (size_t k = 0; k < series.size(); ++k) {
            wxGraphicsPath path = gc->CreatePath();
            const XYSeries& points = *series[k];
            if (styles[k] == 0) {
                for (const wxPoint2DDouble& p : points)
                    path.AddCircle(pixel(p).m_x, pixel(p).m_y, 1.0);
            } else {
                path.MoveToPoint(pixel(points[0]));
                for (size_t i = 1; i < points.size(); ++i)
                    path.AddLineToPoint(pixel(points[i]));
            }
            gc->SetPen(*wxThePenList->FindOrCreatePen(colours[k], styles[k] == 0 ? 2 : 1, wxPENSTYLE_SOLID));
            gc->StrokePath(path);
        }
    });
    const int inked = w * h - CountOfColour(stroked, *wxWHITE);
    ASSERT_GT(inked, w * h / 10);
    EXPECT_LE(PixelsApart(image, stroked), inked / 50);
    for (const wxColour& c : {grey, *wxBLACK, TRACE_COLOUR}) {
        const int a = CountOfColour(image, c);
        const int b = CountOfColour(stroked, c);
        EXPECT_GT(a, 0);
        EXPECT_NEAR(a, b, b / 25 + 2);
    }
    (void)offset;

    // Below the threshold the series are stroked as before.
    std::vector<XYSeries*> few(series.begin(), series.begin() + 10);
    std::vector<wxColour> few_colours(colours.begin(), colours.begin() + 10);
    CXYDataChart& small = NewXY(w, h);
    small.UpdateData(few, few_colours, {2, 3, 2, 3, 2, 3, 2, 3, 2, 3});
    EXPECT_FALSE(small.ReducesSeries());
    Picture(small);
    EXPECT_EQ(small.CoverBuilds(), 0u);
    // A series the reduction does not draw (a wide line, an area, see-through colours) draws
    // them all as before.
    CXYDataChart& other = NewXY(w, h);
    std::vector<int> wide = styles;
    wide[5] = 4;
    other.UpdateData(series, colours, wide);
    EXPECT_FALSE(other.ReducesSeries());
    std::vector<wxColour> seen_through = colours;
    seen_through[7] = wxColour(10, 10, 10, 100);
    other.UpdateData(series, seen_through, styles);
    EXPECT_FALSE(other.ReducesSeries());
    chart.Destroy();
    small.Destroy();
    other.Destroy();
}

// Curves handed as the samples they are made of (CLineOutline::ReadSamples) draw the picture
// the same curves handed as their points draw, pixel for pixel, whether the chart reduces them
// or strokes them, as lines or dots, with a long line among them, one going back in x, or
// without versions; their points are written only where the chart reads them (a short line
// whose x never goes back, laid into the reduced picture, has none of its points written).
TEST_F(XYDataChartTest, CurvesHandedAsTheirSamplesDrawAsTheirPoints)
{
    const int w = 280;
    const int h = 170;
    struct Case
    {
        const char* name;
        int style;
        // Whether the first curve's colour is seen through (nothing is then reduced).
        bool seen_through;
        size_t long_curve_points;
        bool one_goes_back;
        bool versions;
        bool reduces;
    };
    const std::vector<Case> cases = {
        {"thin lines, reduced", 2, false, 0, false, true, true},
        {"thin lines, stroked", 3, true, 0, false, true, false},
        {"dots", 0, false, 0, false, true, true},
        {"a long line among them", 2, false, 5000, false, true, true},
        {"one going back in x", 3, false, 0, true, true, true},
        {"without versions", 2, false, 0, false, false, true},
    };
    const float gap = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        constexpr size_t CURVES = 60;
        std::vector<std::vector<float>> samples(CURVES);
        std::vector<XYSeries> points(CURVES);
        std::vector<XYSeries> lazy(CURVES);
        std::vector<CLineOutline> outlines(CURVES);
        std::vector<CLineOutline> sampled(CURVES);
        XYSeries room;
        for (size_t k = 0; k < CURVES; ++k) {
            const size_t n = k == 0 && c.long_curve_points ? c.long_curve_points : 333 + k % 7;
            for (size_t i = 0; i < n; ++i)
                samples[k].push_back(float(3 * std::exp(-std::pow((double(i) - 100 - 2.0 * k) / 25.0, 2)) +
                                           0.3 * std::sin(0.05 * double(i) + double(k))));
            if (k % 9 == 4)
                samples[k][n / 2] = gap;
            const bool back = c.one_goes_back && k == 7;
            const CLineOutline::Samples form{samples[k].data(), back ? -double(n - 1) : 0.0,
                                             back ? -1.0 / double(n - 1) : 1.0 / double(n - 1), -1.0, 0.2};
            curverewrite::RewriteSamples(points[k], samples[k].data(), n, form.x_first, form.x_scale, form.y_offset,
                                         form.y_scale);
            outlines[k].Read(points[k]);
            lazy[k].assign(n, wxPoint2DDouble(std::nan(""), std::nan("")));
            sampled[k].ReadSamples(form, n, room);
        }
        const auto show = [&](std::vector<XYSeries>& curves, const std::vector<CLineOutline>& curve_outlines) {
            CXYDataChart& chart = NewXY(w, h);
            std::vector<XYSeries*> series;
            std::vector<wxColour> colours;
            std::vector<const CLineOutline*> handed;
            for (size_t k = 0; k < CURVES; ++k) {
                series.push_back(&curves[k]);
                colours.push_back(k == 0 && c.seen_through ? wxColour(10, 10, 10, 100) : wxColour(160, 160, 160));
                handed.push_back(&curve_outlines[k]);
            }
            chart.UpdateData(series, colours, std::vector<int>(CURVES, c.style),
                             c.versions ? std::vector<uint64_t>(CURVES, 5) : std::vector<uint64_t>{}, {}, handed);
            EXPECT_EQ(chart.ReducesSeries(), c.reduces);
            const wxImage picture = Picture(chart);
            chart.Destroy();
            return picture;
        };
        const wxImage expected = show(points, outlines);
        const wxImage drawn = show(lazy, sampled);
        EXPECT_EQ(PixelsApart(drawn, expected), 0);
        EXPECT_GT(CountOfColour(expected, wxColour(160, 160, 160)), w);
        for (size_t k = 0; k < CURVES; ++k) {
            SCOPED_TRACE(testing::Message() << "curve " << k);
            const bool read_as_samples = c.reduces && c.versions && c.style != 0 &&
                                         sampled[k].ReadsFromSamples(lazy[k].size()) &&
                                         lazy[k].size() < 4 * CLineRunCover::MIN_RUN_POINTS;
            const bool written =
                std::memcmp(lazy[k].data(), points[k].data(), points[k].size() * sizeof(wxPoint2DDouble)) == 0;
            EXPECT_EQ(written, !read_as_samples);
            if (read_as_samples)
                EXPECT_TRUE(std::all_of(lazy[k].begin(), lazy[k].end(), [](const wxPoint2DDouble& p) {
                    return p.m_x != p.m_x && p.m_y != p.m_y;
                }));
        }
    }
}

// After each kind of step the reduced picture is the one a new chart paints of the same
// series, pixel for pixel; new colours, moved cursors and the same points handed over again
// lay no series in anew, new points and another size do.
namespace {

// Loops of 150 points, one after the other, each a little moved: pressure against volume
// beat after beat.
void AddLoops(XYSeries& points, size_t count)
{
    for (size_t l = 0; l < count; ++l) {
        const double beat = double(points.size() / 150);
        const double cx = 0.5 + 0.12 * std::sin(0.37 * beat);
        const double cy = 0.5 + 0.1 * std::cos(0.23 * beat);
        for (int i = 0; i < 150; ++i) {
            const double t = 2 * M_PI * i / 150.0;
            points.emplace_back(cx + 0.3 * std::cos(t), cy + 0.3 * std::sin(t) * (0.6 + 0.4 * std::sin(2 * t)));
        }
    }
}

// The pixels of the picture in the colour.
int ColourCount(const wxImage& image, unsigned char r, unsigned char g, unsigned char b)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            count += image.GetRed(x, y) == r && image.GetGreen(x, y) == g && image.GetBlue(x, y) == b ? 1 : 0;
    return count;
}

} // namespace

// A loop list of tens of thousands of points between a line and a selected loop is kept by
// runs of its points: after each change the picture is what a new chart draws, and a change
// in one place lays in only a few runs.
TEST_F(XYDataChartTest, ALongLoopListAfterEachChangeEqualsAFullRepaint)
{
    const int h = 180;
    int w = 240;
    XYSeries line = {{0.0, 0.05}, {1.0, 0.95}};
    XYSeries loops;
    AddLoops(loops, 200);
    XYSeries selected(loops.begin() + 1500, loops.begin() + 1650);
    uint64_t version = 1;
    // What the owner tells of the loops' change (nothing unless a step says).
    CXYDataChart::SeriesChange told;
    std::vector<XYSeries*> series;
    std::vector<wxColour> colours;
    const auto hand_over = [&](CXYDataChart& chart) {
        series = {&line, &loops, &selected};
        colours = {wxColour(0, 0, 255), wxColour(192, 192, 192), *wxBLACK};
        chart.UpdateData(series, colours, {3, 3, 3}, {0, version, 0}, {{}, told, {}});
    };
    CXYDataChart& chart = NewXY(w, h);
    hand_over(chart);
    ASSERT_TRUE(chart.ReducesSeries());
    Picture(chart);
    const auto moved = [&](size_t i, double dy) {
        loops[i].m_y += dy;
        ++version;
    };
    // The change told from the version before: the points first ... end − 1.
    const auto tell = [&](size_t first, size_t end) { told = {version - 1, first, end}; };
    struct Step
    {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"loops appended",
         [&] {
             AddLoops(loops, 12);
             ++version;
         }},
        {"a point in the middle moved", [&] { moved(loops.size() / 2, 0.3); }},
        {"the point moved back", [&] { moved(loops.size() / 2, -0.3); }},
        {"a break in the middle",
         [&] {
             loops[loops.size() / 3].m_x = std::numeric_limits<double>::quiet_NaN();
             ++version;
         }},
        {"loops removed from the end",
         [&] {
             loops.resize(loops.size() - 40 * 150);
             ++version;
         }},
        {"loops removed from the start",
         [&] {
             loops.erase(loops.begin(), loops.begin() + 10 * 150);
             ++version;
         }},
        {"a point moved, it told",
         [&] {
             moved(loops.size() / 4, 0.2);
             tell(loops.size() / 4, loops.size() / 4 + 1);
         }},
        {"a point where two runs meet moved, it told",
         [&] {
             const size_t at = 8 * CLineRunCover::MIN_RUN_POINTS;
             moved(at, -0.25);
             tell(at, at + 1);
         }},
        {"a point moved, a wider stretch told",
         [&] {
             moved(loops.size() / 2 + 3, 0.15);
             tell(loops.size() / 3, 2 * loops.size() / 3);
         }},
        {"loops appended, the new points told",
         [&] {
             const size_t before = loops.size();
             AddLoops(loops, 9);
             ++version;
             tell(before, loops.size());
         }},
        {"the line before moved, the loops the same", [&] { line[1].m_y = 0.6; }},
        {"loops removed from the end, nothing told",
         [&] {
             loops.resize(loops.size() - 7 * 150);
             ++version;
             tell(0, 0);
         }},
        {"a resize", [&] { w += 37; }},
        {"a new scale",
         [&] {
             for (wxPoint2DDouble& p : loops)
                 p = wxPoint2DDouble(0.5 + (p.m_x - 0.5) * 1.3, 0.5 + (p.m_y - 0.5) * 0.8);
             ++version;
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        told = {};
        step.change();
        if (chart.m_width != w)
            SizeChart(chart, w, h);
        hand_over(chart);
        const wxImage after = Picture(chart);
        CXYDataChart& fresh = NewXY(w, h);
        hand_over(fresh);
        EXPECT_EQ(PixelsApart(after, Picture(fresh)), 0);
        fresh.Destroy();
        // The line under the loops (laid in beside their runs), the loops and the loop over
        // them show.
        EXPECT_GT(ColourCount(after, 0, 0, 255), w / 4);
        EXPECT_GT(ColourCount(after, 192, 192, 192), 1000);
        EXPECT_GT(ColourCount(after, 0, 0, 0), 100);
    }
    chart.Destroy();
}

// A bitmap whose series are laid in while its grid is painted (the grid first, the data,
// the cursors over it after) holds what a paint made at once draws, whether a long loop list's
// runs are laid in beside the grid or only short series are, after each kind of step.
TEST_F(XYDataChartTest, ABitmapPaintedBesideTheLayInEqualsAPaintMadeAtOnce)
{
    SetDocumentGrid(5, 4);
    const int h = 150;
    int w = 210;
    XYSeries line = {{0.0, 0.05}, {1.0, 0.95}};
    XYSeries loops;
    AddLoops(loops, 160);
    XYSeries selected(loops.begin() + 1500, loops.begin() + 1650);
    std::vector<XYSeries> curves = Bumps(300, 80);
    uint64_t version = 1;
    // The paint of the chart into a bitmap of its own in one part, as a window's paint is made.
    const auto at_once = [](CXYDataChart& chart) {
        wxBitmap bitmap(static_cast<int>(chart.m_width), static_cast<int>(chart.m_height), 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(wxBrush(chart.GetBackgroundColour()));
            dc.Clear();
            chart.PaintInto(dc);
        }
        return bitmap.ConvertToImage();
    };
    struct Case
    {
        const char* name;
        bool loop_list;
    };
    for (const Case& c : {Case{"a loop list between a line and a loop", true}, Case{"short curves only", false}}) {
        SCOPED_TRACE(c.name);
        std::vector<XYSeries*> series;
        std::vector<wxColour> colours;
        const auto hand_over = [&](CXYDataChart& chart) {
            series.clear();
            colours.clear();
            if (c.loop_list) {
                series = {&line, &loops, &selected};
                colours = {wxColour(0, 0, 255), wxColour(192, 192, 192), *wxBLACK};
                chart.UpdateData(series, colours, {3, 3, 3}, {0, version, 0});
            } else {
                GreyCurves(curves, series, colours);
                colours.back() = *wxBLACK;
                chart.UpdateData(series, colours, std::vector<int>(series.size(), 2));
            }
            std::vector<wxString> labels;
            chart.SetMultipleCursors(1, {0.3f, 0.62f}, 1, labels, false, {}, *wxGREEN);
        };
        CXYDataChart& chart = NewXY(w, h);
        hand_over(chart);
        ASSERT_TRUE(chart.ReducesSeries());
        const wxColour grid = ToWxColour(chart.Window().m_display_settings.m_grid_color);
        const std::vector<std::pair<const char*, std::function<void()>>> steps = {
            {"the first picture", [] {}},
            {"a resize", [&] { w += 23; }},
            {"new points",
             [&] {
                 loops[loops.size() / 2].m_y += 0.2;
                 curves[40][10].m_y += 0.2;
                 ++version;
             }},
            {"the last series alone changed",
             [&] {
                 selected[5].m_y -= 0.1;
                 curves.back()[7].m_y -= 0.1;
             }},
            {"a resize narrower", [&] { w -= 31; }},
        };
        for (const auto& [name, change] : steps) {
            SCOPED_TRACE(name);
            change();
            if (chart.m_width != w)
                SizeChart(chart, w, h);
            hand_over(chart);
            const uint64_t builds = chart.CoverBuilds();
            const wxImage two_parts = Picture(chart);
            EXPECT_EQ(chart.CoverBuilds(), builds + 1);
            EXPECT_EQ(PixelsApart(two_parts, at_once(chart)), 0);
            // A new chart lays its series in within a paint made at once.
            CXYDataChart& fresh = NewXY(w, h);
            hand_over(fresh);
            EXPECT_EQ(PixelsApart(two_parts, at_once(fresh)), 0);
            fresh.Destroy();
            // The grid shows between the series, the cursors over them.
            EXPECT_GT(CountOfColour(two_parts, grid), h / 2);
            EXPECT_GT(CountOfColour(two_parts, *wxGREEN), h);
            EXPECT_GT(CountOfColour(two_parts, *wxBLACK), 20);
        }
        chart.Destroy();
    }
}

TEST_F(XYDataChartTest, AReducedPictureAfterEachStepEqualsAFullRepaint)
{
    const int w = 260;
    const int h = 180;
    std::vector<XYSeries> curves = Bumps(260, 90);
    XYSeries average = Bumps(1, 90, 0.05)[0];
    struct State
    {
        std::vector<XYSeries>* curves;
        size_t highlighted;
        size_t shown;
        std::vector<float> cursors;
        int width;
        // Whether the series are handed over with versions: one for every curve, one for
        // the average.
        bool versions = false;
        uint64_t curves_version = 1;
        uint64_t average_version = 1;
    };
    State state{&curves, 10, curves.size(), {0.2f, 0.6f}, w};
    std::vector<XYSeries*> series;
    std::vector<wxColour> colours;
    // Two empty series first, drawn as dots and pairs, as the dialogs hand them over.
    XYSeries none;
    const auto hand_over = [&](CXYDataChart& chart, const State& s) {
        series = {&none, &none};
        colours = {wxColour(192, 192, 192), wxColour(192, 192, 192)};
        for (size_t k = 0; k < s.shown; ++k) {
            series.push_back(&(*s.curves)[k]);
            colours.push_back(k == s.highlighted ? *wxBLACK : wxColour(192, 192, 192));
        }
        series.push_back(&average);
        colours.push_back(*wxRED);
        std::vector<uint64_t> versions;
        if (s.versions) {
            versions.assign(series.size() - 1, s.curves_version);
            versions.push_back(s.average_version);
        }
        chart.UpdateData(series, colours, {}, versions);
        std::vector<wxString> labels;
        chart.SetMultipleCursors(1, s.cursors, 1, labels, true, {}, *wxBLUE);
    };
    // The settings' line width 1: every curve a 1-pixel line (style 3).
    m_document.GetDisplaySettings().m_graph_line_width = 1;
    CXYDataChart& chart = NewXY(w, h);
    hand_over(chart, state);
    ASSERT_TRUE(chart.ReducesSeries());
    Picture(chart);
    std::vector<XYSeries> copies;
    struct Step
    {
        const char* name;
        std::function<void()> change;
        bool lays_in;
        // At most this many series laid in anew (0: any number).
        uint64_t at_most = 0;
        // At most this many series' points read to find what changed (-1: any number).
        int reads_at_most = -1;
        // Whether the series are handed over again after the change.
        bool hands_over = true;
    };
    const std::vector<Step> steps = {
        {"another curve highlighted", [&] { state.highlighted = 200; }, false},
        {"the same points in new curves",
         [&] {
             copies = curves;
             state.curves = &copies;
         },
         false},
        {"the cursors moved", [&] { state.cursors = {0.35f, 0.9f}; }, false},
        {"one curve's points moved", [&] { copies[40][45].m_y += 0.2; }, true},
        // The curves before the first that changed are kept: once the average alone changes,
        // it alone is laid in.
        {"the average moved", [&] { average[30].m_y += 0.1; }, true},
        {"the average moved again", [&] { average[31].m_y -= 0.15; }, true, 1},
        {"curves hidden", [&] { state.shown = 235; }, true},
        {"every curve zoomed", [&] {
             for (XYSeries& c : copies)
                 for (wxPoint2DDouble& p : c)
                     p.m_y = 0.5 + (p.m_y - 0.5) * 1.7;
         },
         true},
        // The prints of the series laid in are made as the lay-in reads them: handed over
        // unchanged, nothing is laid in again.
        {"the zoomed curves handed over again", [] {}, false},
        // The zoom laid every curve in from an empty map, past the empty series ahead of
        // them: the curves before the average are laid in again under it.
        {"the average moved after the zoom", [&] { average[34].m_y += 0.05; }, true},
        {"a resize", [&] { state.width = w + 37; }, true},
        {"the curves handed over again after the resize", [] {}, false},
        // A resize with nothing handed over reads no series' points (the map
        // reads again only what depends on the plot's size).
        {"a resize alone before versions", [&] { state.width = w + 23; }, true, 0, 0, false},
        // With versions the chart reads no series' points: they are told by their versions
        // from the first hand-over with them on (which lays every series in again), a series
        // whose version moved is laid in anew, and a resize with nothing handed over reads
        // nothing either.
        {"versions given", [&] { state.versions = true; }, true, 0, 0},
        // The first change after the resize lays the curves before the average in again.
        {"the average moved under a new version",
         [&] {
             average[32].m_y += 0.1;
             ++state.average_version;
         },
         true, 0, 0},
        {"the average moved again under a new version",
         [&] {
             average[33].m_y -= 0.1;
             ++state.average_version;
         },
         true, 1, 0},
        {"a resize alone", [&] { state.width = w + 11; }, true, 0, 0, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        if (chart.m_width != state.width)
            SizeChart(chart, state.width, h);
        const uint64_t builds = chart.CoverBuilds();
        const uint64_t laid = chart.SeriesLaidIn();
        const uint64_t read = chart.SeriesRead();
        if (step.hands_over)
            hand_over(chart, state);
        const wxImage after = Picture(chart);
        EXPECT_EQ(chart.CoverBuilds() - builds, step.lays_in ? 1u : 0u);
        if (step.at_most > 0)
            EXPECT_LE(chart.SeriesLaidIn() - laid, step.at_most);
        if (step.reads_at_most >= 0)
            EXPECT_LE(chart.SeriesRead() - read, uint64_t(step.reads_at_most));
        CXYDataChart& fresh = NewXY(state.width, h);
        hand_over(fresh, state);
        const wxImage full = Picture(fresh);
        EXPECT_EQ(fresh.CoverBuilds(), 1u);
        EXPECT_EQ(PixelsApart(after, full), 0);
        fresh.Destroy();
        // A repaint of the unchanged chart is the same picture and lays nothing in.
        EXPECT_EQ(PixelsApart(Picture(chart), after), 0);
        EXPECT_EQ(chart.CoverBuilds() - builds, step.lays_in ? 1u : 0u);
    }
    chart.Destroy();
}
