// The EEG montage chart: strips, montage traces (stored and from the online rings), the
// band-power colour map and band traces, cursors, what it leaves out where a mapping has
// no width, and when its picture is drawn anew.
#include "../BaseChartPixels.h"

#include "CZvoEEGChart.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace charttest;

namespace {

const wxColour ACTIVE_COLOUR(10, 160, 30);
const wxColour OTHER_COLOUR(200, 40, 160);
const wxColour CURSOR_COLOUR(0, 0, 255);

// A chart that counts how often its stored picture is drawn.
class CCountedEEGChart : public CZvoEEGChart
{
public:
    using CZvoEEGChart::CZvoEEGChart;
    void DrawOfflineData(wxGraphicsContext* gc) override
    {
        ++m_renderings;
        CZvoEEGChart::DrawOfflineData(gc);
    }
    int m_renderings = 0;
};

// Electrode inputs as display channels with units records of their own.
class Electrodes
{
public:
    CDisplayChannel& Add(const wxColour& colour)
    {
        m_units.emplace_back();
        m_units.back().m_colour = ToZvoColour(colour);
        m_units.back().m_display_max = 1;
        m_units.back().m_display_min = -1;
        m_channels.emplace_back(TestDisplayWindow(), static_cast<int>(m_channels.size()), 0, &m_units.back(), nullptr);
        m_channels.back().m_y_span = 2;
        return m_channels.back();
    }
    // Every channel's display buffer holds n copies of its value; the shared point count is
    // n.
    void Fill(int n, const std::vector<float>& values)
    {
        for (size_t c = 0; c < m_channels.size(); ++c) {
            m_channels[c].ReserveDataSize(n, 1);
            for (int k = 0; k < n; ++k)
                m_channels[c].AddData(values[c]);
        }
    }
    CDisplayChannel& operator[](size_t k) { return m_channels[k]; }

private:
    std::deque<CChannelUnitsSettings> m_units;
    std::deque<CDisplayChannel> m_channels;
};

// Without a reference the channel is the active electrode against ground.
CMontageChannelData Pair(CDisplayChannel* active, CDisplayChannel* reference)
{
    CMontageChannelData channel(wxT("FP1"), reference ? wxT("F7") : wxT("Gnd"));
    channel.m_active_channel = active;
    channel.m_reference_channel = reference;
    return channel;
}

class EEGChartTest : public BaseChartDrawingTest
{
protected:
    EEGChartTest()
    {
        // Every new chart copies the document's display settings.
        for (CDisplaySettings* settings : {&TestDisplayWindow().m_display_settings, &m_document.GetDisplaySettings()}) {
            settings->m_grid_color = ToZvoColour(GRID_COLOUR);
            settings->m_graph_line_width = 1;
            settings->m_cursor_width = 1;
        }
        TestDisplayWindow().m_show_media_cursor = false;
        TestDisplayWindow().m_is_recording = false;
        TestDisplayWindow().m_num_cursors = 0;
        TestDisplayWindow().m_current_display_speed = 1000;
        montage.m_y_range = 0.5;
    }
    ~EEGChartTest() override { TestDisplayWindow().m_current_display_speed = m_speed; }

    CCountedEEGChart& NewEEGChart(int width, int height)
    {
        auto* chart = new CCountedEEGChart(m_frame, 13441, wxDefaultPosition, wxSize(width, height),
                                           wxTAB_TRAVERSAL | wxBORDER_NONE);
        SizeChart(*chart, width, height);
        return *chart;
    }
    // What the chart shows, on white.
    static wxImage Shown(CZvoBaseChart& chart)
    {
        return PaintOnWhite(static_cast<int>(chart.m_width), static_cast<int>(chart.m_height),
                            [&chart](wxGraphicsContext* gc) { chart.Draw(gc); });
    }
    // The rows of column x within strip [top, top + h) of the colour.
    static std::vector<int> StripRows(const wxImage& image, int x, int top, int h, const wxColour& colour)
    {
        std::vector<int> rows;
        for (const int y : RowsOfColour(image, x, colour))
            if (y >= top && y < top + h)
                rows.push_back(y);
        return rows;
    }
    // True when no pixel differs from white and the grid colour.
    static bool OnlyCentreLinesOrNothing(const wxImage& image)
    {
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x) {
                const wxColour c = PixelAt(image, x, y);
                if (!SameColour(c, *wxWHITE) && !SameColour(c, GRID_COLOUR))
                    return false;
            }
        return true;
    }

    Electrodes electrodes;
    CMontageData montage;
    float m_speed = TestDisplayWindow().m_current_display_speed;
};

} // namespace

// ---- Montage traces.

// Three strips of 100 px in 300: a value moves its trace by value / range strip heights,
// positive values below the centre line; the reference is subtracted; a strip without an
// active electrode keeps its centre line alone. Dense (a point per column) and sparse
// traces land on the same rows.
TEST_F(EEGChartTest, MontageTracesLieAtCentrePlusValueOverRangeStripHeights)
{
    CDisplayChannel& a = electrodes.Add(ACTIVE_COLOUR);
    CDisplayChannel& b = electrodes.Add(OTHER_COLOUR);
    CDisplayChannel& ref = electrodes.Add(*wxBLACK);
    montage.m_channels = {Pair(&a, nullptr), Pair(&b, &ref), Pair(nullptr, &ref)};
    for (const int n : {601, 31}) {
        SCOPED_TRACE(n);
        electrodes.Fill(n, {0.125f, 0.3f, 0.2f});
        CCountedEEGChart& chart = NewEEGChart(300, 300);
        chart.SetEEGMontage(&montage, 10);
        const wxImage image = Shown(chart);
        KeepPicture(image, "eeg_montage_traces_" + std::to_string(n));
        EXPECT_EQ(chart.m_num_points, n);
        for (const int x : {40, 150, 260}) {
            SCOPED_TRACE(x);
            // 0.125 / 0.5 of a strip below the first centre line; 0.3 − 0.2 = 0.1 → 20 px.
            EXPECT_TRUE(LinesAt(Runs(StripRows(image, x, 0, 100, ACTIVE_COLOUR)), {75}));
            EXPECT_TRUE(LinesAt(Runs(StripRows(image, x, 100, 100, OTHER_COLOUR)), {170}));
            // Centre lines of every strip, the third strip's alone.
            EXPECT_TRUE(LinesAt(Runs(RowsOfColour(image, x, GRID_COLOUR)), {50, 150, 250}));
            EXPECT_TRUE(StripRows(image, x, 200, 100, *wxBLACK).empty());
        }
        chart.Destroy();
    }
    // A reference electrode that was not recorded leaves the strip without a trace, not
    // with the active electrode's.
    montage.m_channels[0].m_reference_label = wxT("T3");
    CCountedEEGChart& chart = NewEEGChart(300, 300);
    chart.SetEEGMontage(&montage, 10);
    const wxImage image = Shown(chart);
    EXPECT_TRUE(StripRows(image, 150, 0, 100, ACTIVE_COLOUR).empty());
    EXPECT_TRUE(LinesAt(Runs(StripRows(image, 150, 100, 100, OTHER_COLOUR)), {170}));
    chart.Destroy();
}

// While recording the montage traces come from the rings whatever the graph type; a
// window that starts near the ring's end continues from position 0 to the right edge.
TEST_F(EEGChartTest, AnOnlineWindowNearTheRingsEndContinuesFromItsStart)
{
    CDisplayChannel& a = electrodes.Add(ACTIVE_COLOUR);
    CDisplayChannel& ref = electrodes.Add(*wxBLACK);
    montage.m_channels = {Pair(&a, &ref)};
    const int size = 1000;
    const int n = 600;
    // Visible positions 700 … 999 and 0 … 299 hold 0.3 against 0.1; the others −0.3.
    std::deque<float> active(size), reference(size, 0.1f);
    for (int j = 0; j < size; ++j)
        active[static_cast<size_t>(j)] = (j >= 700 || j < 300) ? 0.3f : -0.3f;
    a.SetOnlineData(&active, n, size, nullptr);
    ref.SetOnlineData(&reference, n, size, nullptr);
    TestDisplayWindow().m_buffer_start_index = 700;
    TestDisplayWindow().m_num_data_points = n;
    TestDisplayWindow().m_is_recording = true;
    for (const int type : {0, 1, 6, -1}) {
        SCOPED_TRACE(type);
        CCountedEEGChart& chart = NewEEGChart(300, 100);
        chart.SetEEGMontage(&montage, 10);
        chart.SetGraphType(type);
        const wxImage image = Shown(chart);
        // (0.3 − 0.1) / 0.5 of the strip below its centre: y = 50 + 40.
        for (const int x : {2, 100, 160, 297})
            EXPECT_TRUE(LinesAt(Runs(RowsOfColour(image, x, ACTIVE_COLOUR)), {90})) << x;
        EXPECT_EQ(chart.m_renderings, 0);
        chart.Destroy();
    }
}

// ---- Band powers.

// Four band rows in the top 80 % of each strip, blue at 0 and red at the power scale, one
// column per entry (the last at the right edge); a strip without an active electrode has
// its cells too, one with a single entry none.
TEST_F(EEGChartTest, TheColourMapFillsTheTopOfEachStripFromBlueToRed)
{
    CDisplayChannel& a = electrodes.Add(ACTIVE_COLOUR);
    electrodes.Fill(3000, {0.0f});
    CMontageChannelData first = Pair(&a, nullptr);
    first.m_power = {{0, 10, 5, 20}, {10, 0, 0, 0}, {0, 0, 0, 0}};
    CMontageChannelData second = Pair(nullptr, nullptr);
    second.m_power = {{10, 0, 10, 10}, {0, 0, 0, 0}};
    CMontageChannelData third = Pair(&a, nullptr);
    third.m_power = {{10, 10, 10, 10}};
    montage.m_channels = {first, second, third};
    CCountedEEGChart& chart = NewEEGChart(300, 300);
    chart.SetEEGMontage(&montage, 10);
    chart.SetGraphType(CZvoEEGChart::GRAPH_EEG_POWER);
    const wxImage image = Shown(chart);
    KeepPicture(image, "eeg_power_map");
    const wxColour blue(0, 0, 255), red(255, 0, 0);
    // Strip 0: rows of 20 px (alpha 0…20, beta 20…40, theta 40…60, delta 60…80), columns of
    // 150 px.
    EXPECT_TRUE(SameColour(PixelAt(image, 70, 10), blue));
    EXPECT_TRUE(SameColour(PixelAt(image, 70, 30), red));
    EXPECT_TRUE(SameColour(PixelAt(image, 70, 70), red));
    const wxColour half = PixelAt(image, 70, 50);
    EXPECT_FALSE(SameColour(half, blue) || SameColour(half, red) || SameColour(half, *wxWHITE));
    EXPECT_TRUE(SameColour(PixelAt(image, 220, 10), red));
    EXPECT_TRUE(SameColour(PixelAt(image, 220, 30), blue));
    // The bottom 20 % stays empty, and no centre line is drawn.
    EXPECT_TRUE(SameColour(PixelAt(image, 70, 90), *wxWHITE));
    // Strip 1 (no active electrode): its first column 300 px wide, red.
    EXPECT_TRUE(SameColour(PixelAt(image, 150, 110), red));
    EXPECT_TRUE(SameColour(PixelAt(image, 150, 130), blue));
    // Strip 2: one entry has no column width.
    EXPECT_EQ(InkBox(image, wxRect(0, 200, 300, 100), *wxWHITE).width, 0);
}

// A power scale of 0 (the window's box allows it): powers above 0 red, the rest blue;
// a new scale shows at the next paint.
TEST_F(EEGChartTest, APowerScaleOfZeroShowsPowersAboveZeroRed)
{
    CDisplayChannel& a = electrodes.Add(ACTIVE_COLOUR);
    electrodes.Fill(3000, {0.0f});
    CMontageChannelData channel = Pair(&a, nullptr);
    channel.m_power = {{0, 5, 0, 0}, {0, 0, 0, 0}};
    montage.m_channels = {channel};
    CCountedEEGChart& chart = NewEEGChart(200, 100);
    chart.SetEEGMontage(&montage, 0);
    chart.SetGraphType(CZvoEEGChart::GRAPH_EEG_POWER);
    wxImage image = Shown(chart);
    EXPECT_TRUE(SameColour(PixelAt(image, 50, 10), wxColour(0, 0, 255)));
    EXPECT_TRUE(SameColour(PixelAt(image, 50, 30), wxColour(255, 0, 0)));
    chart.SetPowerScale(10);
    image = Shown(chart);
    const wxColour middle = PixelAt(image, 50, 30);
    EXPECT_FALSE(SameColour(middle, wxColour(255, 0, 0)));
    EXPECT_FALSE(SameColour(middle, wxColour(0, 0, 255)));
}

// A band trace starts on the centre line and has one segment per whole second shown: a
// power at the scale lies one strip height below the line; without an active electrode the
// trace is black.
TEST_F(EEGChartTest, BandTracesRunOverTheWholeSecondsShown)
{
    CDisplayChannel& a = electrodes.Add(ACTIVE_COLOUR);
    // 3.5 s of points at 1000 per second: 3 whole seconds, dx = 300 / 2.
    electrodes.Fill(3500, {0.0f});
    CMontageChannelData first = Pair(&a, nullptr);
    first.m_power = {{0, 0, 0, 0}, {0, 0, 10, 0}, {0, 0, 10, 0}, {0, 0, 10, 0}};
    CMontageChannelData second = Pair(nullptr, nullptr);
    second.m_power = {{0, 0, 2.5f, 0}, {0, 0, 2.5f, 0}};
    montage.m_channels = {first, second};
    CCountedEEGChart& chart = NewEEGChart(300, 400);
    chart.SetEEGMontage(&montage, 10);
    chart.SetGraphType(CZvoEEGChart::GRAPH_THETA_POWER);
    const wxImage image = Shown(chart);
    KeepPicture(image, "eeg_theta_traces");
    // Strip 0 (centre 100, h 200): flat on the line to x 150, then down to 300 at x 300.
    EXPECT_TRUE(LinesAt(Runs(StripRows(image, 75, 0, 200, ACTIVE_COLOUR)), {100}));
    const std::vector<int> rows = RowsOfColour(image, 225, ACTIVE_COLOUR);
    ASSERT_FALSE(rows.empty());
    EXPECT_NEAR(rows.front(), 200, 3);
    // Strip 1 (centre 300): black, from the line to 350 at x 150, flat at 350 beyond
    // (2.5 of the scale's 10 is a quarter of the strip).
    EXPECT_TRUE(LinesAt(Runs(StripRows(image, 225, 200, 200, *wxBLACK)), {350}));
    const std::vector<int> slope = StripRows(image, 75, 200, 200, *wxBLACK);
    ASSERT_FALSE(slope.empty());
    EXPECT_NEAR(slope.front(), 325, 3);
}

// ---- Empty pictures and divisions by zero.

// No montage, no channels, a graph type outside 0 … 5, and each mapping that would
// divide by zero leave the strip or trace concerned out; nothing non-finite is drawn.
TEST_F(EEGChartTest, PicturesWithoutAMappingLeaveTheirTracesOut)
{
    CDisplayChannel& a = electrodes.Add(ACTIVE_COLOUR);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        int points;
        float value;
        double range;
        int type;
        float scale;
        std::vector<CEEGPower> powers;
        bool montage;
        bool channels;
    };
    const std::vector<Case> cases = {
        {"no montage", 3000, 0.1f, 0.5, 0, 10, {}, false, true},
        {"a montage without channels", 3000, 0.1f, 0.5, 0, 10, {}, true, false},
        {"graph type 6", 3000, 0.1f, 0.5, 6, 10, {{1, 1, 1, 1}, {1, 1, 1, 1}}, true, true},
        {"graph type -1", 3000, 0.1f, 0.5, -1, 10, {{1, 1, 1, 1}, {1, 1, 1, 1}}, true, true},
        {"a range of 0", 3000, 0.1f, 0.0, 0, 10, {}, true, true},
        {"one point", 1, 0.1f, 0.5, 0, 10, {}, true, true},
        {"infinite values, stored densely", 3000, inf, 0.5, 0, 10, {}, true, true},
        {"values that are no number", 3000, nan, 0.5, 0, 10, {}, true, true},
        {"infinite values, sparse", 30, -inf, 0.5, 0, 10, {}, true, true},
        {"a band trace on a power scale of 0", 3000, 0.1f, 0.5, 2, 0, {{1, 1, 1, 1}, {1, 1, 1, 1}}, true, true},
        {"fewer than two whole seconds", 1999, 0.1f, 0.5, 2, 10, {{1, 1, 1, 1}, {1, 1, 1, 1}}, true, true},
        {"infinite band powers", 3000, 0.1f, 0.5, 3, 10, {{inf, inf, inf, inf}, {1, inf, 1, 1}}, true, true},
        {"a single power entry", 3000, 0.1f, 0.5, 1, 10, {{1, 1, 1, 1}}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        electrodes.Fill(c.points, {c.value});
        CMontageChannelData channel = Pair(&a, nullptr);
        channel.m_power = c.powers;
        montage.m_y_range = c.range;
        montage.m_channels.clear();
        if (c.channels)
            montage.m_channels = {channel};
        CCountedEEGChart& chart = NewEEGChart(300, 100);
        chart.SetEEGMontage(c.montage ? &montage : nullptr, c.scale);
        chart.SetGraphType(c.type);
        const wxImage image = Shown(chart);
        if (c.type == 3) {
            // The finite entry's segment is left out with the rest after the first infinite
            // one: the trace ends on the centre line where it starts.
            EXPECT_TRUE(RowsOfColour(image, 150, ACTIVE_COLOUR).empty());
        } else {
            EXPECT_TRUE(OnlyCentreLinesOrNothing(image));
        }
        chart.Destroy();
    }
}

// ---- When the picture is drawn.

// The stored picture is drawn once and kept: a paint that changes nothing draws nothing
// anew; a new graph type, power scale, montage or size shows at the next paint; a chart set
// to no montage draws none, and the old list may go.
TEST_F(EEGChartTest, ThePictureIsDrawnAnewOnlyWhenWhatItShowsChanges)
{
    CDisplayChannel& a = electrodes.Add(ACTIVE_COLOUR);
    electrodes.Fill(3000, {0.1f});
    auto list = std::make_unique<CMontageData>();
    list->m_y_range = 0.5;
    CMontageChannelData channel = Pair(&a, nullptr);
    channel.m_power = {{0, 0, 0, 0}, {10, 10, 10, 10}, {10, 10, 10, 10}};
    list->m_channels = {channel};
    CCountedEEGChart& chart = NewEEGChart(300, 100);
    chart.SetEEGMontage(list.get(), 10);
    Shown(chart);
    EXPECT_EQ(chart.m_renderings, 1);
    EXPECT_FALSE(chart.m_redraw_data);
    Shown(chart);
    EXPECT_EQ(chart.m_renderings, 1);

    chart.SetGraphType(CZvoEEGChart::GRAPH_EEG_POWER);
    const wxImage map = Shown(chart);
    EXPECT_EQ(chart.m_renderings, 2);
    EXPECT_TRUE(SameColour(PixelAt(map, 250, 10), wxColour(255, 0, 0)));
    chart.SetPowerScale(20);
    EXPECT_FALSE(SameColour(PixelAt(Shown(chart), 250, 10), wxColour(255, 0, 0)));
    EXPECT_EQ(chart.m_renderings, 3);
    Shown(chart);
    EXPECT_EQ(chart.m_renderings, 3);
    SizeChart(chart, 250, 100);
    Shown(chart);
    EXPECT_EQ(chart.m_renderings, 4);

    // The window sets the chart to no montage before it replaces its list.
    chart.SetEEGMontage(nullptr, 10);
    list.reset();
    EXPECT_EQ(InkBox(Shown(chart), wxRect(0, 0, 250, 100), *wxWHITE).width, 0);
    EXPECT_EQ(chart.m_renderings, 5);
}

// ---- Cursors.

// With a display channel attached and no recording: one line per cursor at its point's
// fraction of the width, the media cursor in green; none while recording; none where the
// point count gives no fraction.
TEST_F(EEGChartTest, CursorsAreVerticalLinesAtTheirPointsFractions)
{
    CDisplayChannel& a = electrodes.Add(ACTIVE_COLOUR);
    electrodes.Fill(301, {0.0f});
    montage.m_channels = {Pair(&a, nullptr)};
    struct Case
    {
        const char* name;
        int cursors;
        bool recording;
        bool media;
        int points;
        std::vector<double> lines;
    };
    const std::vector<Case> cases = {
        {"no cursor", 0, false, false, 301, {}},
        {"one cursor", 1, false, false, 301, {60}},
        {"two cursors", 2, false, false, 301, {60, 240}},
        {"while recording", 2, true, true, 301, {}},
        {"one point", 2, false, false, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCountedEEGChart& chart = NewEEGChart(300, 100);
        chart.SetDsplChannel(&a, nullptr);
        TestDisplayWindow().m_cursor1_point_index = 60;
        TestDisplayWindow().m_cursor2_point_index = 240;
        TestDisplayWindow().m_num_cursors = c.cursors;
        TestDisplayWindow().m_is_recording = c.recording;
        TestDisplayWindow().m_show_media_cursor = c.media;
        TestDisplayWindow().m_num_data_points = c.points;
        TestDisplayWindow().m_media_cursor_location = 0.5f;
        chart.m_cursor_colour = CURSOR_COLOUR;
        chart.SetEEGMontage(&montage, 10);
        const wxImage image = Shown(chart);
        EXPECT_TRUE(LinesAt(Runs(ColumnsOfColour(image, 20, CURSOR_COLOUR)), c.lines));
        EXPECT_TRUE(ColumnsOfColour(image, 20, wxColour(0, 255, 0)).empty());
        chart.Destroy();
    }
    CCountedEEGChart& chart = NewEEGChart(300, 100);
    chart.SetDsplChannel(&a, nullptr);
    TestDisplayWindow().m_num_data_points = 301;
    TestDisplayWindow().m_num_cursors = 1;
    TestDisplayWindow().m_cursor1_point_index = 60;
    TestDisplayWindow().m_is_recording = false;
    TestDisplayWindow().m_show_media_cursor = true;
    chart.SetEEGMontage(&montage, 10);
    EXPECT_TRUE(LinesAt(Runs(ColumnsOfColour(Shown(chart), 20, wxColour(0, 255, 0))), {150}));
}
