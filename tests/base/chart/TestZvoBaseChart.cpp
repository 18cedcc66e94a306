/*
 * Exercises the base chart through its public fields: a test loads, sizes or draws a chart and
 * then compares the fields, the display window and the rendered pixels. Settings flow from the
 * document into the display window's copy and channels add their colour, while cursor positions
 * pass between chart and window. That window, reached through TestDisplayWindow(), is shared
 * state, so tests set its point count, cursor count and cursor indexes before they load a chart.
 * Where redraw flags are asserted after a load or size change, they are cleared just before it, so
 * a set flag comes from that call.
 */
#include "ChartTestSupport.h"

#include "CChannelUnitsSettings.h"
#include "CZvoBaseChart.h"
#include "ZvoColourConversion.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/panel.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

using charttest::ChartTest;
using charttest::PixelAt;
using charttest::SizeChart;

namespace {

// A chart that records which slots ran and paints its data step in a known colour.
class CRecordingChart : public CZvoBaseChart
{
public:
    using CZvoBaseChart::CZvoBaseChart;

    void UpdateGraphData() override
    {
        // The base version still runs after the count, so the chart does its normal work while a
        // test can tell how often an update was asked for.
        ++m_updates;
        CZvoBaseChart::UpdateGraphData();
    }
    // One letter per step turns the order of calls into a string that a single comparison can
    // check. The base step is not called, so the bitmap keeps its plain background outside the
    // rectangle of the data step.
    void DrawBackground(wxGraphicsContext*) override { m_steps += "B"; }
    void DrawDataGraph(wxGraphicsContext* gc) override
    {
        m_steps += "D";
        // The context is handed in only for this call, so the mode is copied to a field that the
        // test can read afterwards.
        m_antialias = gc->GetAntialiasMode();
        gc->SetBrush(*wxRED_BRUSH);
        gc->SetPen(*wxTRANSPARENT_PEN);
        // Covers 10 to 30 in both directions, with no pen to widen it. Pixel (20, 20) lies inside
        // and (40, 40) outside, and those are the two the drawing test samples.
        gc->DrawRectangle(10, 10, 20, 20);
    }
    void DrawMarks(wxGraphicsContext*) override { m_steps += "M"; }
    void DrawCursors(wxGraphicsContext*) override { m_steps += "C"; }

    int m_updates = 0;
    std::string m_steps;
    // Starts at a value other than wxANTIALIAS_NONE, so the check for that mode cannot pass if the
    // data step never ran.
    wxAntialiasMode m_antialias = wxANTIALIAS_DEFAULT;
};

// Puts both flags to zero so that one found set later was raised by the call under test and not by
// construction or by filling the chart.
void ClearFlags(CZvoBaseChart& chart)
{
    chart.m_redraw_data = 0;
    chart.m_redraw_background = 0;
}

// Offers two channels to load: m_valid is given the address of a units record, m_invalid a null in
// its place. Comparing the two shows what a chart takes from a channel only when the record is
// there.
class BaseChartTest : public ChartTest
{
protected:
    // m_valid is handed the address of m_units, so the colour set in the body, and a colour a test
    // sets later, reach the chart through the channel.
    BaseChartTest()
        : m_units(CChannelUnitsSettings()), m_valid(TestDisplayWindow(), 0, 0, &m_units, nullptr),
          m_invalid(TestDisplayWindow(), 0, 0, nullptr, nullptr)
    {
        // Differs from the line colour of a new chart, (200, 100, 100), so a test can see whether
        // the channel's colour was taken.
        m_units.m_colour = CZvoColour(10, 200, 30);
        m_units.SetTitle("ECG");
    }

    // Declared ahead of the channels because members are built in this order and destroyed in
    // reverse: the record m_valid points to is there before the channel and outlives it.
    CChannelUnitsSettings m_units;
    CDisplayChannel m_valid{TestDisplayWindow()};
    CDisplayChannel m_invalid{TestDisplayWindow()};
};

} // namespace

// Scalars go through a table of name, actual and expected value, so a failure names its field and
// the rows after it are still checked.
TEST_F(BaseChartTest, ANewChartHoldsTheInitialValues)
{
    CZvoBaseChart chart(m_frame, 13440);
    // Everything is widened to double to fit one table. Exact comparison works because the
    // expected numbers, such as -0.5 and 100, have an exact form in float and double alike. The
    // last row adds up container sizes: sizes are never negative, so a sum of 0 means that each
    // container is empty.
    const std::vector<std::pair<const char*, std::pair<double, double>>> numbers = {
        {"m_cursor_location[0]", {chart.m_cursor_location[0], 0.0}},
        {"m_cursor_location[1]", {chart.m_cursor_location[1], 0.0}},
        {"m_num_cursors", {chart.m_num_cursors, 2}},
        {"m_cursor_mode", {chart.m_cursor_mode, 1}},
        {"m_movable_cursors", {chart.m_movable_cursors, 1}},
        {"m_cursor_fraction[0]", {chart.m_cursor_fraction[0], -0.5}},
        {"m_cursor_fraction[1]", {chart.m_cursor_fraction[1], 0.5}},
        {"m_width", {chart.m_width, 100.0}},
        {"m_height", {chart.m_height, 100.0}},
        {"m_graph_style", {chart.m_graph_style, 0}},
        {"m_offset_step", {chart.m_offset_step, 0.0}},
        {"m_num_points", {static_cast<double>(chart.m_num_points), 0}},
        {"m_num_traces", {chart.m_num_traces, 1}},
        {"m_active_cursor", {chart.m_active_cursor, -1}},
        {"m_offset_drag_y", {chart.m_offset_drag_y, -1}},
        {"m_drag_x", {chart.m_drag_x, -1}},
        {"polygon, labels, series, traces, colours, styles",
         {static_cast<double>(chart.m_polygon_points.size() + chart.m_cursor_labels.size() + chart.m_xy_series.size() +
                              chart.m_trace_list.size() + chart.m_series_colours.size() + chart.m_series_styles.size()),
          0}},
    };
    for (const auto& [name, values] : numbers)
        EXPECT_EQ(values.first, values.second) << name;
    EXPECT_EQ(chart.m_line_colour, wxColour(200, 100, 100));
    EXPECT_EQ(chart.m_second_line_colour, wxColour(100, 100, 100));
    EXPECT_EQ(chart.m_cursor_colour, wxColour(0, 0, 255));
    // The fields have different pointer types, so they are gathered as const void*. The number in
    // a failure message is the position in this list, counted from 0.
    const std::vector<const void*> pointers = {chart.m_data,         chart.m_marker_data,  chart.m_marker_indices,
                                               chart.m_x_axis_panel, chart.m_y_axis_panel, chart.m_multi_y_axis_panel,
                                               chart.m_dspl_channel, chart.m_dspl_channel2};
    for (size_t i = 0; i < pointers.size(); ++i)
        EXPECT_EQ(pointers[i], nullptr) << "pointer " << i;
    EXPECT_EQ(chart.GetId(), 13440);
    // With this style wxWidgets leaves the background to the paint handler and does not erase it
    // first.
    EXPECT_EQ(chart.GetBackgroundStyle(), wxBG_STYLE_PAINT);
    EXPECT_EQ(chart.GetBackgroundColour(), *wxWHITE);
    // These three values belong to the display window and not to the chart, so they tell what
    // state the window is in once a chart has been built.
    EXPECT_FALSE(TestDisplayWindow().m_is_recording);
    EXPECT_TRUE(TestDisplayWindow().m_show_channel_bar);
    EXPECT_FALSE(TestDisplayWindow().m_show_media_cursor);
}

// The charts' copy of the settings is renewed from the document where a chart is built and
// where it is loaded with plain data; without a document it is a default record.
TEST_F(BaseChartTest, TheSettingsCopyComesFromTheDocument)
{
    // Built ahead of the loop, so whatever its construction copied is wiped by the reset in each
    // pass. The two UpdateData cases therefore have to renew the copy themselves.
    CZvoBaseChart chart(m_frame, wxID_ANY);
    float values[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    std::deque<float> trace(values, values + 4);
    const std::vector<std::pair<const char*, std::function<void()>>> loaders = {
        {"construction", [this] { CZvoBaseChart other(m_frame, wxID_ANY); }},
        {"float array", [&] { chart.UpdateData(values, 4, 1, nullptr); }},
        {"trace list", [&] { chart.UpdateData(std::vector<std::deque<float>*>{&trace}, {}); }},
    };
    // Changes with each pass: the divisions become 11, 12 and 13, so values left over from the
    // pass before cannot satisfy the checks.
    int grid = 1;
    for (const auto& [name, load] : loaders) {
        SCOPED_TRACE(name);
        CDisplaySettings& settings = m_document.GetDisplaySettings();
        settings.m_grid_color.Set(grid, 2, 3);
        settings.m_num_divisions = 10 + grid;
        // The window's copy goes back to defaults after the document has been changed, which
        // leaves load() as the one step that can bring the new values in.
        TestDisplayWindow().m_display_settings = CDisplaySettings();
        load();
        EXPECT_EQ(TestDisplayWindow().m_display_settings.m_grid_color, CZvoColour(grid, 2, 3));
        EXPECT_EQ(TestDisplayWindow().m_display_settings.m_num_divisions, 10 + grid);
        ++grid;
    }
    // Loading a channel keeps the copy.
    m_document.GetDisplaySettings().m_num_divisions = 99;
    chart.SetDsplChannel(&m_valid, nullptr);
    // The last pass left 13 in the copy, so 99 could appear here only if SetDsplChannel had read
    // the document.
    EXPECT_NE(TestDisplayWindow().m_display_settings.m_num_divisions, 99);

    m_frame->SetChartDocument(nullptr);
    // A number is planted in the copy first, so that the default expected below has to be written
    // by UpdateData.
    TestDisplayWindow().m_display_settings.m_num_divisions = 42;
    chart.UpdateData(values, 4, 1, nullptr);
    EXPECT_EQ(TestDisplayWindow().m_display_settings.m_num_divisions, CDisplaySettings().m_num_divisions);
}

// A document over a data module of its own, with its own display window.
class COwnModuleDocument : public CChartDocument
{
public:
    // Hands out the module's own record by reference, so what a test writes through it is what the
    // charts of this document later copy.
    CDisplaySettings& GetDisplaySettings() override { return m_module.GetDisplaySettings(); }
    CDataModule* GetDataModule() override { return &m_module; }

    // Held by value, so the display window inside it lives exactly as long as the document. Charts
    // that use the window must be gone before the document is.
    CDataModule m_module;
};

// Two documents open side by side: the charts of each frame, on a panel or straight on the
// frame, take the settings and the display window of their own frame's document, whichever
// frame was made last.
TEST_F(BaseChartTest, ChartsOfTwoDocumentsEachShowTheirOwn)
{
    COwnModuleDocument left;
    COwnModuleDocument right;
    left.GetDisplaySettings().m_num_divisions = 11;
    right.GetDisplaySettings().m_num_divisions = 22;
    auto* left_frame = new charttest::CChartTestFrame(nullptr, wxID_ANY, "left");
    auto* right_frame = new charttest::CChartTestFrame(nullptr, wxID_ANY, "right");
    left_frame->SetChartDocument(&left);
    right_frame->SetChartDocument(&right);
    auto* left_panel = new wxPanel(left_frame);
    // Windows made with a parent are deleted by that parent in wxWidgets, so the panel and the
    // charts need no delete of their own.
    CZvoBaseChart* left_chart = new CZvoBaseChart(left_panel, wxID_ANY);
    CZvoBaseChart* right_chart = new CZvoBaseChart(right_frame, wxID_ANY);

    // Compares addresses, so two separate windows that happen to hold equal settings would still
    // be told apart.
    EXPECT_EQ(&left_chart->Window(), &left.m_module.GetDisplayWindow());
    EXPECT_EQ(&right_chart->Window(), &right.m_module.GetDisplayWindow());
    EXPECT_EQ(left_chart->Window().m_display_settings.m_num_divisions, 11);
    EXPECT_EQ(right_chart->Window().m_display_settings.m_num_divisions, 22);
    // A chart with no document hosted around it works with a default record of its own.
    m_frame->SetChartDocument(nullptr);
    CZvoBaseChart* orphan = new CZvoBaseChart(new wxPanel(m_frame), wxID_ANY);
    EXPECT_NE(&orphan->Window(), &left.m_module.GetDisplayWindow());
    EXPECT_NE(&orphan->Window(), &right.m_module.GetDisplayWindow());
    EXPECT_EQ(orphan->Window().m_display_settings.m_num_divisions, CDisplaySettings().m_num_divisions);

    // Destroy() on a frame only queues it for deletion. ProcessIdle() then deletes the queued
    // windows while left and right, whose display windows the charts use, are still in scope.
    left_frame->Destroy();
    right_frame->Destroy();
    wxTheApp->ProcessIdle();
}

// Each loader takes what its source gives and forgets the sources it replaces.
TEST_F(BaseChartTest, LoadersTakeTheirSourceAndForgetTheOthers)
{
    // The sources are locals declared outside the loop because a chart keeps their addresses, and
    // the checks compare those addresses. Their contents play no part, so zeros and empty deques
    // will do.
    float values[6] = {};
    float markers[3] = {};
    std::deque<float> first, second;
    std::vector<wxPoint2DDouble> series;
    std::vector<int> marker_list = {1, 2};
    CDisplayChannel other(TestDisplayWindow(), 1, 0, &m_units, nullptr);
    const wxColour untouched(200, 100, 100);
    const wxColour channel_colour(10, 200, 30);

    // One loader call and what it must leave behind: load acts on a chart that the loop has filled
    // with old values, check reads the fields.
    struct Case
    {
        const char* name;
        std::function<void(CZvoBaseChart&)> load;
        std::function<void(const CZvoBaseChart&)> check;
        // False means that the flag must stay clear, not that it is ignored: the loop asserts both
        // flags for each case.
        bool data_flag;
        bool background_flag;
    };
    const std::vector<Case> cases = {
        {"a valid channel", [&](CZvoBaseChart& c) { c.SetDsplChannel(&m_valid, &other); },
         [&](const CZvoBaseChart& c) {
             EXPECT_EQ(c.m_dspl_channel, &m_valid);
             EXPECT_EQ(c.m_dspl_channel2, &other);
             EXPECT_EQ(c.m_line_colour, channel_colour);
             EXPECT_EQ(c.m_num_points, 1001);
             EXPECT_FLOAT_EQ(c.m_cursor_location[0], 100.0f);
             EXPECT_FLOAT_EQ(c.m_cursor_location[1], 500.0f);
             // A fraction is the window's point index over the last index: with 1001 points, 100 /
             // 1000 = 0.1 and 500 / 1000 = 0.5.
             EXPECT_FLOAT_EQ(c.m_cursor_fraction[0], 0.1f);
             EXPECT_FLOAT_EQ(c.m_cursor_fraction[1], 0.5f);
             // The window has 2 cursors, yet the chart keeps its own 7. The float array set before
             // the load also stays in place.
             EXPECT_EQ(c.m_num_cursors, 7);
             EXPECT_EQ(c.m_data, values);
         },
         true, true},
        {"a channel without a record", [&](CZvoBaseChart& c) { c.SetDsplChannel(&m_invalid, nullptr); },
         [&](const CZvoBaseChart& c) {
             EXPECT_EQ(c.m_dspl_channel, &m_invalid);
             EXPECT_EQ(c.m_dspl_channel2, nullptr);
             // Without a record the colour, the 6 points and the first fraction of -0.5 all stay,
             // although both channel pointers have been replaced.
             EXPECT_EQ(c.m_line_colour, untouched);
             EXPECT_EQ(c.m_num_points, 6);
             EXPECT_FLOAT_EQ(c.m_cursor_fraction[0], -0.5f);
         },
         true, true},
        {"no channel", [&](CZvoBaseChart& c) { c.SetDsplChannel(nullptr, nullptr); },
         [&](const CZvoBaseChart& c) {
             // Null is accepted as the channel: the pointer is cleared, the point count stays at
             // 6, and both redraw flags are raised as for a real channel.
             EXPECT_EQ(c.m_dspl_channel, nullptr);
             EXPECT_EQ(c.m_num_points, 6);
         },
         true, true},
        {"a valid channel without shared cursors",
         [&](CZvoBaseChart& c) {
             // Set inside the load step because the loop puts the window's count back to 2 just
             // before each case.
             TestDisplayWindow().m_num_cursors = 0;
             c.SetDsplChannel(&m_valid, nullptr);
         },
         [&](const CZvoBaseChart& c) {
             // With no cursors in the window the chart falls back to its initial count and mode: 7
             // becomes 2 and 3 becomes 1.
             EXPECT_EQ(c.m_num_cursors, 2);
             EXPECT_EQ(c.m_cursor_mode, 1);
             EXPECT_FLOAT_EQ(c.m_cursor_fraction[1], 0.5f);
         },
         true, true},
        {"a channel with a marker list", [&](CZvoBaseChart& c) { c.SetDsplChannelAndMarker(&m_invalid, &marker_list); },
         [&](const CZvoBaseChart& c) {
             // No validity check here: the colour of a channel without a record is blue.
             EXPECT_EQ(c.m_line_colour, wxColour(0, 0, 255));
             // Differs from SetDsplChannel in what it forgets: the float array is dropped, while
             // the second channel and the XY series remain. The point count and fractions come
             // from the window even though the channel has no record.
             EXPECT_EQ(c.m_marker_indices, &marker_list);
             EXPECT_EQ(c.m_data, nullptr);
             EXPECT_EQ(c.m_dspl_channel2, &other);
             EXPECT_EQ(c.m_num_points, 1001);
             EXPECT_FLOAT_EQ(c.m_cursor_fraction[0], 0.1f);
             EXPECT_EQ(c.m_xy_series.size(), 1u);
         },
         true, true},
        {"a float array", [&](CZvoBaseChart& c) { c.UpdateData(values, 3, 2, markers); },
         [&](const CZvoBaseChart& c) {
             EXPECT_EQ(c.m_data, values);
             EXPECT_EQ(c.m_num_points, 3);
             EXPECT_EQ(c.m_num_traces, 2);
             EXPECT_EQ(c.m_marker_data, markers);
             EXPECT_EQ(c.m_dspl_channel, nullptr);
             // The second channel and graph style 1 survive an array load, while the first
             // channel, the series, the traces and their colours are cleared. The background flag
             // also stays clear, unlike after the trace list load.
             EXPECT_EQ(c.m_dspl_channel2, &other);
             EXPECT_TRUE(c.m_xy_series.empty());
             EXPECT_TRUE(c.m_trace_list.empty());
             EXPECT_TRUE(c.m_series_colours.empty());
             EXPECT_EQ(c.m_graph_style, 1);
         },
         true, false},
        {"a trace list with fewer colours",
         [&](CZvoBaseChart& c) {
             c.UpdateData({&first, &second}, {*wxRED});
         },
         [&](const CZvoBaseChart& c) {
             EXPECT_EQ(c.m_trace_list, (std::vector<std::deque<float>*>{&first, &second}));
             // The given colours replace the old list, so its black entry is gone. One colour for
             // two traces leaves a gap, filled with the second line colour, which the loop set to
             // (1, 2, 3).
             EXPECT_EQ(c.m_series_colours, (std::vector<wxColour>{*wxRED, wxColour(1, 2, 3)}));
             EXPECT_EQ(c.m_graph_style, 6);
             // The array form is emptied, its pointer, markers and both counts, so that nothing of
             // it stays beside the trace list.
             EXPECT_EQ(c.m_num_traces, 0);
             EXPECT_EQ(c.m_num_points, 0);
             EXPECT_EQ(c.m_data, nullptr);
             EXPECT_EQ(c.m_marker_data, nullptr);
             EXPECT_EQ(c.m_dspl_channel, nullptr);
             EXPECT_TRUE(c.m_xy_series.empty());
         },
         true, true},
        {"a trace list with more colours",
         [&](CZvoBaseChart& c) {
             c.UpdateData({&first}, {*wxRED, *wxGREEN, *wxBLUE});
         },
         [&](const CZvoBaseChart& c) {
             EXPECT_EQ(c.m_trace_list.size(), 1u);
             // Surplus colours are kept: one trace goes with three colours here, so the length of
             // the colour list says nothing about the number of traces.
             EXPECT_EQ(c.m_series_colours, (std::vector<wxColour>{*wxRED, *wxGREEN, *wxBLUE}));
         },
         true, true},
        {"the channel's colour again",
         [&](CZvoBaseChart& c) {
             // The channel is put into the field directly and the record is recoloured afterwards,
             // so UpdateCh has to read the record at the time of the call to arrive at (1, 1, 1).
             c.m_dspl_channel = &m_valid;
             m_units.m_colour = CZvoColour(1, 1, 1);
             c.UpdateCh();
         },
         [&](const CZvoBaseChart& c) { EXPECT_EQ(c.m_line_colour, wxColour(1, 1, 1)); }, true, true},
        {"line colours", [&](CZvoBaseChart& c) { c.SetLineColor(*wxGREEN, *wxCYAN); },
         [&](const CZvoBaseChart& c) {
             // Both colours are stored but neither redraw flag is raised, so a caller cannot rely
             // on this setter to request a redraw through them.
             EXPECT_EQ(c.m_line_colour, *wxGREEN);
             EXPECT_EQ(c.m_second_line_colour, *wxCYAN);
         },
         false, false},
        {"hidden channel bars", [&](CZvoBaseChart& c) { c.SetChBarVisibility(false); },
         [&](const CZvoBaseChart&) { EXPECT_FALSE(TestDisplayWindow().m_show_channel_bar); }, true, false},
    };
    // Each case gets a new chart holding every kind of source at once, so a source that a loader
    // forgets shows up as a cleared field and one it keeps as an unchanged field.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The units record and the display window outlive the chart, and some cases alter the
        // colour, the cursor count or the channel bar, so they are put back before each case.
        m_units.m_colour = CZvoColour(10, 200, 30);
        TestDisplayWindow().m_show_channel_bar = true;
        TestDisplayWindow().m_num_data_points = 1001;
        TestDisplayWindow().m_num_cursors = 2;
        TestDisplayWindow().m_cursor1_point_index = 100;
        TestDisplayWindow().m_cursor2_point_index = 500;
        CZvoBaseChart chart(m_frame, wxID_ANY);
        // 7 cursors, mode 3, 6 points and style 1 all differ from a new chart's 2, 1, 0 and 0. A
        // field that was reset and one that was left alone therefore cannot be mistaken for each
        // other.
        chart.m_num_cursors = 7;
        chart.m_cursor_mode = 3;
        chart.m_data = values;
        chart.m_num_points = 6;
        chart.m_marker_data = markers;
        chart.m_graph_style = 1;
        chart.m_dspl_channel2 = &other;
        chart.m_second_line_colour = wxColour(1, 2, 3);
        chart.m_xy_series.push_back(&series);
        chart.m_trace_list.push_back(&first);
        chart.m_series_colours.push_back(*wxBLACK);
        ClearFlags(chart);
        test.load(chart);
        test.check(chart);
        EXPECT_EQ(bool(chart.m_redraw_data), test.data_flag);
        EXPECT_EQ(bool(chart.m_redraw_background), test.background_flag);
    }
}

// A display of one point has no width: its cursors stand at the left edge instead of at a
// fraction that is not a number.
TEST_F(BaseChartTest, AOnePointDisplayGivesFiniteCursorFractions)
{
    // One point makes the last index 0, so index over last index would be 0 / 0. The expected
    // fraction is exactly 0 by either way of loading a channel.
    TestDisplayWindow().m_num_data_points = 1;
    TestDisplayWindow().m_num_cursors = 2;
    TestDisplayWindow().m_cursor1_point_index = 0;
    TestDisplayWindow().m_cursor2_point_index = 0;
    CZvoBaseChart chart(m_frame, wxID_ANY);
    chart.SetDsplChannel(&m_valid, nullptr);
    EXPECT_EQ(chart.m_cursor_fraction[0], 0.0f);
    EXPECT_EQ(chart.m_cursor_fraction[1], 0.0f);
    chart.SetDsplChannelAndMarker(&m_valid, nullptr);
    EXPECT_EQ(chart.m_cursor_fraction[1], 0.0f);
}

TEST_F(BaseChartTest, SizeChangesFollowTheClientArea)
{
    CDisplaySettings& settings = m_document.GetDisplaySettings();
    // Two different colours are set before the chart is built, as construction copies the
    // settings. The background checked below then tells which of the two fields the chart took.
    settings.m_graph_background_color.Set(12, 34, 56);
    settings.m_graph_disabled_background_color.Set(240, 240, 240);
    settings.SetCurrentBackGroundColor(false);
    CRecordingChart chart(m_frame, wxID_ANY, wxDefaultPosition, wxSize(50, 50));

    ClearFlags(chart);
    // Building the chart may already have run updates, so only the difference from this count is
    // judged.
    const int before = chart.m_updates;
    SizeChart(chart, 320, 160);
    EXPECT_EQ(chart.m_width, 320.0);
    EXPECT_EQ(chart.m_height, 160.0);
    // Height over width: 160 / 320 = 0.5.
    EXPECT_FLOAT_EQ(chart.m_aspect_ratio, 0.5f);
    EXPECT_TRUE(chart.m_redraw_data);
    EXPECT_TRUE(chart.m_redraw_background);
    EXPECT_EQ(chart.m_updates, before + 1);
    // The copy's background is the graph background, whatever the document shows now.
    EXPECT_EQ(chart.GetBackgroundColour(), wxColour(12, 34, 56));

    // The same size again, or a size without area, changes nothing.
    for (const wxSize size : {wxSize(320, 160), wxSize(0, 160), wxSize(320, 0)}) {
        SCOPED_TRACE(wxString::Format("%d x %d", size.x, size.y).ToStdString());
        ClearFlags(chart);
        // Counted anew in each pass, so an unwanted update is reported for the size that caused
        // it.
        const int updates = chart.m_updates;
        SizeChart(chart, size.x, size.y);
        // Keeping the old 320 x 160 when the width is 0 also keeps a zero out of the division
        // behind the aspect ratio.
        EXPECT_EQ(chart.m_width, 320.0);
        EXPECT_EQ(chart.m_height, 160.0);
        EXPECT_FALSE(chart.m_redraw_data);
        EXPECT_EQ(chart.m_updates, updates);
    }
}

TEST_F(BaseChartTest, TheBitmapHasTheChartsSizeAndBackground)
{
    m_document.GetDisplaySettings().m_graph_background_color.Set(12, 34, 56);
    m_document.GetDisplaySettings().SetCurrentBackGroundColor(false);
    CZvoBaseChart chart(m_frame, wxID_ANY, wxDefaultPosition, wxSize(30, 30));
    // The bitmap follows the chart's stored size, which is still the initial 100 x 100 although
    // the window was requested at 30 x 30.
    const wxBitmap fresh = chart.GetBitmap();
    EXPECT_EQ(fresh.GetWidth(), 100);
    EXPECT_EQ(fresh.GetHeight(), 100);

    SizeChart(chart, 300, 150);
    const wxBitmap sized = chart.GetBitmap();
    // ASSERT ends the test on a wrong size, because the pixel reads below, up to (290, 140), need
    // an image of 300 x 150.
    ASSERT_EQ(sized.GetWidth(), 300);
    ASSERT_EQ(sized.GetHeight(), 150);
    EXPECT_EQ(sized.GetDepth(), 24);
    const wxImage image = sized.ConvertToImage();
    // Off the default grid's lines.
    for (const wxPoint p : {wxPoint(0, 0), wxPoint(160, 80), wxPoint(290, 140)})
        EXPECT_EQ(PixelAt(image, p.x, p.y), wxColour(12, 34, 56)) << p.x << "," << p.y;
}

// Draw runs the four drawing steps in their order on a context without antialiasing, on
// the bitmap as on the screen. (The cairo renderer keeps no interpolation setting to ask.)
TEST_F(BaseChartTest, DrawingRunsTheFourStepsInOrder)
{
    CRecordingChart chart(m_frame, wxID_ANY, wxDefaultPosition, wxSize(120, 80));
    // GetBitmap() draws before it returns, so the letters can be checked at once without waiting
    // for a paint event.
    const wxImage image = chart.GetBitmap().ConvertToImage();
    EXPECT_EQ(chart.m_steps, "BDMC");
    EXPECT_EQ(chart.m_antialias, wxANTIALIAS_NONE);
    EXPECT_EQ(PixelAt(image, 20, 20), *wxRED);
    EXPECT_EQ(PixelAt(image, 40, 40), *wxWHITE);

    m_frame->Show();
    // The letters from the bitmap have to go first, or the loop below would end before the screen
    // was painted.
    chart.m_steps.clear();
    chart.Refresh();
    // A screen paint arrives through the event loop, so the test keeps handing control to the
    // toolkit. It stops at the first recorded step, or after 100 passes of at least 10 ms, about a
    // second.
    for (int pass = 0; pass < 100 && chart.m_steps.empty(); ++pass) {
        chart.Update();
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    // The window may have been painted more than once by now, giving BDMCBDMC for instance, so
    // only the first four letters count.
    EXPECT_EQ(chart.m_steps.substr(0, 4), "BDMC");
}

TEST_F(BaseChartTest, MouseEventsGoOnToTheToolkit)
{
    CZvoBaseChart chart(m_frame, wxID_ANY);
    for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_MOTION, wxEVT_MOUSEWHEEL}) {
        wxMouseEvent event(type);
        chart.MouseEvent(event);
        // A skipped event is passed on by wxWidgets to the handlers that come after the chart's
        // own.
        EXPECT_TRUE(event.GetSkipped());
    }
}

// ---- The cursor operations.

TEST_F(BaseChartTest, CursorCountAndMode)
{
    TestDisplayWindow().m_num_data_points = 1000;
    TestDisplayWindow().m_online_num_data_points = 1000;
    TestDisplayWindow().m_num_cursors = 2;
    TestDisplayWindow().m_lock_cursor_separation = false;
    CZvoBaseChart chart(m_frame, wxID_ANY);
    chart.SetNumCursors(3, false, 2, true);
    EXPECT_EQ(chart.m_num_cursors, 3);
    EXPECT_EQ(chart.m_cursor_mode, 2);
    EXPECT_TRUE(TestDisplayWindow().m_is_recording);
    // The last argument ends up in m_is_recording. This call leaves the chart without points, and
    // the next one, with mode 5 and recording off, gives it the window's 1000.
    EXPECT_EQ(chart.m_num_points, 0);

    chart.SetNumCursors(2, false, 5, false);
    EXPECT_EQ(chart.m_num_points, 1000);
    EXPECT_EQ(TestDisplayWindow().m_cursor1_point_index, 300);
    EXPECT_EQ(TestDisplayWindow().m_cursor2_point_index, 600);
    // The fractions are taken of the 1000 points and not of the last index: 300 / 999 would be
    // 0.3003, outside the tolerance of EXPECT_FLOAT_EQ.
    EXPECT_FLOAT_EQ(chart.m_cursor_fraction[0], 0.3f);
    EXPECT_FLOAT_EQ(chart.m_cursor_fraction[1], 0.6f);
}

TEST_F(BaseChartTest, MultipleCursorsAndTheirLocations)
{
    CZvoBaseChart chart(m_frame, wxID_ANY);
    std::vector<wxString> labels = {"a", "b"};
    // Twenty locations are passed but 16 are kept, and the return value is the number kept. A
    // caller must go by that number and not by the length of its own list.
    std::vector<float> twenty(20, 50.0f);
    twenty[1] = 100.0f;
    EXPECT_EQ(chart.SetMultipleCursors(1, twenty, 101, labels, false, {0.5f}, *wxGREEN), 16);
    EXPECT_EQ(chart.m_num_cursors, 16);
    EXPECT_FALSE(chart.m_movable_cursors);
    EXPECT_EQ(chart.m_cursor_colour, *wxGREEN);
    // In mode 1 a location is a point index, divided by the last index: with 101 points, 50 / 100
    // = 0.5 and 100 / 100 = 1.
    EXPECT_FLOAT_EQ(chart.m_cursor_fraction[0], 0.5f);
    EXPECT_FLOAT_EQ(chart.m_cursor_fraction[1], 1.0f);
    // Only one label height was passed, so the cursors after the first get 0.
    EXPECT_FLOAT_EQ(chart.m_cursor_label_y[0], 0.5f);
    EXPECT_FLOAT_EQ(chart.m_cursor_label_y[1], 0.0f);
    EXPECT_EQ(chart.m_cursor_labels, labels);

    // In mode 2 the location itself serves as the fraction, 0.25 staying 0.25, so a point count of
    // 0 does no harm.
    EXPECT_EQ(chart.SetMultipleCursors(2, {-0.5f, 0.25f}, 0, labels, true, {}, *wxRED), 2);
    EXPECT_FLOAT_EQ(chart.m_cursor_location[1], 0.25f);
    EXPECT_FLOAT_EQ(chart.m_cursor_fraction[1], 0.25f);

    int mode = 0, points = 0;
    std::vector<float> locations;
    chart.GetCursorLocations(mode, locations, points);
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(locations, (std::vector<float>{-0.5f, 0.25f}));

    // A mode-1 chart without a point count reports fractions.
    chart.m_cursor_mode = 1;
    chart.m_num_points = 0;
    chart.m_cursor_fraction[0] = 0.2f;
    chart.m_cursor_fraction[1] = 0.7f;
    // The list still holds the two values of the call before, so it has to be replaced and not
    // appended to. The point count comes back as 1 where the chart stores 0.
    chart.GetCursorLocations(mode, locations, points);
    EXPECT_EQ(points, 1);
    EXPECT_EQ(locations, (std::vector<float>{0.2f, 0.7f}));
}

TEST_F(BaseChartTest, KeyboardStepsMoveTheGrabbedCursor)
{
    TestDisplayWindow().m_num_data_points = 1000;
    TestDisplayWindow().m_num_cursors = 2;
    TestDisplayWindow().m_lock_cursor_separation = false;
    // active is a cursor number counted from 1, or -1 when none is grabbed. start is where that
    // cursor stands and step is how many points to move it.
    struct Case
    {
        int active;
        float start;
        int step;
        float expected;
    };
    // 998 + 5 stops at 999, the last of 1000 points, and 2 - 5 stops at 0. With no grabbed cursor,
    // or a step of 0, the location stays.
    for (const Case& test : {Case{2, 998, 5, 999}, Case{1, 2, -5, 0}, Case{-1, 40, 5, 40}, Case{2, 500, 0, 500}}) {
        SCOPED_TRACE(test.step);
        CZvoBaseChart chart(m_frame, wxID_ANY);
        // Set directly, because SetDsplChannel would overwrite the cursor locations from the
        // window.
        chart.m_dspl_channel = &m_valid;
        chart.m_cursor_location[0] = 10;
        chart.m_cursor_location[1] = 700;
        // With nothing grabbed, index 0 is used, so 40 is planted in the first cursor and must
        // still be there afterwards.
        chart.m_cursor_location[test.active > 0 ? test.active - 1 : 0] = test.start;
        // The window's indexes start out equal to the chart's locations, as a move has to carry
        // both along.
        TestDisplayWindow().m_cursor1_point_index = static_cast<long>(chart.m_cursor_location[0]);
        TestDisplayWindow().m_cursor2_point_index = static_cast<long>(chart.m_cursor_location[1]);
        chart.m_active_cursor = test.active;
        chart.MoveCursor(test.step);
        const int k = test.active > 0 ? test.active - 1 : 0;
        EXPECT_FLOAT_EQ(chart.m_cursor_location[k], test.expected);
        // The fractions were not planted along with the locations, so they agree only after a real
        // move: 999 / 999 = 1 and 0 / 999 = 0.
        if (test.active > 0 && test.step != 0) {
            EXPECT_FLOAT_EQ(chart.m_cursor_fraction[k], test.expected / 999.0f);
            EXPECT_EQ(test.active == 1 ? TestDisplayWindow().m_cursor1_point_index
                                       : TestDisplayWindow().m_cursor2_point_index,
                      static_cast<long>(test.expected));
        }
    }
}

TEST(ZvoColourConversion, ColoursKeepTheirComponents)
{
    // Four different values reveal a swapped component or a lost alpha.
    EXPECT_EQ(ToWxColour(CZvoColour(1, 2, 3, 4)), wxColour(1, 2, 3, 4));
    EXPECT_EQ(ToZvoColour(wxColour(250, 128, 0)), CZvoColour(250, 128, 0));
    // An unset colour has to stay unset in both directions and must not turn into a real one such
    // as black.
    EXPECT_FALSE(ToWxColour(CZvoColour()).IsOk());
    EXPECT_FALSE(ToZvoColour(wxColour()).IsOk());
}
