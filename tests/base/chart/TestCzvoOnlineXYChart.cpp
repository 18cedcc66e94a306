// The online XY chart: the live curve over the ring's window, the open stored curve, the
// cursor markers, the vectors with their angle texts, and a mouse that changes nothing.
#include "BaseChartPixels.h"

#include "CzvoOnlineXYChart.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

using namespace charttest;

namespace {

constexpr int XY_W = 400;
constexpr int XY_H = 200;

class OnlineXYChartTest : public BaseChartDrawingTest
{
protected:
    // The Y channel is the fixture's channel (TRACE_COLOUR), the X channel a second one.
    OnlineXYChartTest() : m_x(TestDisplayWindow(), 1, 0, &m_x_units, nullptr)
    {
        SetDocumentGrid(0, 0);
        SetRange(m_units, m_channel, 1, -1);
        SetRange(m_x_units, m_x, 1, -1);
        TestDisplayWindow().p_display_settings = &m_document.GetDisplaySettings();
        TestDisplayWindow().p_mark_vector = nullptr;
    }

    CzvoOnlineXYChart& NewXY()
    {
        auto* chart = new CzvoOnlineXYChart(m_frame, 16714, wxDefaultPosition, wxSize(XY_W, XY_H));
        SizeChart(*chart, XY_W, XY_H);
        chart->SetDsplChannel(&m_channel, &m_x);
        return *chart;
    }

    // The stored points: X and Y values of each display point.
    void ShowPoints(const std::vector<float>& xs, const std::vector<float>& ys)
    {
        Show(m_x, xs);
        Show(m_channel, ys);
    }

    // The text as the chart's font draws it at the top left, as a mask of dark pixels.
    static std::vector<bool> TextMask(const wxImage& image, const wxRect& area)
    {
        std::vector<bool> mask;
        for (int y = area.y; y <= area.GetBottom(); ++y) {
            for (int x = area.x; x <= area.GetRight(); ++x)
                mask.push_back(IsDark(PixelAt(image, x, y)));
        }
        return mask;
    }

    std::vector<bool> ExpectedText(CzvoOnlineXYChart& chart, const wxString& text, const wxRect& area)
    {
        const wxImage reference = PaintOnWhite(XY_W, XY_H, [&](wxGraphicsContext* gc) {
            gc->SetFont(chart.GetFont(), *wxBLACK);
            gc->DrawText(text, 0, 0);
        });
        return TextMask(reference, area);
    }

    CChannelUnitsSettings m_x_units;
    CDisplayChannel m_x{TestDisplayWindow()};
};

// The rows of the trace colour in a column.
std::vector<int> CurveRows(const wxImage& image, int x)
{
    return RowsOfColour(image, x, TRACE_COLOUR);
}

} // namespace

// ---- The curves.

// N = 100 over a ring of 1000: from start 950 the curve runs through positions 950 … 999
// and on from 0 to 49; from 900 through 900 … 999. Position p holds sample k = p − start
// (X) and its parity (Y: 0.25 even, 0.75 odd), so the curve zigzags left to right through
// x = 4 k + 2, one sample after the other; every other position sends it off the chart.
TEST_F(OnlineXYChartTest, TheLiveCurveRunsThroughTheWindowOfTheRing)
{
    SetRange(m_x_units, m_x, 99.5, -0.5);
    SetRange(m_units, m_channel, 1, 0);
    for (const int start : {950, 900, 0}) {
        SCOPED_TRACE("start " + std::to_string(start));
        std::deque<float> xs(1000, 500.0f);
        std::deque<float> ys(1000, 0.5f);
        for (int k = 0; k < 100; ++k) {
            const int p = (start + k) % 1000;
            xs[p] = static_cast<float>(k);
            ys[p] = k % 2 ? 0.75f : 0.25f;
        }
        m_x.SetOnlineData(&xs, 100, 1000, nullptr);
        m_channel.SetOnlineData(&ys, 100, 1000, nullptr);
        TestDisplayWindow().m_buffer_start_index = start;
        TestDisplayWindow().m_num_data_points = 100;
        TestDisplayWindow().m_is_recording = true;
        CzvoOnlineXYChart& chart = NewXY();
        const wxImage image = Picture(chart);
        int wrong = 0;
        for (int k = 0; k < 100; ++k) {
            const std::vector<int> rows = CurveRows(image, 4 * k + 2);
            const int level = k % 2 ? 50 : 150;
            if (rows.empty() || (std::abs(rows.front() - level) > 1 && std::abs(rows.back() - level) > 1))
                ++wrong;
        }
        EXPECT_EQ(wrong, 0);
        for (int x = 0; x < XY_W; ++x) {
            for (const int row : CurveRows(image, x)) {
                if (row < 48 || row > 152)
                    ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_TRUE(CurveRows(image, XY_W - 1).empty());
        chart.Destroy();
    }
}

// The stored curve is an open line from the first point to the last: a square drawn
// through four corners shows no closing side.
TEST_F(OnlineXYChartTest, TheStoredCurveIsOpen)
{
    SetRange(m_x_units, m_x, 1, 0);
    SetRange(m_units, m_channel, 1, 0);
    ShowPoints({0.2f, 0.8f, 0.8f, 0.2f}, {0.2f, 0.2f, 0.8f, 0.8f});
    TestDisplayWindow().m_cursor1_point_index = -1;
    TestDisplayWindow().m_cursor2_point_index = -1;
    CzvoOnlineXYChart& chart = NewXY();
    chart.m_num_cursors = 0;
    const wxImage image = Picture(chart);
    EXPECT_TRUE(LinesAt(Runs(CurveRows(image, 200)), {40, 160}));
    EXPECT_TRUE(LinesAt(Runs(ColumnsOfColour(image, 100, TRACE_COLOUR)), {320}));
    // Without the X channel, or without points, no curve.
    chart.SetDsplChannel(&m_channel, nullptr);
    chart.m_num_cursors = 0;
    EXPECT_EQ(CountOfColour(Picture(chart), TRACE_COLOUR), 0);
    chart.SetDsplChannel(&m_channel, &m_x);
    chart.m_num_cursors = 0;
    TestDisplayWindow().m_num_data_points = 0;
    EXPECT_EQ(CountOfColour(Picture(chart), TRACE_COLOUR), 0);
}

// ---- Markers, vectors and angles.

namespace {

struct AngleCase
{
    const char* name;
    int cursors;
    // The Y values of points 1 and 2 (their X values are 0 and 0.5).
    float y1;
    float y2;
    wxString text;
};

} // namespace

// On -1 … 1 both ways the zero point is the centre (200, 100). Point 1 has X = 0 (straight
// above or below it), point 2 is at (0.5, 1), pixel (300, 0), on the diagonal up and to the
// right; the angles count counter-clockwise from the right in degrees of 3.14159 to the half
// turn.
TEST_F(OnlineXYChartTest, VectorsAndAnglesFromTheZeroPoint)
{
    const std::vector<AngleCase> cases = {
        {"straight above and the diagonal", 2, 0.4f, 1.0f, "Cur1 Angle = 90.0001\nCur2 Angle = 45\n"},
        {"one cursor straight below", 1, -0.6f, 1.0f, "Cur1 Angle = -90.0001\n"},
    };
    for (const AngleCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Points 0 and 3 lie at the bottom right, out of the text's way.
        ShowPoints({0.9f, 0.0f, 0.5f, 0.9f}, {-0.9f, test.y1, test.y2, -0.9f});
        TestDisplayWindow().m_cursor1_point_index = 1;
        TestDisplayWindow().m_cursor2_point_index = 2;
        CzvoOnlineXYChart& chart = NewXY();
        chart.SetNumCursors(test.cursors, false, 1, false);
        chart.m_show_vector = true;
        const wxImage image = Picture(chart);
        KeepPicture(image, std::string("online_xy_") + std::to_string(test.cursors));
        const wxRect text_area(0, 0, 170, 40);
        EXPECT_EQ(TextMask(image, text_area), ExpectedText(chart, test.text, text_area));
        // The vector to point 1 runs up or down from the centre.
        const int p1 = static_cast<int>((1 - (test.y1 + 1) / 2) * XY_H);
        const int from = std::min(p1, 100);
        const int to = std::max(p1, 100);
        int dark = 0;
        for (int y = from + 8; y < to - 8; ++y)
            dark += LineNear(image, 200, y, false) ? 1 : 0;
        EXPECT_EQ(dark, to - from - 16);
        // Markers: a triangle around point 1; a square around point 2 only with two
        // cursors.
        const wxRect triangle = DarkBox(image, wxRect(190, p1 - 12, 21, 24));
        EXPECT_FALSE(triangle.IsEmpty());
        const wxRect square = DarkBox(image, wxRect(292, 0, 17, 12));
        EXPECT_EQ(!square.IsEmpty(), test.cursors == 2);

        // Without the switch: markers but no vectors or text.
        chart.m_show_vector = false;
        const wxImage plain = Picture(chart);
        EXPECT_TRUE(DarkBox(plain, text_area).IsEmpty());
        EXPECT_FALSE(LineNear(plain, 200, (from + to) / 2, false));
        EXPECT_FALSE(DarkBox(plain, wxRect(190, p1 - 12, 21, 24)).IsEmpty());
        chart.Destroy();
    }
}

// A range of no width has no zero point: no vectors and no angle text (the markers are
// drawn, where the channel's scaling puts them, beyond the chart).
TEST_F(OnlineXYChartTest, ARangeOfNoWidthDrawsNoVectors)
{
    for (const bool x_flat : {true, false}) {
        SCOPED_TRACE(x_flat ? "X range of no width" : "Y range of no width");
        if (x_flat)
            SetRange(m_x_units, m_x, 0.5, 0.5);
        else
            SetRange(m_units, m_channel, 0.5, 0.5);
        ShowPoints({0.9f, 0.0f, 1.0f, 0.9f}, {-0.9f, 0.4f, 1.0f, -0.9f});
        TestDisplayWindow().m_cursor1_point_index = 1;
        TestDisplayWindow().m_cursor2_point_index = 2;
        CzvoOnlineXYChart& chart = NewXY();
        chart.SetNumCursors(2, false, 1, false);
        chart.m_show_vector = true;
        const wxImage image = Picture(chart);
        EXPECT_TRUE(DarkBox(image, wxRect(0, 0, 170, 40)).IsEmpty());
        EXPECT_TRUE(DarkBox(image, wxRect(0, 0, XY_W, XY_H)).IsEmpty());
        SetRange(m_x_units, m_x, 1, -1);
        SetRange(m_units, m_channel, 1, -1);
        chart.Destroy();
    }
}

// While recording: no markers, no vectors, no text, even with the switch on. A cursor
// outside the display puts its marker at the bottom-left corner.
TEST_F(OnlineXYChartTest, NothingOfTheCursorsWhileRecording)
{
    ShowPoints({0.9f, 0.0f, 1.0f, 0.9f}, {-0.9f, 0.4f, 1.0f, -0.9f});
    std::deque<float> ring(10, 0.9f);
    m_x.SetOnlineData(&ring, 4, 10, nullptr);
    m_channel.SetOnlineData(&ring, 4, 10, nullptr);
    TestDisplayWindow().m_buffer_start_index = 0;
    TestDisplayWindow().m_cursor1_point_index = 1;
    TestDisplayWindow().m_cursor2_point_index = 2;
    CzvoOnlineXYChart& chart = NewXY();
    chart.SetNumCursors(2, false, 1, false);
    chart.m_show_vector = true;
    TestDisplayWindow().m_is_recording = true;
    const wxImage live = Picture(chart);
    EXPECT_EQ(CountOfColour(live, *wxBLACK), 0);
    EXPECT_GT(CountOfColour(live, TRACE_COLOUR), 0);

    TestDisplayWindow().m_is_recording = false;
    chart.m_show_vector = false;
    TestDisplayWindow().m_cursor1_point_index = -1;
    chart.SetNumCursors(1, false, 1, false);
    const wxImage corner = Picture(chart);
    EXPECT_FALSE(DarkBox(corner, wxRect(0, XY_H - 8, 6, 8)).IsEmpty());
}

// The chart takes no mouse input: everything is let through and nothing changes.
TEST_F(OnlineXYChartTest, TheMouseChangesNothing)
{
    ShowPoints({0.0f, 0.5f}, {0.0f, 0.5f});
    TestDisplayWindow().m_cursor1_point_index = 1;
    CzvoOnlineXYChart& chart = NewXY();
    const int active = chart.m_active_cursor;
    const float fraction = chart.m_cursor_fraction[0];
    CEventCount moves(m_frame, wxEVT_ZVO_CHART_CURSORS_MOVE, chart.GetId());
    CEventCount clicks(m_frame, wxEVT_ZVO_CHART_MOUSE_DBL_CLICK, chart.GetId());
    for (const ChartMouse& mouse :
         {ChartMouse{wxEVT_LEFT_DOWN, 200, 100, true}, ChartMouse{wxEVT_MOTION, 250, 60, true},
          ChartMouse{wxEVT_MOTION, 260, 60, true, true}, ChartMouse{wxEVT_LEFT_UP, 260, 60, false},
          ChartMouse{wxEVT_LEFT_DCLICK, 10, 10, true}}) {
        EXPECT_TRUE(SendChartMouse(chart, mouse));
    }
    Deliver(chart);
    EXPECT_EQ(chart.m_active_cursor, active);
    EXPECT_EQ(chart.m_cursor_fraction[0], fraction);
    EXPECT_EQ(chart.m_dclick_x, 0.0f);
    EXPECT_EQ(TestDisplayWindow().m_cursor1_point_index, 1);
    EXPECT_EQ(moves.Count(), 0);
    EXPECT_EQ(clicks.Count(), 0);
}
