// The display's block separators, marks and artifact regions on a base chart, read from
// its pixels, and a paint while the recording worker appends marks.
#include "BaseChartPixels.h"

#include "CBlock.h"
#include "COnlineBlock.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace charttest;

namespace {

// 101 display points across 200 pixels: mark i stands at 2 i, separator s at s × 200 / 101.
constexpr int MARKS_POINTS = 101;
constexpr int MARKS_SIZE = 200;

CMark MarkAt(int64_t index, int channel = -1, double y_position = -1, MARK_TYPE type = MARK_ORDINARY,
             const wxString& text = wxT("Mark"))
{
    CMark mark;
    mark.m_display_index = index;
    mark.m_channel = channel;
    mark.m_y_position = y_position;
    mark.m_type = type;
    mark.m_text = text;
    mark.m_display_length = static_cast<int32_t>(text.length());
    return mark;
}

class ChartMarks : public BaseChartDrawingTest
{
protected:
    ChartMarks()
    {
        SetDocumentGrid(0, 0);
        Show(m_channel, std::vector<float>(MARKS_POINTS, -2.0f));
        TestDisplayWindow().p_mark_vector = &m_marks;
        TestDisplayWindow().m_block_separator_vector.clear();
    }

    CZvoBaseChart& ChannelChart()
    {
        CZvoBaseChart& chart = NewChart(MARKS_SIZE, MARKS_SIZE);
        chart.SetDsplChannel(&m_channel, nullptr);
        chart.m_num_cursors = 0;
        return chart;
    }

    // The height of the sample text "Text" in the chart's font.
    static double TextHeight(CZvoBaseChart& chart)
    {
        const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create());
        gc->SetFont(chart.GetFont(), *wxBLACK);
        double w = 0;
        double h = 0;
        gc->GetTextExtent(wxT("Text"), &w, &h);
        return h;
    }

    std::vector<CMark> m_marks;
};

} // namespace

// Which marks a chart shows and where: on the chart's channel or on all channels, on
// screen, and only as CMark::IsVisible says; the last point lies on the right edge.
TEST_F(ChartMarks, MarksStandWhereTheirRulesPutThem)
{
    CMark empty_text = MarkAt(30);
    empty_text.m_display_length = 0;
    struct Case
    {
        const char* name;
        std::vector<CMark> marks;
        bool image_marks;
        std::vector<double> columns;
    };
    const std::vector<Case> cases = {
        {"all channels", {MarkAt(50)}, false, {100}},
        {"this channel and another one", {MarkAt(20, 0), MarkAt(40, 3)}, false, {40}},
        {"off screen", {MarkAt(-5), MarkAt(10)}, false, {20}},
        {"the last point on the right edge", {MarkAt(100)}, false, {200}},
        {"hidden kinds",
         {MarkAt(10, -1, -1, MARK_REMOTE_HIDDEN), MarkAt(20, -1, -1, MARK_ARTIFACT_END), empty_text},
         false,
         {}},
        {"image marks hidden", {MarkAt(10, -1, -1, MARK_IMAGE), MarkAt(60, -1, -1, MARK_EVENT)}, false, {120}},
        {"image marks shown", {MarkAt(10, -1, -1, MARK_IMAGE), MarkAt(60, -1, -1, MARK_COLOUR)}, true, {20, 120}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        m_marks = test.marks;
        TestDisplayWindow().m_show_image_marks = test.image_marks;
        CZvoBaseChart& chart = ChannelChart();
        const wxImage image = PictureWithMargin(chart, 2);
        for (const int y : {1, 100, 198})
            EXPECT_TRUE(LinesAt(Runs(DarkColumns(image, y)), test.columns)) << "row " << y;
        chart.Destroy();
    }
}

// Separators are 3 pixels wide and black by default, at index × W / n; the live settings
// give their width, the charts' copy their colour. A separator at n lies on the right
// edge; a display without points shows nothing.
TEST_F(ChartMarks, BlockSeparatorsDivideByThePointCount)
{
    CDisplaySettings live;
    live.m_block_separator_width = 5;
    struct Case
    {
        const char* name;
        CDisplaySettings* live;
        int width;
    };
    for (const Case test : {Case{"the charts' copy", nullptr, 3}, Case{"the live settings", &live, 5}}) {
        SCOPED_TRACE(test.name);
        TestDisplayWindow().p_display_settings = test.live;
        TestDisplayWindow().m_block_separator_vector = {20, 60};
        CZvoBaseChart& chart = ChannelChart();
        const std::vector<std::pair<int, int>> runs = Runs(DarkColumns(Picture(chart), 100));
        ASSERT_EQ(runs.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            const double x = TestDisplayWindow().m_block_separator_vector[i] * 200.0 / MARKS_POINTS;
            EXPECT_NEAR(runs[i].second - runs[i].first + 1, test.width, 1);
            EXPECT_NEAR((runs[i].first + runs[i].second) / 2.0, x, 1);
        }
        chart.Destroy();
    }
    TestDisplayWindow().p_display_settings = nullptr;
    CZvoBaseChart& chart = ChannelChart();
    TestDisplayWindow().m_display_settings.m_block_separator_color.Set(200, 0, 0);
    TestDisplayWindow().m_block_separator_vector = {MARKS_POINTS};
    const wxImage edge = PictureWithMargin(chart, 4);
    EXPECT_NEAR(ColumnsOfColour(edge, 100, wxColour(200, 0, 0)).front(), 199, 1);

    TestDisplayWindow().m_block_separator_vector = {20};
    m_marks = {MarkAt(50)};
    TestDisplayWindow().m_num_data_points = 0;
    EXPECT_TRUE(DarkColumns(Picture(chart), 100).empty());
    EXPECT_TRUE(ColumnsOfColour(Picture(chart), 100, wxColour(200, 0, 0)).empty());
}

// A mark with a y position has its text there and its line broken 5 pixels above and
// below it; with style 5 the text stands on the bottom edge and the line ends above it.
TEST_F(ChartMarks, MarkTextsBreakTheirLines)
{
    CZvoBaseChart& chart = ChannelChart();
    const double h = TextHeight(chart);
    ASSERT_GT(h, 5);
    m_marks = {MarkAt(50, -1, 0.5, MARK_ORDINARY, wxT(" Stim"))};
    const wxImage image = Picture(chart);
    const std::vector<std::pair<int, int>> line = Runs(RowsOfColour(image, 100, *wxBLACK));
    ASSERT_GE(line.size(), 2u);
    EXPECT_EQ(line.front().first, 0);
    EXPECT_NEAR(line.front().second, 95, 1);
    EXPECT_NEAR(line.back().first, 105 + h, 1);
    EXPECT_EQ(line.back().second, 199);
    // The text (its leading blank keeps the line's column clear): right of the line's x,
    // its top at 100.
    const wxRect text = InkBox(image, wxRect(101, 80, 60, 60), *wxWHITE);
    ASSERT_FALSE(text.IsEmpty());
    EXPECT_GE(text.y, 100);
    EXPECT_LE(text.GetBottom(), 100 + h);

    m_marks = {MarkAt(50, -1, -1, MARK_ORDINARY, wxT(" Stim"))};
    chart.m_graph_style = 5;
    const wxImage bottom = Picture(chart);
    const std::vector<std::pair<int, int>> short_line = Runs(RowsOfColour(bottom, 100, *wxBLACK));
    ASSERT_FALSE(short_line.empty());
    EXPECT_EQ(short_line.front().first, 0);
    EXPECT_NEAR(short_line.front().second, 200 - h, 1);
    const wxRect bottom_text = InkBox(bottom, wxRect(101, 150, 60, 50), *wxWHITE);
    ASSERT_FALSE(bottom_text.IsEmpty());
    EXPECT_GE(bottom_text.y, 200 - h);
}

// Each artifact begin on screen opens a region that reaches the display's end, so two of
// them give two rectangles out to the right edge; begins past the points give none.
TEST_F(ChartMarks, ArtifactRegionsReachTheRightEdge)
{
    m_marks = {MarkAt(20, -1, -1, MARK_ARTIFACT_BEGIN), MarkAt(30, -1, -1, MARK_ARTIFACT_END),
               MarkAt(60, 0, -1, MARK_ARTIFACT_BEGIN), MarkAt(70, 5, -1, MARK_ARTIFACT_BEGIN),
               MarkAt(MARKS_POINTS, -1, -1, MARK_ARTIFACT_BEGIN)};
    CZvoBaseChart& chart = ChannelChart();
    const wxImage image = PictureWithMargin(chart, 4);
    const double left1 = 20 * 200.0 / MARKS_POINTS;
    const double left2 = 60 * 200.0 / MARKS_POINTS;
    EXPECT_TRUE(LinesAt(Runs(DarkColumns(image, 100)), {left1, left2, 200}));
    // The top and bottom outlines: each from its left edge to the right edge.
    for (const int y : {0, 200}) {
        const std::vector<std::pair<int, int>> outline = Runs(DarkColumns(image, y));
        ASSERT_EQ(outline.size(), 1u) << y;
        EXPECT_NEAR(outline[0].first, left1, 1);
        EXPECT_NEAR(outline[0].second, 200, 1);
    }
}

// Without the displays' mark list the chart still draws its separators.
TEST_F(ChartMarks, NoMarkListStillShowsTheSeparators)
{
    m_marks = {MarkAt(50)};
    TestDisplayWindow().p_mark_vector = nullptr;
    TestDisplayWindow().m_block_separator_vector = {20};
    CZvoBaseChart& chart = ChannelChart();
    const std::vector<std::pair<int, int>> runs = Runs(DarkColumns(Picture(chart), 100));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR((runs[0].first + runs[0].second) / 2.0, 20 * 200.0 / MARKS_POINTS, 1);
}

// The recording worker appends to the displayed marks while the chart paints and the
// window moves them: the chart reads them under the recording block's mutex, and at the
// end shows every one.
TEST_F(ChartMarks, AChartPaintsWhileTheWorkerAppendsMarks)
{
    COnlineBlock block;
    block.p_mark_vector = &m_marks;
    TestDisplayWindow().p_mark_mutex = &block.GetMarksMutex();
    CZvoBaseChart& chart = ChannelChart();
    // Four marks on every third point from 0 to 99: lines 6 pixels apart.
    constexpr int APPENDED = 136;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int k = 0; k < APPENDED; ++k)
            block.AddOnlineMark(wxString::Format("W%d", k), -1, 3 * (k / 4), false, MARK_DEVICE);
        done = true;
    });
    int paints = 0;
    do {
        TestDisplayWindow().SetNumPoints(MARKS_POINTS + paints % 2, MARKS_POINTS + paints % 2);
        const wxBitmap picture = chart.GetBitmap();
        EXPECT_TRUE(picture.IsOk());
        ++paints;
    } while (!done.load());
    worker.join();
    TestDisplayWindow().p_mark_mutex = nullptr;

    // Placed once more: the last ones came after the last move.
    TestDisplayWindow().SetNumPoints(MARKS_POINTS + 2, MARKS_POINTS + 2);
    TestDisplayWindow().SetNumPoints(MARKS_POINTS, MARKS_POINTS);
    ASSERT_EQ(m_marks.size(), static_cast<size_t>(APPENDED));
    EXPECT_EQ(Runs(DarkColumns(Picture(chart), 150)).size(), 34u);
    EXPECT_GT(paints, 0);
}
