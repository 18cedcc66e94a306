// The overlay charts of the analysis and scope windows: the channels of a view in their
// colours and ranges, the scope's sweeps and average, and the mouse and cursors both share.
#include "BaseChartPixels.h"

#include "CMainWinChView.h"
#include "CZvoMultiChart.h"
#include "CZvoScopeMultiChart.h"
#include "ZvoChartDrawing.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace charttest;

namespace {

const wxColour OVERLAY_CURSOR_BLUE(0, 0, 255);
const wxColour SWEEP_GREY(175, 175, 175);
const wxColour AVERAGE_RED(255, 0, 0);

class OverlayCharts : public BaseChartDrawingTest
{
protected:
    OverlayCharts() : m_second(TestDisplayWindow(), 1, 0, &m_second_units, nullptr)
    {
        SetDocumentGrid(0, 0);
        m_second_units.m_colour = ToZvoColour(SECOND_TRACE_COLOUR);
        SetRange(m_second_units, m_second, 10, 0);
        // The live settings and the charts' copy differ in their line width.
        m_live.m_graph_line_width = 1;
        TestDisplayWindow().p_display_settings = &m_live;
        m_document.GetDisplaySettings().m_graph_line_width = 3;
        TestDisplayWindow().m_num_cursors = 2;
        TestDisplayWindow().m_num_sweeps = 1;
        TestDisplayWindow().m_block_separator_vector.clear();
        TestDisplayWindow().m_last_cursor_moved = -1;
        TestDisplayWindow().m_show_average_sweep = true;
    }
    ~OverlayCharts() override { TestDisplayWindow().m_show_average_sweep = true; }

    template <class Chart> Chart& New(int width = 200, int height = 100)
    {
        auto* chart = new Chart(m_frame, wxID_ANY, wxDefaultPosition, wxSize(width, height));
        SizeChart(*chart, width, height);
        return *chart;
    }

    // A view of chart entries showing the channels (null: an entry without one).
    static CMainWinChView ViewOf(const std::vector<CDisplayChannel*>& channels)
    {
        CMainWinChView view;
        for (CDisplayChannel* channel : channels) {
            Dspl_Channel_info entry;
            entry.m_p_dspl_channel = channel;
            view.m_chart_channels.push_back(entry);
        }
        return view;
    }

    CDisplaySettings m_live;
    CChannelUnitsSettings m_second_units;
    CDisplayChannel m_second{TestDisplayWindow()};
};

// The rows of a colour in a column, as runs.
std::vector<std::pair<int, int>> ColourRuns(const wxImage& image, int x, const wxColour& colour)
{
    return Runs(RowsOfColour(image, x, colour));
}

} // namespace

// ---- The multi chart.

TEST_F(OverlayCharts, TheLastChannelOfTheViewIsTheMainChannel)
{
    CZvoMultiChart& chart = New<CZvoMultiChart>();
    struct Case
    {
        const char* name;
        std::vector<CDisplayChannel*> channels;
        CDisplayChannel* main;
    };
    const std::vector<Case> cases = {
        {"the last entry has no channel", {&m_channel, &m_second, nullptr}, &m_second},
        {"entries without channels between", {nullptr, &m_second, nullptr, &m_channel}, &m_channel},
        {"no channel at all", {nullptr, nullptr}, nullptr},
        {"an empty view", {}, nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        chart.m_redraw_background = 0;
        CMainWinChView view = ViewOf(test.channels);
        EXPECT_EQ(chart.SetDsplChannels(&view), test.main);
        EXPECT_EQ(chart.m_dspl_channel, test.main);
        EXPECT_EQ(chart.m_dspl_channels, test.channels);
        EXPECT_TRUE(chart.m_redraw_background);
    }
    EXPECT_EQ(chart.SetDsplChannels(nullptr), nullptr);
    EXPECT_TRUE(chart.m_dspl_channels.empty());
}

// Each channel in its own colour on its own range with the copy's line width, later ones
// over earlier ones; the cursors' ticks at the main channel's level.
TEST_F(OverlayCharts, TheMultiChartDrawsEachChannelOnItsOwnRange)
{
    // 201 points: point i at x = i. The first channel's 0.5 on -1 … 1 is row 25, the
    // second's 2 on 0 … 10 row 80; both cross at the right where both show row 50.
    std::vector<float> first(201, 0.5f);
    std::vector<float> second(201, 2.0f);
    for (int i = 150; i < 201; ++i) {
        first[i] = 0.0f;
        second[i] = 5.0f;
    }
    Show(m_channel, first);
    Show(m_second, second);
    TestDisplayWindow().m_cursor1_point_index = 30;
    TestDisplayWindow().m_cursor2_point_index = 100;
    CZvoMultiChart& chart = New<CZvoMultiChart>();
    CMainWinChView view = ViewOf({&m_channel, nullptr, &m_second});
    chart.SetDsplChannels(&view);
    const wxImage image = Picture(chart);
    KeepPicture(image, "overlay_multi");

    const std::vector<std::pair<int, int>> top = ColourRuns(image, 60, TRACE_COLOUR);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].second - top[0].first + 1, 3);
    EXPECT_NEAR((top[0].first + top[0].second) / 2.0, 25, 1);
    const std::vector<std::pair<int, int>> bottom = ColourRuns(image, 60, SECOND_TRACE_COLOUR);
    ASSERT_EQ(bottom.size(), 1u);
    EXPECT_NEAR((bottom[0].first + bottom[0].second) / 2.0, 80, 1);
    // Where they coincide the later channel is on top.
    EXPECT_TRUE(ColourRuns(image, 180, TRACE_COLOUR).empty());
    EXPECT_EQ(ColourRuns(image, 180, SECOND_TRACE_COLOUR).size(), 1u);
    // Cursors in the chart's colour, their ticks on the main (second) channel's row.
    EXPECT_TRUE(LinesAt(Runs(ColumnsOfColour(image, 5, OVERLAY_CURSOR_BLUE)), {30, 100}));
    const std::vector<std::pair<int, int>> ticks = Runs(ColumnsOfColour(image, 80, OVERLAY_CURSOR_BLUE));
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_NEAR(ticks[0].first, 25, 1);
    EXPECT_NEAR(ticks[1].second, 105, 1);

    // While recording everything but the cursors.
    TestDisplayWindow().m_is_recording = true;
    const wxImage live = Picture(chart);
    EXPECT_EQ(CountOfColour(live, OVERLAY_CURSOR_BLUE), 0);
    EXPECT_EQ(ColourRuns(live, 60, TRACE_COLOUR).size(), 1u);
}

// Each channel's trace is kept from picture to picture and drawn anew when what it shows
// changes: its values, its range, the point count or the chart's size. After each change
// the chart draws what a new chart draws of the same channels.
TEST_F(OverlayCharts, KeptTracesFollowNewValuesRangesAndSizes)
{
    const auto wave = [](int n, double speed, double size, double centre) {
        std::vector<float> values(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            values[static_cast<size_t>(i)] = static_cast<float>(centre + size * std::sin(i * speed));
        return values;
    };
    Show(m_channel, wave(2001, 0.01, 0.8, 0));
    Show(m_second, wave(2001, 0.03, 4, 5));
    CZvoMultiChart& kept = New<CZvoMultiChart>();
    CMainWinChView view = ViewOf({&m_channel, &m_second});
    kept.SetDsplChannels(&view);
    Picture(kept);
    struct Case
    {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}},
        {"the first channel's values", [&] { Show(m_channel, wave(2001, 0.02, 0.5, 0.2)); }},
        {"the second channel's range", [&] { SetRange(m_second_units, m_second, 8, 2); }},
        {"the first channel's lower end", [&] { SetRange(m_units, m_channel, 1, -0.5); }},
        {"the point count",
         [&] {
             Show(m_channel, wave(1501, 0.02, 0.5, 0.2));
             Show(m_second, wave(1501, 0.03, 4, 5));
         }},
        {"the chart's size", [&] { SizeChart(kept, 160, 90); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        test.change();
        const wxImage again = Picture(kept);
        CZvoMultiChart& fresh = New<CZvoMultiChart>(static_cast<int>(kept.m_width), static_cast<int>(kept.m_height));
        fresh.SetDsplChannels(&view);
        const wxImage wanted = Picture(fresh);
        ASSERT_EQ(again.GetSize(), wanted.GetSize());
        EXPECT_EQ(std::memcmp(again.GetData(), wanted.GetData(),
                              static_cast<size_t>(again.GetWidth()) * static_cast<size_t>(again.GetHeight()) * 3),
                  0);
        EXPECT_GT(CountOfColour(again, SECOND_TRACE_COLOUR), 0);
    }
}

// ---- The scope chart.

// The current sweep in the channel's colour, the other sweeps from the separators in grey
// over it, the average in red at twice the live width over everything; each sweep's point
// j at the current sweep's point j.
TEST_F(OverlayCharts, TheScopeChartDrawsSweepsAndTheAverage)
{
    // The current sweep of 101 points (x = 2 j) at 0.5 (row 25); sweep 1 of 101 points at
    // 0 (row 50), sweep 2 of 51 points at -0.5 (row 75); the average of 51 points at -0.8
    // (row 90).
    std::vector<float> buffer(101, 0.5f);
    buffer.insert(buffer.end(), 101, 0.0f);
    buffer.insert(buffer.end(), 51, -0.5f);
    struct Case
    {
        const char* name;
        int sweeps;
        std::vector<long> separators;
        bool average_shown;
        size_t average_points;
        int grey_rows;
        bool average;
    };
    const std::vector<Case> cases = {
        {"three sweeps and the average", 3, {101, 202, 253}, true, 51, 2, true},
        {"the average switched off", 3, {101, 202, 253}, false, 51, 2, false},
        {"an empty average", 3, {101, 202, 253}, true, 0, 2, false},
        {"fewer sweeps than separators", 2, {101, 202, 253}, true, 0, 1, false},
        {"only the current sweep", 1, {101, 202, 253}, true, 0, 0, false},
        {"one separator", 3, {101}, true, 0, 0, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Show(m_channel, buffer);
        TestDisplayWindow().m_num_data_points = 101;
        TestDisplayWindow().m_num_sweeps = test.sweeps;
        TestDisplayWindow().m_block_separator_vector = test.separators;
        m_channel.m_average_data.assign(test.average_points, -0.8f);
        TestDisplayWindow().m_show_average_sweep = test.average_shown;
        CZvoScopeMultiChart& chart = New<CZvoScopeMultiChart>();
        chart.SetDsplChannel(&m_channel, &m_second);
        chart.m_num_cursors = 0;
        const wxImage image = Picture(chart);
        if (test.sweeps == 3 && test.average)
            KeepPicture(image, "overlay_scope");
        // The live width: 1 pixel for the sweeps.
        EXPECT_TRUE(LinesAt(ColourRuns(image, 20, TRACE_COLOUR), {25}));
        std::vector<double> grey = {50, 75};
        grey.resize(static_cast<size_t>(test.grey_rows));
        EXPECT_TRUE(LinesAt(ColourRuns(image, 20, SWEEP_GREY), grey));
        // Sweep 2 and the average end at x = 100.
        if (test.grey_rows == 2) {
            EXPECT_FALSE(RowsOfColour(image, 98, SWEEP_GREY).size() < 2);
            EXPECT_EQ(ColourRuns(image, 110, SWEEP_GREY).size(), 1u);
        }
        const std::vector<std::pair<int, int>> red = ColourRuns(image, 20, AVERAGE_RED);
        if (test.average) {
            ASSERT_EQ(red.size(), 1u);
            EXPECT_EQ(red[0].second - red[0].first + 1, 2);
            EXPECT_NEAR(red[0].first, 89.5, 1);
            EXPECT_FALSE(RowsOfColour(image, 98, AVERAGE_RED).empty());
            EXPECT_TRUE(RowsOfColour(image, 110, AVERAGE_RED).empty());
        } else {
            EXPECT_TRUE(red.empty());
        }
        // The second channel is never drawn.
        EXPECT_EQ(CountOfColour(image, SECOND_TRACE_COLOUR), 0);
        chart.Destroy();
    }
}

// Dense sweeps are read into their pixel columns: the pixels are those of the lines through
// the points the vertex picker keeps of every sweep, for steep, flat and noisy sweeps, of
// equal and of unequal length, on ranges that clip them.
TEST_F(OverlayCharts, DenseSweepsDrawThePixelsOfTheirLines)
{
    struct Case
    {
        const char* name;
        int points;
        std::vector<long> separators;
        double ymax;
        double ymin;
    };
    const std::vector<Case> cases = {
        {"three sweeps of ten points per column", 2001, {2001, 4002, 6003}, 1, -1},
        {"a shorter last sweep", 2001, {2001, 4002, 5003}, 1, -1},
        {"just one point per column", 201, {201, 402}, 1, -1},
        {"clipped by the range", 2001, {2001, 4002, 6003}, 0.4, -0.3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetRange(m_units, m_channel, test.ymax, test.ymin);
        std::vector<float> buffer;
        for (size_t s = 0; s < test.separators.size(); ++s) {
            const long length = test.separators[s] - (s == 0 ? 0 : test.separators[s - 1]);
            for (long j = 0; j < length; ++j) {
                const float wave = static_cast<float>(std::sin(0.013 * j * static_cast<double>(s + 1)));
                const float noise = static_cast<float>((j * 7919 + static_cast<long>(s) * 104729) % 211) / 600.0f;
                const float step = j % 700 < 350 ? 0.0f : 0.3f;
                buffer.push_back(0.6f * wave + noise - step);
            }
        }
        Show(m_channel, buffer);
        const int n = test.points;
        TestDisplayWindow().m_num_data_points = n;
        TestDisplayWindow().m_num_sweeps = static_cast<int>(test.separators.size());
        TestDisplayWindow().m_block_separator_vector = test.separators;
        TestDisplayWindow().m_show_average_sweep = false;
        CZvoScopeMultiChart& chart = New<CZvoScopeMultiChart>();
        chart.SetDsplChannel(&m_channel, nullptr);
        const double w = chart.m_width;
        const double h = chart.m_height;
        const wxImage drawn = PaintOnWhite(static_cast<int>(w), static_cast<int>(h), [&chart](wxGraphicsContext* gc) {
            gc->EnableOffset(true);
            chart.DrawDataGraph(gc);
        });
        const wxImage lines = PaintOnWhite(static_cast<int>(w), static_cast<int>(h), [&](wxGraphicsContext* gc) {
            gc->EnableOffset(true);
            const double dx = w / (n - 1);
            const auto scaled = [this](int64_t k) { return zvochart::ScaledAt(m_channel, k); };
            CTraceVertexPicker picker;
            zvochart::DrawTraces(gc, {zvochart::BufferTrace(m_channel.GetDisplayData(), 0, n, dx, picker, h, scaled)},
                                 TRACE_COLOUR, 1, w, h);
            std::vector<zvochart::ChartTraceVertices> grey;
            for (size_t s = 1; s < test.separators.size(); ++s) {
                const long length = test.separators[s] - test.separators[s - 1];
                grey.push_back(zvochart::BufferTrace(m_channel.GetDisplayData(), test.separators[s - 1],
                                                     zvochart::VisiblePoints(length, dx, w, 1), dx, picker, h, scaled));
            }
            zvochart::DrawTraces(gc, grey, SWEEP_GREY, 1, w, h);
        });
        EXPECT_GT(CountOfColour(drawn, SWEEP_GREY), 200);
        EXPECT_GT(CountOfColour(drawn, TRACE_COLOUR), 100);
        int differing = 0;
        for (int y = 0; y < drawn.GetHeight(); ++y)
            for (int x = 0; x < drawn.GetWidth(); ++x)
                differing += drawn.GetRed(x, y) != lines.GetRed(x, y) || drawn.GetGreen(x, y) != lines.GetGreen(x, y) ||
                             drawn.GetBlue(x, y) != lines.GetBlue(x, y);
        EXPECT_EQ(differing, 0);
        chart.Destroy();
    }
}

// The average is drawn last: over the sweeps where they meet.
TEST_F(OverlayCharts, TheAverageLiesOverTheSweeps)
{
    std::vector<float> buffer(101, 0.0f);
    buffer.insert(buffer.end(), 101, 0.0f);
    Show(m_channel, buffer);
    TestDisplayWindow().m_num_data_points = 101;
    TestDisplayWindow().m_num_sweeps = 2;
    TestDisplayWindow().m_block_separator_vector = {101, 202};
    m_channel.m_average_data.assign(101, 0.0f);
    CZvoScopeMultiChart& chart = New<CZvoScopeMultiChart>();
    chart.SetDsplChannel(&m_channel, nullptr);
    chart.m_num_cursors = 0;
    const wxImage image = Picture(chart);
    EXPECT_EQ(CountOfColour(image, TRACE_COLOUR), 0);
    EXPECT_EQ(CountOfColour(image, SWEEP_GREY), 0);
    EXPECT_TRUE(LinesAt(ColourRuns(image, 50, AVERAGE_RED), {50}));
}

// A sweep that runs past the display buffer reads 0 for the missing points (the lower
// edge of a range from 0 up).
TEST_F(OverlayCharts, ASweepPastTheBufferReadsZero)
{
    SetRange(m_units, m_channel, 10, 0);
    std::vector<float> buffer(101, 5.0f);
    buffer.insert(buffer.end(), 20, 5.0f);
    Show(m_channel, buffer);
    TestDisplayWindow().m_num_data_points = 101;
    TestDisplayWindow().m_num_sweeps = 2;
    TestDisplayWindow().m_block_separator_vector = {101, 202};
    CZvoScopeMultiChart& chart = New<CZvoScopeMultiChart>();
    chart.SetDsplChannel(&m_channel, nullptr);
    chart.m_num_cursors = 0;
    const wxImage image = PictureWithMargin(chart, 2);
    EXPECT_TRUE(LinesAt(ColourRuns(image, 20, SWEEP_GREY), {50}));
    EXPECT_TRUE(LinesAt(ColourRuns(image, 150, SWEEP_GREY), {100}));
}

// ---- The mouse and the cursors of both.

namespace {

struct OverlayMouseStep
{
    const char* name;
    ChartMouse mouse;
    int active;
    long cursor1;
    long cursor2;
    int moves;
    double time_offset;
    int data_changed;
};

} // namespace

// 201 points across 200 pixels (point i at x = i), the chart set to one cursor: the press
// near the shared cursor 2, which the chart does not draw, grabs it all the same.
TEST_F(OverlayCharts, BothChartsDragTheSharedCursorsAndPanTheTime)
{
    const std::vector<OverlayMouseStep> steps = {
        {"press near cursor 2, which is not drawn", {wxEVT_LEFT_DOWN, 142, 50, true}, 2, 60, 140, 0, 0, 0},
        {"the motion drags it", {wxEVT_MOTION, 120, 50, true}, 2, 60, 120, 1, 0, 0},
        {"again", {wxEVT_MOTION, 110, 50, true}, 2, 60, 110, 2, 0, 0},
        {"a motion without the button forgets it", {wxEVT_MOTION, 110, 50, false}, -1, 60, 110, 2, 0, 0},
        {"held again away from the cursors: nothing", {wxEVT_MOTION, 90, 50, true}, -1, 60, 110, 2, 0, 0},
        {"a vertical drag: no offset", {wxEVT_MOTION, 90, 90, true}, -1, 60, 110, 2, 0, 0},
        {"control: the pan starts", {wxEVT_MOTION, 20, 90, true, true}, -1, 60, 110, 2, 0, 0},
        {"control: half the width", {wxEVT_MOTION, 120, 90, true, true}, -1, 60, 110, 2, 100.5, 1},
        {"release", {wxEVT_LEFT_UP, 120, 90, false}, 0, 60, 110, 2, 100.5, 1},
    };
    std::vector<float> values(201, 0.0f);
    for (const bool scope : {false, true}) {
        SCOPED_TRACE(scope ? "scope chart" : "multi chart");
        Show(m_channel, values);
        TestDisplayWindow().m_cursor1_point_index = 60;
        TestDisplayWindow().m_cursor2_point_index = 140;
        TestDisplayWindow().m_time_offset_points = 0;
        CZvoBaseChart* chart = nullptr;
        CMainWinChView view = ViewOf({&m_channel});
        if (scope) {
            chart = &New<CZvoScopeMultiChart>();
            chart->SetDsplChannel(&m_channel, nullptr);
        } else {
            auto& multi = New<CZvoMultiChart>();
            multi.SetDsplChannels(&view);
            chart = &multi;
        }
        chart->SetNumCursors(1, false, 1, false);
        Picture(*chart);
        CEventCount moves(m_frame, wxEVT_ZVO_CHART_CURSORS_MOVE, chart->GetId());
        CEventCount others(m_frame, wxEVT_ZVO_CHART_OFFSET_CHANGE, chart->GetId());
        CEventCount clicks(m_frame, wxEVT_ZVO_CHART_MOUSE_DBL_CLICK, chart->GetId());
        CDataChangedCount changed;
        for (const OverlayMouseStep& step : steps) {
            SCOPED_TRACE(step.name);
            EXPECT_TRUE(SendChartMouse(*chart, step.mouse));
            Deliver(*chart);
            const wxImage image = Picture(*chart);
            EXPECT_EQ(chart->m_active_cursor, step.active);
            EXPECT_EQ(TestDisplayWindow().m_cursor1_point_index, step.cursor1);
            EXPECT_EQ(TestDisplayWindow().m_cursor2_point_index, step.cursor2);
            EXPECT_EQ(moves.Count(), step.moves);
            EXPECT_DOUBLE_EQ(TestDisplayWindow().m_time_offset_points, step.time_offset);
            EXPECT_EQ(changed.Processed(), step.data_changed);
            // Only cursor 1 is drawn.
            EXPECT_TRUE(LinesAt(Runs(ColumnsOfColour(image, 5, OVERLAY_CURSOR_BLUE)), {60}));
        }
        EXPECT_EQ(TestDisplayWindow().m_last_cursor_moved, 2);
        EXPECT_EQ(others.Count(), 0);
        EXPECT_EQ(clicks.Count(), 0);
        EXPECT_DOUBLE_EQ(m_channel.GetYMax(), 1);
        chart->Destroy();
    }
}

// Without a main channel: no cursors, and the mouse neither handled nor skipped.
TEST_F(OverlayCharts, WithoutMainChannelNeitherCursorsNorMouse)
{
    Show(m_channel, std::vector<float>(201, 0.0f));
    TestDisplayWindow().m_cursor1_point_index = 60;
    CZvoMultiChart& multi = New<CZvoMultiChart>();
    CMainWinChView view = ViewOf({nullptr, nullptr});
    multi.SetDsplChannels(&view);
    CZvoScopeMultiChart& scope = New<CZvoScopeMultiChart>();
    for (CZvoBaseChart* chart : std::vector<CZvoBaseChart*>{&multi, &scope}) {
        chart->m_active_cursor = 1;
        EXPECT_FALSE(SendChartMouse(*chart, {wxEVT_LEFT_DOWN, 60, 50, true}));
        EXPECT_FALSE(SendChartMouse(*chart, {wxEVT_MOTION, 80, 50, true}));
        EXPECT_EQ(chart->m_active_cursor, 1);
        EXPECT_EQ(TestDisplayWindow().m_cursor1_point_index, 60);
        EXPECT_TRUE(InkBox(Picture(*chart), wxRect(0, 0, 200, 100), *wxWHITE).IsEmpty());
    }
}

// A scope chart that keeps its sweeps from paint to paint shows after every change what a
// new chart shows of the same state: the sweeps named as a scope pass names them, so that
// the chart keeps what it drew of the sweeps that keep their names.
TEST_F(OverlayCharts, AKeptScopePictureFollowsEveryChangeAsANewChartDraws)
{
    // Dense sweeps of 1000 points (5 a pixel), one of each recorded sweep (its values from
    // its number and the time moved on by `moved` points), their average; the first `kept`
    // keep their names, as a pass that leaves them in place names them.
    const auto recorded = [this](const std::vector<int>& numbers, size_t kept, int moved) {
        std::vector<float> buffer;
        std::vector<long> separators;
        for (const int s : numbers) {
            for (int j = 0; j < 1000; ++j)
                buffer.push_back(0.6f * std::sin(0.01f * static_cast<float>((j + moved) * (s % 3 + 1))) +
                                 0.15f * static_cast<float>(s % 4) - 0.2f);
            separators.push_back(static_cast<long>(buffer.size()));
        }
        Show(m_channel, buffer);
        TestDisplayWindow().m_num_data_points = 1000;
        TestDisplayWindow().m_num_sweeps = static_cast<int>(numbers.size());
        TestDisplayWindow().m_block_separator_vector = separators;
        m_channel.AverageSweeps(false);
        m_channel.NameSweeps(kept);
    };
    // The states of a scope pass one after another, the chart painted after each but the last.
    struct PassState
    {
        std::vector<int> numbers;
        size_t kept;
        int moved;
    };
    const auto passes = [&](const std::vector<PassState>& states) {
        return [&, states](CZvoScopeMultiChart& chart) {
            for (size_t k = 0; k < states.size(); ++k) {
                if (k > 0)
                    Picture(chart);
                recorded(states[k].numbers, states[k].kept, states[k].moved);
            }
        };
    };
    // Three sweeps of their own values and their average.
    const auto sweeps = [this](float shift) {
        std::vector<float> buffer;
        for (int s = 0; s < 3; ++s)
            for (int j = 0; j < 1000; ++j)
                buffer.push_back(0.6f * std::sin(0.01f * static_cast<float>(j * (s + 1))) + shift * s);
        Show(m_channel, buffer);
        TestDisplayWindow().m_num_data_points = 1000;
        TestDisplayWindow().m_num_sweeps = 3;
        TestDisplayWindow().m_block_separator_vector = {1000, 2000, 3000};
        m_channel.AverageSweeps(false);
        m_channel.NameSweeps(0);
    };
    struct Case
    {
        const char* change;
        std::function<void(CZvoScopeMultiChart&)> apply;
    };
    const Case cases[] = {
        {"nothing", [](CZvoScopeMultiChart&) {}},
        {"new display values", [&](CZvoScopeMultiChart&) { sweeps(0.2f); }},
        {"one sweep fewer", [](CZvoScopeMultiChart&) { TestDisplayWindow().m_num_sweeps = 2; }},
        {"other separators",
         [](CZvoScopeMultiChart&) {
             TestDisplayWindow().m_block_separator_vector = {1000, 1500, 3000};
         }},
        {"fewer points shown", [](CZvoScopeMultiChart&) { TestDisplayWindow().m_num_data_points = 800; }},
        {"the average hidden", [](CZvoScopeMultiChart&) { TestDisplayWindow().m_show_average_sweep = false; }},
        // The average's picture is kept apart from the sweeps': each must follow what changed
        // while the other was shown alone.
        {"the average hidden, new values, the average shown again",
         [&](CZvoScopeMultiChart& chart) {
             TestDisplayWindow().m_show_average_sweep = false;
             Picture(chart);
             sweeps(0.2f);
             Picture(chart);
             TestDisplayWindow().m_show_average_sweep = true;
         }},
        {"new values while the average is hidden",
         [&](CZvoScopeMultiChart& chart) {
             TestDisplayWindow().m_show_average_sweep = false;
             Picture(chart);
             sweeps(0.2f);
         }},
        {"another range", [this](CZvoScopeMultiChart&) { SetRange(m_units, m_channel, 2, -0.5); }},
        {"another colour",
         [this](CZvoScopeMultiChart& chart) {
             m_units.m_colour = ToZvoColour(SECOND_TRACE_COLOUR);
             chart.UpdateCh();
         }},
        {"a wider pen", [this](CZvoScopeMultiChart&) { m_live.m_graph_line_width = 3; }},
        {"another size", [this](CZvoScopeMultiChart& chart) { SizeChart(chart, 260, 90); }},
        // The grid under the sweeps, laid with them into the strip's picture.
        {"a grid shown",
         [this](CZvoScopeMultiChart&) {
             SetDocumentGrid(4, 5);
             NewChart(10, 10).Destroy();
         }},
        {"another grid colour",
         [this](CZvoScopeMultiChart&) {
             m_document.GetDisplaySettings().m_grid_color = ToZvoColour(wxColour(90, 100, 110));
             SetDocumentGrid(2, 3);
             NewChart(10, 10).Destroy();
         }},

        // Sweeps of a scope pass: selected after the others, taken away, selected between,
        // scrolled.
        {"a sweep selected after the others", passes({{{0, 1, 2}, 0, 0}, {{0, 1, 2, 3}, 3, 0}})},
        {"a sweep selected and taken away again", passes({{{0, 1, 2}, 0, 0}, {{0, 1, 2, 3}, 3, 0}, {{0, 1, 2}, 3, 0}})},
        {"selected, taken away, selected again",
         passes({{{0, 1, 2}, 0, 0}, {{0, 1, 2, 3}, 3, 0}, {{0, 1, 2}, 3, 0}, {{0, 1, 2, 5}, 3, 0}})},
        {"two sweeps selected, one at a time",
         passes({{{0, 1, 2}, 0, 0}, {{0, 1, 2, 3}, 3, 0}, {{0, 1, 2, 3, 6}, 4, 0}})},
        {"a sweep selected between", passes({{{0, 1, 2}, 0, 0}, {{0, 3, 1, 2}, 1, 0}})},
        {"the last sweep taken away", passes({{{0, 1, 2}, 0, 0}, {{0, 1}, 2, 0}})},
        {"scrolled", passes({{{0, 1, 2}, 0, 0}, {{0, 1, 2}, 0, 250}})},
        {"another current sweep", passes({{{0, 1, 2}, 0, 0}, {{1, 0, 2}, 0, 0}})},
    };
    // Where asked, the pictures are written ahead of the paint after every change but those
    // that leave both the sweeps' and the average's picture as they are.
    const std::set<std::string> nothing_to_write = {"nothing", "the average hidden", "a grid shown",
                                                    "another grid colour"};
    // A pen of odd width and one of even width (which the toolkit does not move by half a
    // pixel), the average at twice that; the pictures drawn by the paint, or written ahead
    // of it for the paint to lay over the grid.
    for (const bool ahead : {false, true})
        for (const int pen : {1, 2})
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.change) + ", pen " + std::to_string(pen) + (ahead ? ", written ahead" : ""));
                SetDocumentGrid(0, 0);
                m_document.GetDisplaySettings().m_grid_color = ToZvoColour(GRID_COLOUR);
                sweeps(0.0f);
                SetRange(m_units, m_channel, 1, -1);
                m_units.m_colour = ToZvoColour(TRACE_COLOUR);
                m_live.m_graph_line_width = pen;
                TestDisplayWindow().m_show_average_sweep = true;
                CZvoScopeMultiChart& kept = New<CZvoScopeMultiChart>();
                kept.SetDsplChannel(&m_channel, nullptr);
                kept.m_num_cursors = 0;
                const wxImage before = Picture(kept);
                c.apply(kept);
                if (ahead)
                    EXPECT_EQ(CZvoScopeMultiChart::PrepareKeptPictures({&kept}),
                              nothing_to_write.count(c.change) ? 0u : 1u);
                const wxImage after = Picture(kept);
                CZvoScopeMultiChart& fresh = New<CZvoScopeMultiChart>(kept.GetClientSize().x, kept.GetClientSize().y);
                fresh.SetDsplChannel(&m_channel, nullptr);
                fresh.m_num_cursors = 0;
                const wxImage expected = Picture(fresh);
                ASSERT_EQ(after.GetSize(), expected.GetSize());
                EXPECT_EQ(CountOfColour(before, AVERAGE_RED) > 0, true);
                EXPECT_TRUE(std::equal(after.GetData(), after.GetData() + 3 * after.GetWidth() * after.GetHeight(),
                                       expected.GetData()));
                if (std::string(c.change) != "nothing")
                    EXPECT_FALSE(std::equal(before.GetData(),
                                            before.GetData() + 3 * before.GetWidth() * before.GetHeight(),
                                            after.GetData()) &&
                                 before.GetSize() == after.GetSize());
                kept.Destroy();
                fresh.Destroy();
            }
}

// On its own window the scope chart copies one kept picture of its strip: the pixels are
// those of drawing the grid and laying the sweeps' and the average's pictures over it on
// the target itself (as the chart draws on a target larger than itself), for dense and
// sparse sweeps, pens of odd and even width, the average shown and hidden, the cursors
// drawn over it.
TEST_F(OverlayCharts, TheScopeStripsPictureIsTheGridWithTheSweepsLaidOverIt)
{
    SetDocumentGrid(4, 5);
    m_document.GetDisplaySettings().m_grid_color = ToZvoColour(wxColour(120, 130, 140));
    TestDisplayWindow().m_cursor1_point_index = 30;
    TestDisplayWindow().m_cursor2_point_index = 70;
    const auto sweeps = [this](int points) {
        std::vector<float> buffer;
        for (int s = 0; s < 3; ++s)
            for (int j = 0; j < points; ++j)
                buffer.push_back(0.6f * std::sin(10.0f * static_cast<float>(j * (s + 1)) / static_cast<float>(points)) +
                                 0.2f * static_cast<float>(s) - 0.2f);
        Show(m_channel, buffer);
        TestDisplayWindow().m_num_data_points = points;
        TestDisplayWindow().m_num_sweeps = 3;
        TestDisplayWindow().m_block_separator_vector = {points, 2L * points, 3L * points};
        m_channel.AverageSweeps(false);
        m_channel.NameSweeps(0);
    };
    SetRange(m_units, m_channel, 1, -1);
    for (const int points : {1000, 60})
        for (const int pen : {1, 2, 3})
            for (const bool average : {true, false}) {
                SCOPED_TRACE(std::to_string(points) + " points, pen " + std::to_string(pen) +
                             (average ? ", the average shown" : ", the average hidden"));
                m_live.m_graph_line_width = pen;
                TestDisplayWindow().m_show_average_sweep = average;
                sweeps(points);
                CZvoScopeMultiChart& chart = New<CZvoScopeMultiChart>();
                chart.SetDsplChannel(&m_channel, nullptr);
                chart.m_num_cursors = 2;
                const wxImage strip = Picture(chart);
                const wxImage laid = PictureWithMargin(chart, 6).GetSubImage(wxRect(0, 0, 200, 100));
                EXPECT_GT(CountOfColour(strip, wxColour(120, 130, 140)), 0);
                EXPECT_EQ(CountOfColour(strip, AVERAGE_RED) > 0, average);
                EXPECT_EQ(PixelsApart(strip, laid), 0);
                chart.Destroy();
            }
}

// Several scope charts' pictures written ahead of their paints on threads, after new
// values and after a scroll: each chart then shows what a new chart of its channel draws.
TEST_F(OverlayCharts, ScopePicturesWrittenAheadOnThreadsShowWhatNewChartsDraw)
{
    // Enough sweeps, columns and pixels for every step (the strips laid too) to take more
    // than one thread.
    constexpr int CHARTS = 4;
    constexpr int SWEEPS = 6;
    constexpr int POINTS = 30000;
    std::vector<CChannelUnitsSettings> units(CHARTS);
    std::vector<CDisplayChannel> channels;
    for (int k = 0; k < CHARTS; ++k) {
        units[k].m_colour = ToZvoColour(k % 2 ? TRACE_COLOUR : SECOND_TRACE_COLOUR);
        channels.emplace_back(TestDisplayWindow(), k, 0, &units[k], nullptr);
        SetRange(units[k], channels.back(), 1, -1);
    }
    // Each channel's sweeps of their own values (a spike in some), moved on by `moved` points.
    const auto pass = [&](int moved) {
        std::vector<long> separators;
        for (int k = 0; k < CHARTS; ++k) {
            std::vector<float> buffer;
            for (int s = 0; s < SWEEPS; ++s) {
                for (int j = 0; j < POINTS; ++j) {
                    const int t = j + moved;
                    buffer.push_back(0.7f * std::sin(0.0007f * static_cast<float>(t * (s + k + 1))) +
                                     (t % 4001 == s * 7 ? 0.9f : 0.0f) - 0.05f * static_cast<float>(s));
                }
                if (k == 0)
                    separators.push_back(static_cast<long>(buffer.size()));
            }
            Show(channels[k], buffer);
        }
        TestDisplayWindow().m_num_data_points = POINTS;
        TestDisplayWindow().m_num_sweeps = SWEEPS;
        TestDisplayWindow().m_block_separator_vector = separators;
        for (CDisplayChannel& channel : channels) {
            channel.AverageSweeps(false);
            channel.NameSweeps(0);
        }
    };
    for (const int pen : {1, 2}) {
        SCOPED_TRACE("pen " + std::to_string(pen));
        m_live.m_graph_line_width = pen;
        pass(0);
        std::vector<CZvoScopeMultiChart*> charts;
        for (int k = 0; k < CHARTS; ++k) {
            charts.push_back(&New<CZvoScopeMultiChart>(700, 160));
            charts.back()->SetDsplChannel(&channels[k], nullptr);
            charts.back()->m_num_cursors = 0;
            Picture(*charts.back());
        }
        for (const int moved : {0, 7001}) {
            SCOPED_TRACE("moved by " + std::to_string(moved));
            pass(moved + 1);
            EXPECT_EQ(CZvoScopeMultiChart::PrepareKeptPictures(charts), static_cast<size_t>(CHARTS));
            for (int k = 0; k < CHARTS; ++k) {
                const wxImage ahead = Picture(*charts[k]);
                CZvoScopeMultiChart& fresh = New<CZvoScopeMultiChart>(700, 160);
                fresh.SetDsplChannel(&channels[k], nullptr);
                fresh.m_num_cursors = 0;
                EXPECT_EQ(PixelsApart(ahead, Picture(fresh)), 0) << "chart " << k;
                fresh.Destroy();
            }
        }
        for (CZvoScopeMultiChart* chart : charts)
            chart->Destroy();
    }
}
