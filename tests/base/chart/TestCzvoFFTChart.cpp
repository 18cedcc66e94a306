// The spectrum chart: the staircase of the visible bins, the cursors with their ticks, the
// conversions between cursor fractions and bins, drags, keyboard steps and the time pan.
#include "BaseChartPixels.h"

#include "CzvoFFTChart.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace charttest;

namespace {

const wxColour FFT_CURSOR_BLUE(0, 0, 255);

class FFTChartTest : public BaseChartDrawingTest
{
protected:
    FFTChartTest() { SetDocumentGrid(0, 0); }

    // A chart of the size showing the spectrum from the source channel (TRACE_COLOUR).
    CzvoFFTChart& NewFFT(const std::vector<double>* spectrum, int width = 400, int height = 100)
    {
        auto* chart = new CzvoFFTChart(m_frame, 16752, wxDefaultPosition, wxSize(width, height));
        SizeChart(*chart, width, height);
        chart->SetDsplChannels(&m_channel, spectrum);
        return *chart;
    }

    // Bin i at 0.8 when odd, 0.2 when even (rows 20 and 80 of a range 0 … 1 in 100 rows).
    static std::vector<double> Alternating(size_t bins)
    {
        std::vector<double> spectrum(bins);
        for (size_t i = 0; i < bins; ++i)
            spectrum[i] = i % 2 ? 0.8 : 0.2;
        return spectrum;
    }

    static int RowOfBinLevel(double value) { return static_cast<int>(100 - value * 100); }
};

} // namespace

// ---- The staircase.

// 100 bins, 10 % to 50 % visible: bins 10 to 49 in steps of 400 / 40 = 10 pixels; bin
// 10 + j owns x = 10 j … 10 (j + 1); bin 49 has no step of its own, the trace ends at 390.
TEST_F(FFTChartTest, TheVisibleBinsAreAStaircase)
{
    const std::vector<double> spectrum = Alternating(100);
    CzvoFFTChart& chart = NewFFT(&spectrum);
    chart.UpdateFFTGraphData(0.1f, 0.5f, 0.0f, 1.0f);
    const wxImage with_cursors = Picture(chart);
    KeepPicture(with_cursors, "fft_staircase");
    chart.m_cursor_fraction[0] = chart.m_cursor_fraction[1] = 2.0f;
    const wxImage image = Picture(chart);
    EXPECT_EQ(chart.m_num_points, 100);
    EXPECT_EQ(chart.m_line_colour, TRACE_COLOUR);
    int wrong = 0;
    for (int j = 0; j < 39; ++j) {
        const std::vector<int> rows = RowsOfColour(image, 10 * j + 5, TRACE_COLOUR);
        if (rows.size() != 1 || std::abs(rows[0] - RowOfBinLevel(spectrum[10 + j])) > 1)
            ++wrong;
        // The rise at the step's start spans both levels.
        const std::vector<int> rise = RowsOfColour(image, 10 * (j + 1), TRACE_COLOUR);
        if (j < 38 && (rise.empty() || rise.front() > 21 || rise.back() < 79))
            ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(RowsOfColour(image, 395, TRACE_COLOUR).empty());
}

// Two bins, all visible: bin 0's step from 0 to W / 2 and the rise to bin 1, no cursors.
TEST_F(FFTChartTest, TwoBinsDrawOneStepAndNoCursors)
{
    const std::vector<double> spectrum = {0.2, 0.8};
    CzvoFFTChart& chart = NewFFT(&spectrum);
    chart.UpdateFFTGraphData(0.0f, 1.0f, 0.0f, 1.0f);
    const wxImage image = Picture(chart);
    const std::vector<std::pair<int, int>> step = Runs(ColumnsOfColour(image, 80, TRACE_COLOUR));
    ASSERT_FALSE(step.empty());
    EXPECT_LE(step.front().first, 1);
    EXPECT_NEAR(step.back().second, 200, 1);
    EXPECT_FALSE(RowsOfColour(image, 200, TRACE_COLOUR).empty());
    EXPECT_EQ(RowsOfColour(image, 200, TRACE_COLOUR).front(), RowOfBinLevel(0.8));
    EXPECT_EQ(CountOfColour(image, FFT_CURSOR_BLUE), 0);
}

// Far more bins than pixels: each column still shows every level its bins take.
TEST_F(FFTChartTest, ADenseSpectrumShowsEveryColumnsLevels)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> level(0.05, 0.95);
    std::vector<double> spectrum(4000);
    for (double& v : spectrum)
        v = level(random);
    for (const int pen : {1, 2}) {
        SCOPED_TRACE("pen " + std::to_string(pen));
        m_document.GetDisplaySettings().m_graph_line_width = pen;
        CzvoFFTChart& chart = NewFFT(&spectrum, 200, 100);
        chart.UpdateFFTGraphData(0.0f, 1.0f, 0.0f, 1.0f);
        chart.m_cursor_fraction[0] = chart.m_cursor_fraction[1] = 2.0f;
        const wxImage image = Picture(chart);
        // Bin i rises at x = i × 200 / 4000 = i / 20 and holds its level up to the next.
        int wrong = 0;
        for (int x = 1; x < 199; ++x) {
            double lowest = 1;
            double highest = 0;
            for (int i = std::max(0, 20 * x - 10); i < std::min(3999, 20 * x + 10); ++i) {
                lowest = std::min(lowest, spectrum[i]);
                highest = std::max(highest, spectrum[i]);
            }
            const std::vector<int> rows = RowsOfColour(image, x, TRACE_COLOUR);
            if (rows.empty() || rows.front() > 100 - highest * 100 + 1 || rows.back() < 100 - lowest * 100 - 1 ||
                rows.front() < 100 - 0.95 * 100 - pen - 1 || rows.back() > 100 - 0.05 * 100 + pen + 1)
                ++wrong;
        }
        EXPECT_EQ(wrong, 0);
        chart.Destroy();
    }
}

// A start bin beyond the spectrum or a value range without extent (the state before the
// window's first update) draws no trace; the cursor lines stay, their ticks go with the
// range.
TEST_F(FFTChartTest, NoTraceWithoutVisibleBinsOrRange)
{
    const std::vector<double> spectrum = Alternating(100);
    struct Case
    {
        const char* name;
        float start;
        float end;
        float bottom;
        float top;
        bool trace;
        bool ticks;
    };
    const std::vector<Case> cases = {
        {"the window's first state", 0.0f, 1.0f, 0.0f, 0.0f, false, false},
        {"start at the spectrum's end", 1.0f, 1.0f, 0.0f, 1.0f, false, true},
        {"start beyond it", 1.5f, 2.0f, 0.0f, 1.0f, false, true},
        {"an inverted range: trace, no ticks", 0.0f, 1.0f, 1.0f, 0.0f, true, false},
        {"a start below 0 shows from bin 0", -0.5f, 0.5f, 0.0f, 1.0f, true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CzvoFFTChart& chart = NewFFT(&spectrum);
        chart.UpdateFFTGraphData(test.start, test.end, test.bottom, test.top);
        const wxImage image = Picture(chart);
        EXPECT_EQ(CountOfColour(image, TRACE_COLOUR) > 0, test.trace);
        EXPECT_TRUE(LinesAt(Runs(ColumnsOfColour(image, 3, FFT_CURSOR_BLUE)), {100, 300}));
        const std::vector<int> tick_columns = ColumnsOfColour(image, RowOfBinLevel(0.2), FFT_CURSOR_BLUE);
        const std::vector<int> other_columns = ColumnsOfColour(image, RowOfBinLevel(0.8), FFT_CURSOR_BLUE);
        EXPECT_EQ(tick_columns.size() + other_columns.size() > 4, test.ticks);
        chart.Destroy();
    }
}

// Each cursor a full-height line with a 10-pixel tick at its bin's level.
TEST_F(FFTChartTest, CursorTicksStandAtTheirBinsLevel)
{
    std::vector<double> spectrum(100, 0.5);
    spectrum[20] = 0.9;
    spectrum[40] = 0.1;
    spectrum[99] = 0.7;
    CzvoFFTChart& chart = NewFFT(&spectrum);
    chart.UpdateFFTGraphData(0.1f, 0.5f, 0.0f, 1.0f);
    chart.m_cursor_colour = FFT_CURSOR_BLUE;
    const wxImage image = Picture(chart);
    EXPECT_TRUE(LinesAt(Runs(ColumnsOfColour(image, 50, FFT_CURSOR_BLUE)), {100, 300}));
    const auto tick_at = [&image](int row, int x) {
        const std::vector<std::pair<int, int>> runs = Runs(ColumnsOfColour(image, row, FFT_CURSOR_BLUE));
        for (const auto& run : runs) {
            if (run.first <= x - 4 && run.second >= x + 4)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(tick_at(10, 100));
    EXPECT_TRUE(tick_at(90, 300));
    // A cursor at 1 over a visible part that ends at the spectrum's end: bin N is not
    // there, the tick stands at the last bin's level.
    chart.UpdateFFTGraphData(0.5f, 1.0f, 0.0f, 1.0f);
    chart.m_cursor_fraction[1] = 1.0f;
    const wxImage end = Picture(chart);
    long first = 0;
    long second = 0;
    chart.GetCursorLocation(first, second);
    EXPECT_EQ(second, 100);
    const std::vector<std::pair<int, int>> runs = Runs(ColumnsOfColour(end, 30, FFT_CURSOR_BLUE));
    ASSERT_FALSE(runs.empty());
    EXPECT_NEAR(runs.back().first, 395, 1);
}

// ---- Fractions and bins.

TEST_F(FFTChartTest, CursorFractionsAndBinsConvert)
{
    const std::vector<double> spectrum(100, 0.5);
    CzvoFFTChart& chart = NewFFT(&spectrum);
    chart.UpdateFFTGraphData(0.1f, 0.5f, 0.0f, 1.0f);
    long first = -7;
    long second = -7;
    chart.GetCursorLocation(first, second);
    EXPECT_EQ(first, 20);
    EXPECT_EQ(second, 40);
    chart.SetCursorPosition(30, 14);
    EXPECT_FLOAT_EQ(chart.m_cursor_fraction[0], 0.5f);
    EXPECT_FLOAT_EQ(chart.m_cursor_fraction[1], 0.1f);
    chart.SetCursorPosition(20, 40);
    EXPECT_FLOAT_EQ(chart.m_cursor_fraction[0], 0.25f);
    EXPECT_FLOAT_EQ(chart.m_cursor_fraction[1], 0.75f);
    // The dual-cursor button's -1, -1 brings the defaults back.
    chart.m_cursor_fraction[0] = 0.4f;
    chart.SetCursorPosition(-1, -1);
    EXPECT_FLOAT_EQ(chart.m_cursor_fraction[0], 0.25f);
    EXPECT_FLOAT_EQ(chart.m_cursor_fraction[1], 0.75f);
    // A visible part of no bins keeps the fractions.
    chart.UpdateFFTGraphData(0.3f, 0.3f, 0.0f, 1.0f);
    chart.m_cursor_fraction[0] = 0.4f;
    chart.SetCursorPosition(30, 30);
    EXPECT_FLOAT_EQ(chart.m_cursor_fraction[0], 0.4f);
    chart.UpdateFFTGraphData(0.5f, 0.3f, 0.0f, 1.0f);
    chart.SetCursorPosition(30, 30);
    EXPECT_FLOAT_EQ(chart.m_cursor_fraction[0], 0.4f);

    // Without a spectrum: the bins stay as they were, the position goes back to the
    // defaults.
    CzvoFFTChart& empty = NewFFT(nullptr);
    first = second = -7;
    empty.GetCursorLocation(first, second);
    EXPECT_EQ(first, -7);
    EXPECT_EQ(second, -7);
    empty.m_cursor_fraction[0] = 0.4f;
    empty.SetCursorPosition(2, 3);
    EXPECT_FLOAT_EQ(empty.m_cursor_fraction[0], 0.25f);
    EXPECT_EQ(CountOfColour(Picture(empty), TRACE_COLOUR), 0);
}

// ---- The mouse and the keyboard.

namespace {

struct FFTMouseStep
{
    const char* name;
    ChartMouse mouse;
    int active;
    float first;
    float second;
    int moves;
};

} // namespace

// On 400 pixels, cursors at 0.25 (100) and 0.75 (300): a drag of cursor 2 past cursor 1
// swaps them and goes on as cursor 1; the edges clamp to 0 and 1.
TEST_F(FFTChartTest, DraggingKeepsCursorOneLeftOfCursorTwo)
{
    const std::vector<double> spectrum(100, 0.5);
    CzvoFFTChart& chart = NewFFT(&spectrum);
    chart.UpdateFFTGraphData(0.0f, 1.0f, 0.0f, 1.0f);
    CEventCount moves(m_frame, wxEVT_ZVO_CHART_CURSORS_MOVE, chart.GetId());
    const std::vector<FFTMouseStep> steps = {
        {"press on cursor 2", {wxEVT_LEFT_DOWN, 303, 50, true}, 2, 0.25f, 0.75f, 0},
        {"drag it to 200", {wxEVT_MOTION, 200, 50, true}, 2, 0.25f, 0.5f, 1},
        {"past cursor 1: swapped, cursor 1 goes on", {wxEVT_MOTION, 40, 50, true}, 1, 0.1f, 0.25f, 2},
        {"beyond the left edge: 0", {wxEVT_MOTION, -30, 50, true}, 1, 0.0f, 0.25f, 3},
        {"no change: no event", {wxEVT_MOTION, -5, 50, true}, 1, 0.0f, 0.25f, 3},
        {"past cursor 2 to the right: swapped again", {wxEVT_MOTION, 200, 50, true}, 2, 0.25f, 0.5f, 4},
        {"beyond the right edge: 1", {wxEVT_MOTION, 520, 50, true}, 2, 0.25f, 1.0f, 5},
        {"release", {wxEVT_LEFT_UP, 520, 50, false}, 0, 0.25f, 1.0f, 5},
        {"a motion without the button", {wxEVT_MOTION, 100, 50, false}, -1, 0.25f, 1.0f, 5},
        {"press on cursor 1", {wxEVT_LEFT_DOWN, 100, 50, true}, 1, 0.25f, 1.0f, 5},
    };
    for (const FFTMouseStep& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_TRUE(SendChartMouse(chart, step.mouse));
        Deliver(chart);
        EXPECT_EQ(chart.m_active_cursor, step.active);
        EXPECT_FLOAT_EQ(chart.m_cursor_fraction[0], step.first);
        EXPECT_FLOAT_EQ(chart.m_cursor_fraction[1], step.second);
        EXPECT_EQ(moves.Count(), step.moves);
    }
    // Both within the tolerance: cursor 2.
    SendChartMouse(chart, {wxEVT_LEFT_UP, 201, 50, false});
    chart.m_cursor_fraction[0] = 0.5f;
    chart.m_cursor_fraction[1] = 0.51f;
    SendChartMouse(chart, {wxEVT_LEFT_DOWN, 201, 50, true});
    EXPECT_EQ(chart.m_active_cursor, 2);
}

// A control-drag of W / 2 with 512 bins adds 256 points to the shared time offset: the
// chart keeps no channel, so no notification is posted and no cursor moves.
TEST_F(FFTChartTest, AControlDragPansTheTimeWithoutAChannel)
{
    const std::vector<double> spectrum(512, 0.5);
    CzvoFFTChart& chart = NewFFT(&spectrum);
    EXPECT_EQ(chart.m_dspl_channel, nullptr);
    TestDisplayWindow().m_time_offset_points = 0;
    CDataChangedCount changed;
    CEventCount moves(m_frame, wxEVT_ZVO_CHART_CURSORS_MOVE, chart.GetId());
    EXPECT_TRUE(SendChartMouse(chart, {wxEVT_LEFT_DOWN, 100, 50, true, true}));
    EXPECT_EQ(chart.m_drag_x, 100);
    EXPECT_TRUE(SendChartMouse(chart, {wxEVT_MOTION, 300, 50, true, true}));
    EXPECT_DOUBLE_EQ(TestDisplayWindow().m_time_offset_points, 256);
    EXPECT_TRUE(SendChartMouse(chart, {wxEVT_MOTION, 310, 50, false, true}));
    EXPECT_TRUE(SendChartMouse(chart, {wxEVT_MOTION, 350, 50, true, true}));
    EXPECT_DOUBLE_EQ(TestDisplayWindow().m_time_offset_points, 256);
    EXPECT_EQ(changed.Processed(), 0);
    EXPECT_EQ(moves.Count(), 0);
    EXPECT_FLOAT_EQ(chart.m_cursor_fraction[0], 0.25f);
    EXPECT_FLOAT_EQ(chart.m_cursor_fraction[1], 0.75f);
}

TEST_F(FFTChartTest, KeyboardStepsMoveTheActiveCursorWithinTheSpectrum)
{
    struct Case
    {
        const char* name;
        int active;
        float first;
        float second;
        int step;
        float moved_first;
        float moved_second;
        int now_active;
    };
    // 200 bins: one step is 1 / 200 = 0.005.
    const std::vector<Case> cases = {
        {"cursor 1 right", 1, 0.25f, 0.75f, 10, 0.3f, 0.75f, 1},
        {"cursor 2 left, the number without sign", -2, 0.25f, 0.75f, -20, 0.25f, 0.65f, -2},
        {"stops at 1", 2, 0.25f, 0.99f, 10, 0.25f, 1.0f, 2},
        {"at 1 it stays", 2, 0.25f, 1.0f, 10, 0.25f, 1.0f, 2},
        {"stops at 0", 1, 0.01f, 0.75f, -10, 0.0f, 0.75f, 1},
        {"cursor 1 past cursor 2: 2 becomes active, no swap", 1, 0.7f, 0.75f, 20, 0.8f, 0.75f, 2},
        {"cursor 2 below cursor 1: 1 becomes active", 2, 0.25f, 0.3f, -20, 0.25f, 0.2f, 1},
        {"no cursor active", 0, 0.25f, 0.75f, 10, 0.25f, 0.75f, 0},
        {"a step of 0", 1, 0.25f, 0.75f, 0, 0.25f, 0.75f, 1},
    };
    const std::vector<double> spectrum(200, 0.5);
    CzvoFFTChart& chart = NewFFT(&spectrum);
    CEventCount moves(m_frame, wxEVT_ZVO_CHART_CURSORS_MOVE, chart.GetId());
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        chart.m_active_cursor = test.active;
        chart.m_cursor_fraction[0] = test.first;
        chart.m_cursor_fraction[1] = test.second;
        chart.MoveCursor(test.step);
        EXPECT_NEAR(chart.m_cursor_fraction[0], test.moved_first, 1e-6);
        EXPECT_NEAR(chart.m_cursor_fraction[1], test.moved_second, 1e-6);
        EXPECT_EQ(chart.m_active_cursor, test.now_active);
    }
    Deliver(chart);
    EXPECT_EQ(moves.Count(), 0);
    // Without a spectrum nothing moves.
    CzvoFFTChart& empty = NewFFT(nullptr);
    empty.m_active_cursor = 1;
    empty.MoveCursor(5);
    EXPECT_FLOAT_EQ(empty.m_cursor_fraction[0], 0.25f);
}
