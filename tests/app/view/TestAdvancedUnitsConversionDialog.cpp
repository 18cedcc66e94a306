// The advanced units conversion: where it places the four cursors, the means it measures
// between them, how the boxes hold values, and the calibration OK gives the opener's copy.
#include "../../base/chart/ChartTestSupport.h"

#include "CAdvancedUnitsConversionDialog.h"
#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CZvoBaseChart.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

// The trace every test measures: point i reads 0.5 i + 3 in units. With slope 2 and
// offset 1 every mean and raw mean below is a multiple of 0.125, so the boxes hold them
// exactly.
float RampValue(int64_t i)
{
    // Multiples of 0.5 this small are exact in a float, so the cast loses nothing and the sums can
    // be compared with the closed form.
    return static_cast<float>(0.5 * static_cast<double>(i) + 3.0);
}

// The mean of the ramp over points first to last - 1, in closed form; 0 for no points.
double RampMean(int64_t first, int64_t last)
{
    // Two cursors on one point enclose nothing, so {3, 3} gives a units mean of 0. Under slope 2
    // and offset 1 the raw box then reads (0 - 1) / 2 = -0.5, not 0.
    if (last <= first)
        return 0.0;
    // The last cursor's own point is excluded. For 100 to 300 this is 0.25 * 399 + 3 = 102.75, the
    // mean of points 100 to 299.
    return 0.25 * static_cast<double>(first + last - 1) + 3.0;
}

// The four boxes, left raw and units, then right raw and units.
struct AdvUnitsBoxes
{
    // The brace lists in the tests fill these by position, so the order of the fields is part of
    // their meaning.
    double left_raw, left_units, right_raw, right_units;
};

// The dialog and channel are built once per test. Most tests then change the units record or the
// data and call SetDialogParameters again, which makes the dialog take up the new state.
class AdvancedUnits : public charttest::ChartTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes before the dialog, which takes the base's m_frame as its parent.
        ChartTest::SetUp();
        m_units.m_slope = 2.0;
        m_units.m_offset = 1.0;
        m_units.m_units = wxT("mV");
        m_units.m_display_max = 11.0;
        m_units.m_display_min = -9.0;
        m_units.m_colour = CZvoColour(10, 160, 30);
        // The channel gets the address of m_units. Tests that later change the slope or offset
        // there expect the next SetDialogParameters to see the change without a new channel.
        m_channel = std::make_unique<CDisplayChannel>(TestDisplayWindow(), 0, 0, &m_units, nullptr);
        FillRamp(1000);
        m_dlg = new CAdvancedUnitsConversionDialog(m_frame);
    }
    void TearDown() override
    {
        // A top-level wx window is queued by Destroy() and deleted at idle time, hence no direct
        // delete. m_channel, to which the dialog keeps a pointer, is a fixture member and outlives
        // this method.
        m_dlg->Destroy();
        ChartTest::TearDown();
    }

    // The channel shows n points of the ramp, and the display has n points.
    void FillRamp(int n)
    {
        // Reserving must also start the data over: the placement cases go from 1000 points to 25
        // on the same channel and expect the chart to report 25.
        m_channel->ReserveDataSize(n, 1);
        for (int i = 0; i < n; ++i)
            m_channel->AddData(RampValue(i));
    }

    AdvUnitsBoxes Boxes() const
    {
        return {m_dlg->m_left_raw_spin->GetValue(), m_dlg->m_left_units_spin->GetValue(),
                m_dlg->m_right_raw_spin->GetValue(), m_dlg->m_right_units_spin->GetValue()};
    }

    // What the boxes show for the four positions (already sorted and clamped) under the
    // given calibration.
    static AdvUnitsBoxes ExpectedBoxes(const std::vector<int64_t>& p, double slope, double offset)
    {
        // The positions must hold four values in ascending order, since the first two form the
        // left pair and the last two the right pair, whichever cursors they came from.
        const double left = RampMean(p[0], p[1]);
        const double right = RampMean(p[2], p[3]);
        // The inverse of units = slope * raw + offset: 102.75 under slope 2 and offset 1 gives
        // 50.875. A slope of 0 has no inverse, so the units mean itself is expected in the raw
        // box.
        const auto raw = [slope, offset](double v) { return slope == 0 ? v : (v - offset) / slope; };
        return {raw(left), left, raw(right), right};
    }

    static void ExpectBoxes(const AdvUnitsBoxes& actual, const AdvUnitsBoxes& expected)
    {
        // The boxes hold three decimals, so these near-exact comparisons work because the expected
        // means and raw means fit into three decimals.
        EXPECT_DOUBLE_EQ(actual.left_raw, expected.left_raw);
        EXPECT_DOUBLE_EQ(actual.left_units, expected.left_units);
        EXPECT_DOUBLE_EQ(actual.right_raw, expected.right_raw);
        EXPECT_DOUBLE_EQ(actual.right_units, expected.right_units);
    }

    void TypeBoxes(const AdvUnitsBoxes& values)
    {
        m_dlg->m_left_raw_spin->SetValue(values.left_raw);
        m_dlg->m_left_units_spin->SetValue(values.left_units);
        m_dlg->m_right_raw_spin->SetValue(values.right_raw);
        m_dlg->m_right_units_spin->SetValue(values.right_units);
    }

    std::vector<float> ChartCursors() const
    {
        // The mode and the point count are output arguments the call requires; the callers need
        // just the locations.
        int mode = 0;
        int points = 0;
        std::vector<float> locations;
        m_dlg->m_chart->GetCursorLocations(mode, locations, points);
        return locations;
    }

    // What the chart does after a drag: the event queued on itself, delivered to the dialog
    // by the event loop's next pass.
    void PostCursorsMoved()
    {
        // The event carries the chart's id and object, so it looks to the dialog like one from a
        // real drag. AddPendingEvent queues a copy, so this local may go out of scope, and nothing
        // is measured until Deliver runs.
        wxCommandEvent moved(wxEVT_ZVO_CHART_CURSORS_MOVE, m_dlg->m_chart->GetId());
        moved.SetEventObject(m_dlg->m_chart);
        m_dlg->m_chart->GetEventHandler()->AddPendingEvent(moved);
        charttest::Deliver(*m_dlg);
    }

    wxButton* UnitsOffButton() const
    {
        // Both the class and the id must match among the dialog's direct children. The result is
        // null when there is no such button, so callers assert on it before use.
        for (wxWindow* child : m_dlg->GetChildren()) {
            auto* button = wxDynamicCast(child, wxButton);
            if (button && button->GetId() == CAdvancedUnitsConversionDialog::ID_ADV_UNITS_OFF_BUTTON)
                return button;
        }
        return nullptr;
    }

    // Declared before m_channel, which points to it, so that the channel is destroyed first.
    CChannelUnitsSettings m_units;
    std::unique_ptr<CDisplayChannel> m_channel;
    // Not a smart pointer: the window is released through Destroy() in TearDown.
    CAdvancedUnitsConversionDialog* m_dlg = nullptr;
};

TEST_F(AdvancedUnits, TheControlsAsBuilt)
{
    // Ids are compared with plain numbers here, so renumbering the dialog's constants makes this
    // test fail.
    EXPECT_EQ(m_dlg->GetId(), 10484);
    EXPECT_EQ(m_dlg->GetTitle(), "Advanced Units Conversion Dialog");
    // With this style wx stops command events at the dialog instead of passing them up to its
    // parent.
    EXPECT_TRUE(m_dlg->HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
    // The sizer's minimum replaces the opener's 400 x 300.
    EXPECT_GE(m_dlg->GetSize().GetWidth(), 700);
    EXPECT_GE(m_dlg->GetMinSize().GetWidth(), 700);

    ASSERT_NE(m_dlg->m_chart, nullptr);
    EXPECT_EQ(m_dlg->m_chart->GetId(), 10002);
    EXPECT_TRUE(m_dlg->m_chart->HasFlag(wxSUNKEN_BORDER));
    EXPECT_GE(m_dlg->m_chart->GetSize().GetWidth(), 700);
    EXPECT_GE(m_dlg->m_chart->GetSize().GetHeight(), 150);
    // The style before a channel is set; SetDialogParameters is expected to raise it to 5.
    EXPECT_EQ(m_dlg->m_chart->m_graph_style, 0);

    const std::vector<std::pair<wxCheckBox*, std::pair<int, const char*>>> boxes = {
        {m_dlg->m_next_block_checkbox, {10003, "Apply units to the next recorded block"}},
        {m_dlg->m_all_blocks_checkbox, {10000, "Apply units to all blocks"}},
    };
    for (const auto& [box, what] : boxes) {
        EXPECT_EQ(box->GetId(), what.first);
        EXPECT_EQ(box->GetLabel(), what.second);
        EXPECT_FALSE(box->Is3State());
        EXPECT_TRUE(box->GetValue());
    }
    EXPECT_EQ(m_dlg->m_left_label->GetId(), 10275);
    EXPECT_EQ(m_dlg->m_left_label->GetLabel(), "Mean Value between left 2 cursors:");
    // Both labels share one id, so a search by id could not tell them apart. They are reached
    // through the members instead.
    EXPECT_EQ(m_dlg->m_right_label->GetId(), 10275);
    EXPECT_EQ(m_dlg->m_right_label->GetLabel(), "Mean Value between right 2 cursors:");
    const std::vector<std::pair<wxSpinCtrlDouble*, int>> spins = {{m_dlg->m_left_raw_spin, 10485},
                                                                  {m_dlg->m_left_units_spin, 10486},
                                                                  {m_dlg->m_right_raw_spin, 10487},
                                                                  {m_dlg->m_right_units_spin, 10488}};
    for (const auto& [spin, id] : spins) {
        SCOPED_TRACE(id);
        EXPECT_EQ(spin->GetId(), id);
        EXPECT_EQ(spin->GetMin(), -10000000.0);
        EXPECT_EQ(spin->GetMax(), 10000000.0);
        EXPECT_EQ(spin->GetIncrement(), 0.001);
        EXPECT_EQ(spin->GetDigits(), 3u);
        EXPECT_EQ(spin->GetValue(), 0.0);
    }
    EXPECT_EQ(m_dlg->m_units_text->GetId(), 16546);
    // The default text, which stays until SetDialogParameters replaces it with the channel's
    // units.
    EXPECT_EQ(m_dlg->m_units_text->GetValue(), "Volts");
    EXPECT_EQ(static_cast<wxStaticText*>(m_dlg->FindWindow(16545))->GetLabel(), "Unit Name =");

    wxButton* off = UnitsOffButton();
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->GetLabel(), "Units Off");
    auto* ok = wxDynamicCast(m_dlg->FindWindow(wxID_OK), wxButton);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetLabel(), "&OK");
    EXPECT_EQ(m_dlg->GetDefaultItem(), ok);
    EXPECT_EQ(m_dlg->FindWindow(wxID_CANCEL)->GetLabel(), "&Cancel");

    // Made by name through its default constructor, as the toolkit's resources do.
    wxObject* made = wxCreateDynamicObject("CAdvancedUnitsConversionDialog");
    // Creation by name relies on the class being registered with wx's run-time type information.
    // The default constructor builds no controls, so the member pointers must be null rather than
    // uninitialised.
    ASSERT_NE(made, nullptr);
    auto* by_name = wxDynamicCast(made, CAdvancedUnitsConversionDialog);
    ASSERT_NE(by_name, nullptr);
    EXPECT_EQ(by_name->m_chart, nullptr);
    EXPECT_EQ(by_name->m_units_text, nullptr);
    delete by_name;
}

// ---- Preparing: where the cursors go and what the boxes show.

TEST_F(AdvancedUnits, CursorsPlacedAroundTheMainCursorsAndTheirMeans)
{
    struct Case
    {
        const char* what;
        int n;
        int64_t first, second;
        double slope, offset;
        std::vector<float> chart;      // the four cursors as the chart holds them
        std::vector<int64_t> measured; // the positions measured between
    };
    // With w = n / 10 in whole numbers, every row agrees with one rule: each pair spans its centre
    // plus and minus w, the centre follows its main cursor, and it is held between 2w and n - 2w,
    // on the right at least n / 2 + 2w. For 1000 points and cursors 100 and 300, the centres
    // become 200 and 700, giving 100, 300, 600, 800. For 25 points and cursors 30 and 2, w is 2
    // and the centres are 21 and 16, so the pairs cross.
    const std::vector<Case> cases = {
        {"right centre raised to the right half", 1000, 100, 300, 2, 1, {100, 300, 600, 800}, {100, 300, 600, 800}},
        {"right centre lowered", 1000, 500, 900, 2, 1, {400, 600, 700, 900}, {400, 600, 700, 900}},
        {"no main cursors", 1000, -1, -1, 2, 1, {100, 300, 600, 800}, {100, 300, 600, 800}},
        {"cursors at both ends", 1000, 0, 999, 2, 1, {100, 300, 700, 900}, {100, 300, 700, 900}},
        {"first cursor beyond the display", 1000, 5000, 2000, 2, 1, {700, 900, 700, 900}, {700, 700, 900, 900}},
        {"the pairs cross and are measured sorted", 25, 30, 2, 2, 1, {19, 23, 14, 18}, {14, 18, 19, 23}},
        {"ten points", 10, -1, -1, 2, 1, {1, 3, 6, 8}, {1, 3, 6, 8}},
        {"nine points: each pair on one point", 9, 3, 7, 2, 1, {3, 3, 7, 7}, {3, 3, 7, 7}},
        {"nine points, the left pair on point 0", 9, -1, -1, 2, 1, {0, 0, 4, 4}, {1, 1, 4, 4}},
        {"one point", 1, -1, -1, 2, 1, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"a current slope of 0: the raw boxes show the units means",
         1000,
         100,
         300,
         0,
         1,
         {100, 300, 600, 800},
         {100, 300, 600, 800}},
        {"a negative current slope", 1000, 100, 300, -0.5, 4, {100, 300, 600, 800}, {100, 300, 600, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Data and calibration must be in place before SetDialogParameters, which measures at once
        // and keeps the slope and offset as the current ones.
        FillRamp(c.n);
        m_units.m_slope = c.slope;
        m_units.m_offset = c.offset;
        m_dlg->SetDialogParameters(m_channel.get(), c.first, c.second);

        // The chart keeps the cursors in placement order, while the dialog's own positions are
        // sorted and limited. Point 0 becomes 1, except when the display has one point, where the
        // upper limit n - 1 = 0 wins.
        EXPECT_EQ(ChartCursors(), c.chart);
        std::vector<float> measured(c.measured.begin(), c.measured.end());
        EXPECT_EQ(m_dlg->m_cursor_positions, measured);
        ExpectBoxes(Boxes(), ExpectedBoxes(c.measured, c.slope, c.offset));

        CZvoBaseChart& chart = *m_dlg->m_chart;
        EXPECT_EQ(chart.m_dspl_channel, m_channel.get());
        EXPECT_EQ(chart.m_marker_indices, nullptr);
        EXPECT_EQ(chart.m_graph_style, 5);
        EXPECT_EQ(chart.m_cursor_mode, 1);
        EXPECT_EQ(chart.m_num_cursors, 4);
        EXPECT_EQ(chart.m_num_points, c.n);
        EXPECT_TRUE(chart.m_movable_cursors);
        EXPECT_TRUE(chart.m_cursor_labels.empty());
        EXPECT_EQ(chart.m_cursor_colour, wxColour(0, 0, 255));
        // The line takes the colour of the units record, set in SetUp.
        EXPECT_EQ(chart.m_line_colour, wxColour(10, 160, 30));
        EXPECT_EQ(m_dlg->m_num_points, c.n);
        EXPECT_EQ(m_dlg->m_current_slope, c.slope);
        EXPECT_EQ(m_dlg->m_current_offset, c.offset);
    }
}

TEST_F(AdvancedUnits, PreparationTakesTheUnitsTextAndNoChannelLeavesItAlone)
{
    // The text on the channel itself is changed while the record still says mV, which shows that
    // the dialog takes the channel's text.
    m_channel->m_units = wxT("mmHg");
    m_dlg->SetDialogParameters(m_channel.get(), -1, -1);
    EXPECT_EQ(m_dlg->m_units_str, "mmHg");
    EXPECT_EQ(m_dlg->m_units_text->GetValue(), "mmHg");

    // A new dialog is needed because m_dlg already holds a channel and would hide whether null
    // leaves the initial state alone.
    auto* fresh = new CAdvancedUnitsConversionDialog(m_frame);
    fresh->SetDialogParameters(nullptr, 100, 300);
    EXPECT_EQ(fresh->m_dspl_channel, nullptr);
    EXPECT_EQ(fresh->m_chart->m_dspl_channel, nullptr);
    EXPECT_TRUE(fresh->m_cursor_positions.empty());
    // With no positions kept, measuring must return without touching the boxes or reading a
    // channel.
    fresh->CalculateCurValues();
    EXPECT_EQ(fresh->m_left_units_spin->GetValue(), 0.0);
    EXPECT_EQ(fresh->m_units_text->GetValue(), "Volts");
    fresh->Destroy();
}

// ---- Dragging: the chart's cursors measured again.

TEST_F(AdvancedUnits, AMoveOfTheChartCursorsMeasuresAllFourBoxesAgain)
{
    struct Case
    {
        const char* what;
        std::vector<float> chart;
        std::vector<int64_t> measured;
        std::vector<float> kept = {}; // the positions kept, when not the measured ones
    };
    // Each row is sorted, then limited to 1 to 999. Dragging the first cursor to 900 leaves 300,
    // 600 and 800, 900, so the left mean is taken over 300 to 599 and reads 227.75. With all four
    // on 500 both ranges are empty and the units boxes read 0.
    const std::vector<Case> cases = {
        {"the right pair moved", {100, 300, 650, 720}, {100, 300, 650, 720}},
        {"a cursor at point 0 is taken as point 1", {0, 300, 600, 800}, {1, 300, 600, 800}},
        {"a left cursor dragged past both right ones", {900, 300, 600, 800}, {300, 600, 800, 900}},
        {"a right cursor dragged past the left ones", {100, 300, 50, 800}, {50, 100, 300, 800}},
        {"past the right end", {100, 300, 600, 1400}, {100, 300, 600, 999}},
        {"fractions of points dropped",
         {800.9f, 300.5f, 600.25f, 100.75f},
         {100, 300, 600, 800},
         {100.75f, 300.5f, 600.25f, 800.9f}},
        {"all on one point", {500, 500, 500, 500}, {500, 500, 500, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts again from the same prepared positions, so no row depends on the one
        // before.
        m_dlg->SetDialogParameters(m_channel.get(), 100, 300);
        // What the user typed is overwritten by the measurement.
        TypeBoxes({7, 8, 9, 10});
        std::vector<wxString> none;
        // Mode, labels, movability and colour repeat what preparation gave the chart, so the
        // positions are what changes. The boxes are measured again once the posted event arrives.
        m_dlg->m_chart->SetMultipleCursors(1, c.chart, 1000, none, true, {}, *wxBLUE);
        PostCursorsMoved();
        const std::vector<float> kept =
            c.kept.empty() ? std::vector<float>(c.measured.begin(), c.measured.end()) : c.kept;
        // Kept positions retain their fractions; these are dropped when the range is measured, so
        // 100.75 to 300.5 is averaged as 100 to 300.
        EXPECT_EQ(m_dlg->m_cursor_positions, kept);
        ExpectBoxes(Boxes(), ExpectedBoxes(c.measured, 2, 1));
    }
}

TEST_F(AdvancedUnits, AMouseDragOnTheChartReachesTheBoxes)
{
    m_dlg->SetDialogParameters(m_channel.get(), 100, 300);
    CZvoBaseChart& chart = *m_dlg->m_chart;
    // A width near 1000 pixels makes a pixel about one point, and the assertion on the actual
    // width below guards the pixel arithmetic.
    charttest::SizeChart(chart, 999, 150);
    const int width = static_cast<int>(chart.m_width);
    ASSERT_GT(width, 900);
    // Mouse events go straight to the chart's handler, independent of the real pointer. The button
    // state is set as well, because wx counts a motion as a drag only while a button is down.
    const auto send = [&chart](wxEventType type, int x, bool down) {
        wxMouseEvent event(type);
        event.SetEventObject(&chart);
        event.SetId(chart.GetId());
        event.m_x = x;
        event.m_y = 75;
        event.m_leftDown = down;
        chart.GetEventHandler()->ProcessEvent(event);
    };
    // Grab the fourth cursor (point 800) and drag it to about a twentieth from the left.
    const int grab = static_cast<int>(std::lround(chart.m_cursor_fraction[3] * width));
    // Press, a motion on the spot, the drag, then the release. A twentieth of the width is about
    // point 50 of 1000, left of the cursor at 100.
    send(wxEVT_LEFT_DOWN, grab, true);
    send(wxEVT_MOTION, grab, true);
    send(wxEVT_MOTION, width / 20, true);
    send(wxEVT_LEFT_UP, width / 20, false);
    // Taken after the release but before delivery: the chart's notice is still queued, so the
    // dialog has the old positions. The later inequality shows that delivery made the change.
    const std::vector<float> before = m_dlg->m_cursor_positions;
    charttest::Deliver(*m_dlg);

    // The chart does not reorder its cursors, so index 3 is still the one dragged.
    const float dragged = chart.m_cursor_location[3];
    // Below 100 the dragged cursor sorts first, which the expected list relies on. The pairs then
    // become the dragged point with 100, and 300 with 600, so both means change though one cursor
    // moved.
    ASSERT_LT(dragged, 100.0f);
    EXPECT_NE(m_dlg->m_cursor_positions, before);
    const std::vector<int64_t> measured = {static_cast<int64_t>(dragged), 100, 300, 600};
    ExpectBoxes(Boxes(), ExpectedBoxes(measured, 2, 1));
}

// ---- The boxes hold what they show.

TEST(AdvancedUnitsBoxValue, ClampedIntoTheRangeAndRoundedToThreeDecimals)
{
    // Rounding and limiting meet at 9999999.9996, which becomes exactly the upper limit.
    // Infinities go to the limit of their sign. NaN compares false with both limits, so it needs
    // its own result, 0.
    const std::vector<std::pair<double, double>> cases = {
        {0.0004, 0.0},
        {-0.0004, 0.0},
        {-0.0006, -0.001},
        {1.23456, 1.235},
        {-2.5, -2.5},
        {9999999.9996, 10000000.0},
        {2e7, 10000000.0},
        {-3e7, -10000000.0},
        {INF, 10000000.0},
        {-INF, -10000000.0},
        {std::numeric_limits<double>::quiet_NaN(), 0.0},
    };
    for (const auto& [value, held] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(CAdvancedUnitsConversionDialog::BoxValue(value), held);
    }
}

TEST_F(AdvancedUnits, MeasuredAndTypedValuesAreUsedAsTheBoxesShowThem)
{
    // A raw mean of 0.0004 on the left, a raw mean beyond the boxes' range on the right.
    m_units.m_slope = 1.0;
    // With slope 1 and offset 0 raw and units are equal, so both boxes of a pair must show the
    // same number.
    m_units.m_offset = 0.0;
    m_channel->ReserveDataSize(1000, 1);
    // Points 0 to 499 hold the small value and 500 to 999 the large one. The cursors at 100, 300,
    // 600 and 800 keep each pair within one half, so the means are the values themselves.
    m_channel->AddData(0.0004f, 500);
    m_channel->AddData(3e7f, 500);
    m_dlg->SetDialogParameters(m_channel.get(), 100, 300);
    EXPECT_EQ(m_dlg->m_left_raw_spin->GetValue(), 0.0);
    EXPECT_EQ(m_dlg->m_left_units_spin->GetValue(), 0.0);
    EXPECT_EQ(m_dlg->m_right_raw_spin->GetValue(), 10000000.0);
    EXPECT_EQ(m_dlg->m_right_units_spin->GetValue(), 10000000.0);

    // Typed values are taken to the decimals shown: 2 -> 0 and 4 -> 100.
    TypeBoxes({2.0004, 0.0003, 4.0001, 100.0002});
    // The rounded boxes give (100 - 0) / (4 - 2) = 50 and 0 - 50 * 2 = -100. Using the typed
    // digits unrounded would give a slope of about 50.007.
    m_dlg->CalculateSlopeOffset();
    EXPECT_DOUBLE_EQ(m_dlg->m_new_slope, 50.0);
    EXPECT_DOUBLE_EQ(m_dlg->m_new_offset, -100.0);
}

// ---- OK: the calibration written into the opener's copy.

TEST_F(AdvancedUnits, TheCalibrationWrittenIntoTheRecord)
{
    struct Case
    {
        const char* what;
        double slope, offset, max, min; // the record before
        AdvUnitsBoxes boxes;
        bool units_off;
        double new_slope, new_offset, new_max, new_min;
        const char* units;
    };
    // Close to the largest double, so that multiplying it by a new slope of 1e6 overflows and the
    // old range has to be kept.
    const double huge = 1e308;
    // The old limits go back to raw through the old calibration and forward through the new one.
    // In the second row 11 is raw (11 - 1) / 2 = 5, and slope 10 with offset 0 makes it 50. Equal
    // raw means would divide by zero, and equal unit values would give a slope of 0, so both keep
    // the old calibration. A current slope of 0 has no way back to raw, so the range stays. The
    // units text is taken in all these rows.
    const std::vector<Case> cases = {
        {"2 reads 0 and 4 reads 100", 1, 0, 10, 0, {2, 0, 4, 100}, false, 50, -100, 400, -100, "degC"},
        {"a calibrated record", 2, 1, 11, -9, {1, 10, 3, 30}, false, 10, 0, 50, -50, "degC"},
        {"a negative new slope swaps the limits", 1, 0, 5, -5, {0, 10, 1, -10}, false, -20, 10, 110, -90, "degC"},
        {"equal raw means keep the calibration", 2, 1, 11, -9, {3, 1, 3, 7}, false, 2, 1, 11, -9, "degC"},
        {"equal unit values keep the calibration", 2, 1, 11, -9, {1, 5, 2, 5}, false, 2, 1, 11, -9, "degC"},
        {"a current slope of 0: the range stays", 0, 2, 10, -10, {1, 0, 2, 10}, false, 10, -10, 10, -10, "degC"},
        {"a current slope of 0 and equal unit values", 0, 2, 10, -10, {1, 5, 2, 5}, false, 0, 2, 10, -10, "degC"},
        {"a range beyond the numbers stays", 1, 0, huge, -huge, {0, 0, 1, 1e6}, false, 1e6, 0, huge, -huge, "degC"},
        {"Units Off", 2, 1, 11, -9, {7, 8, 9, 10}, true, 1, 0, 5, -5, "Volts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_units.m_slope = c.slope;
        m_units.m_offset = c.offset;
        m_units.m_display_max = c.max;
        m_units.m_display_min = c.min;
        // Must precede the typing, since it overwrites the four boxes and the units text. The
        // cursor positions do not matter here.
        m_dlg->SetDialogParameters(m_channel.get(), -1, -1);
        TypeBoxes(c.boxes);
        m_dlg->m_units_text->SetValue(wxT("degC"));
        if (c.units_off) {
            wxButton* off = UnitsOffButton();
            ASSERT_NE(off, nullptr);
            wxCommandEvent click(wxEVT_BUTTON, off->GetId());
            click.SetEventObject(off);
            // The click comes after the typing, so it has to replace 7, 8, 9, 10 and degC. Raw 0
            // reads 0 and raw 1 reads 1, which yields slope 1 and offset 0. ProcessWindowEvent
            // lets the command travel from the button up to the dialog.
            off->ProcessWindowEvent(click);
            ExpectBoxes(Boxes(), {0, 0, 1, 1});
        }
        CChannelUnitsSettings copy = m_units;
        m_dlg->UpdateDisplayChannelFromDialog(copy);
        EXPECT_DOUBLE_EQ(copy.m_slope, c.new_slope);
        EXPECT_DOUBLE_EQ(copy.m_offset, c.new_offset);
        EXPECT_DOUBLE_EQ(copy.m_display_max, c.new_max);
        EXPECT_DOUBLE_EQ(copy.m_display_min, c.new_min);
        EXPECT_EQ(copy.m_units, c.units);
        // Guards the rows with a zero divisor, where an unchecked division would leave infinity or
        // NaN in the record.
        EXPECT_TRUE(std::isfinite(copy.m_slope) && std::isfinite(copy.m_offset));
        // Only the copy changed.
        EXPECT_EQ(m_units.m_slope, c.slope);
        EXPECT_EQ(m_units.m_units, "mV");
    }
}

TEST_F(AdvancedUnits, CalculateSlopeOffsetChangesNothingElse)
{
    m_dlg->SetDialogParameters(m_channel.get(), 100, 300);
    const AdvUnitsBoxes before = Boxes();
    const std::vector<float> positions = m_dlg->m_cursor_positions;
    m_dlg->CalculateSlopeOffset();
    // The measured pairs themselves: raw means 50.875 and 175.875 read their own means.
    EXPECT_DOUBLE_EQ(m_dlg->m_new_slope, 2.0);
    // The units means are 102.75 and 352.75, so the slope is 250 / 125 = 2 and the offset 102.75 -
    // 2 * 50.875 = 1, the current calibration again.
    EXPECT_DOUBLE_EQ(m_dlg->m_new_offset, 1.0);
    ExpectBoxes(Boxes(), before);
    EXPECT_EQ(m_dlg->m_cursor_positions, positions);
    EXPECT_EQ(m_dlg->m_current_slope, 2.0);
    EXPECT_EQ(m_dlg->m_units_text->GetValue(), "mV");
}

// ---- The opener's use: shown modally, read back only after OK.

class ExpectAdvancedUnits : public wxExpectModalBase<CAdvancedUnitsConversionDialog, ExpectAdvancedUnits>
{
public:
    explicit ExpectAdvancedUnits(int answer) : m_answer(answer) {}

protected:
    // wx calls this in place of the modal loop, and the returned id becomes ShowModal's result.
    int OnInvoked(CAdvancedUnitsConversionDialog* dialog) const override
    {
        // Just the units boxes are set; the raw boxes keep the measured 50.875 and 175.875, which
        // the expected slope depends on.
        dialog->m_left_units_spin->SetValue(0);
        dialog->m_right_units_spin->SetValue(250);
        dialog->m_units_text->SetValue(wxT("cmH2O"));
        dialog->m_all_blocks_checkbox->SetValue(false);
        return m_answer;
    }

private:
    int m_answer;
};

TEST_F(AdvancedUnits, TheOpenersUseOkAppliesAndCancelChangesNothing)
{
    // Each answer gets its own copy and dialog, so what is entered before Cancel cannot reach the
    // OK pass.
    for (int answer : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(answer);
        CChannelUnitsSettings copy = m_units;
        // Shown modally, the dialog can live on the stack and is destroyed at the end of each
        // pass, after its check boxes have been read.
        CAdvancedUnitsConversionDialog dialog(
            m_frame, 10484, _("Advanced Units Conversion Dialog"), wxDefaultPosition, wxSize(400, 300),
            wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
        dialog.SetDialogParameters(m_channel.get(), 100, 300);
        int result = 0;
        // The macro reports a failure if the expected dialog does not appear, so a ShowModal that
        // returned early would be noticed.
        wxTEST_DIALOG(result = dialog.ShowModal(), ExpectAdvancedUnits(answer));
        if (result == wxID_OK)
            dialog.UpdateDisplayChannelFromDialog(copy);
        if (answer == wxID_OK) {
            // Raw 50.875 reads 0 and raw 175.875 reads 250: slope 2, offset -101.75.
            EXPECT_DOUBLE_EQ(copy.m_slope, 2.0);
            EXPECT_DOUBLE_EQ(copy.m_offset, -101.75);
            // The slope stays 2 while the offset goes from 1 to -101.75, so both limits shift by
            // -102.75: 11 is raw 5, and 2 * 5 - 101.75 = -91.75.
            EXPECT_DOUBLE_EQ(copy.m_display_max, 11.0 - 102.75);
            EXPECT_DOUBLE_EQ(copy.m_display_min, -9.0 - 102.75);
            EXPECT_EQ(copy.m_units, "cmH2O");
            EXPECT_FALSE(dialog.m_all_blocks_checkbox->GetValue());
            EXPECT_TRUE(dialog.m_next_block_checkbox->GetValue());
        } else {
            // The same values were entered before Cancel, so an unchanged copy shows that the
            // dialog writes nothing to it on its own.
            EXPECT_EQ(copy.m_slope, 2.0);
            EXPECT_EQ(copy.m_offset, 1.0);
            EXPECT_EQ(copy.m_units, "mV");
        }
    }
}

} // namespace
