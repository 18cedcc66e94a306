/*
 * Checks cursor placement and the values read at the cursors, through tables of cases run against
 * one shared display window. A loop writes a row's counts, speed or cursor positions into that
 * window, makes the call under test and compares what it returned or left behind. Because the
 * window outlives a row, a field that the loop does not write keeps its value for the next row,
 * and a few checks after the loops rely on that. Channels built inside the tests read the cursors
 * from the same window, so the cursors have to be placed before a read-out is asked for.
 */
#include "CDisplayChannel.h"
#include "DisplayChannelTestSupport.h"
#include "ZvoTestDisplayWindow.h"

#include <cmath>
#include <functional>

using zvodisplaytest::DisplayChannelTest;
using zvodisplaytest::Fill;
using zvodisplaytest::MakeUnits;
using zvodisplaytest::Ramp;

namespace {

using Call = std::function<int()>;

// One row: the window state before the call, the call itself, and the state and result after it.
// Both cursor positions are compared even when one cursor is shown, so a row also proves that the
// other position was left alone.
struct PlacementCase
{
    const char* name;
    int points;         // m_num_data_points
    int online_points;  // m_online_num_data_points
    int num_cursors;
    // When set, the distance between the cursors survives a move: 10 and 50 become 300 and 340.
    bool lock;
    long c1;
    long c2;
    // Runs after the state above is in place. Calls without a result of their own return 0 here,
    // so that one comparison fits all rows.
    Call call;
    long expect_c1;
    long expect_c2;
    // For the calls that move one cursor, the number of the cursor that ends up at the requested
    // place: 1, 2, or 3 for the trend cursor. After a crossing this differs from the cursor asked
    // for.
    int expect_result;
};

}  // namespace

TEST_F(DisplayChannelTest, CursorPlacementTable)
{
    const PlacementCase cases[] = {
        {"two cursors on 300 points", 300, 0, 1, false, 0, 0,
         [] {
             // Two cursors divide the display in thirds: 300 points give 100 and 200.
             TestDisplayWindow().SetNumCursors(2, false);
             return 0;
         },
         100, 200, 0},
        {"two cursors on 10 points", 10, 0, 1, false, 0, 0,
         [] {
             // Thirds are whole points: 10 / 3 gives 3, and the second cursor lands on 6.
             TestDisplayWindow().SetNumCursors(2, false);
             return 0;
         },
         3, 6, 0},
        {"one cursor on 301 points", 301, 0, 2, false, 7, 9,
         [] {
             // A single cursor goes to the middle, 301 / 2 = 150 in whole numbers, and the stored
             // cursor 2 stays at 9.
             TestDisplayWindow().SetNumCursors(1, false);
             return 0;
         },
         150, 9, 0},
        {"online count", 5, 90, 1, false, 0, 0,
         [] {
             // The flag selects the online count, so the thirds come from 90 points and not from
             // the 5 offline ones.
             TestDisplayWindow().SetNumCursors(2, true);
             return 0;
         },
         30, 60, 0},
        {"no cursors moves none", 300, 0, 2, false, 7, 9,
         [] {
             TestDisplayWindow().SetNumCursors(0, false);
             return 0;
         },
         7, 9, 0},
        {"dual from one", 1000, 0, 1, false, 5, 8,
         [] {
             // Places the cursors at 0.3 and 0.6 of the display, not at the thirds that
             // SetNumCursors uses.
             TestDisplayWindow().SetDualCursors();
             return 0;
         },
         300, 600, 0},
        {"dual from one, locked", 1000, 0, 1, true, 10, 50,
         [] {
             // The lock outranks the 0.6 position: cursor 1 goes to 300 and cursor 2 follows at
             // the old distance, 50 - 10 = 40.
             TestDisplayWindow().SetDualCursors();
             return 0;
         },
         300, 340, 0},
        {"dual when two are shown", 1000, 0, 2, false, 5, 8,
         [] {
             // With two cursors already on screen their positions are kept, so a repeated request
             // does not undo the user's placement.
             TestDisplayWindow().SetDualCursors();
             return 0;
         },
         5, 8, 0},
        {"dual on 2 points", 2, 0, 0, false, 5, 8,
         [] {
             // The smallest display that still separates them: 0.6 and 1.2 are cut to points 0 and
             // 1.
             TestDisplayWindow().SetDualCursors();
             return 0;
         },
         0, 1, 0},
        {"locked cursor 1 hits the end", 200, 0, 2, true, 100, 150,
         [] { return TestDisplayWindow().SetCursor1PointIndex(180, false); }, 149, 199, 1},
        {"locked cursor 2 hits the start", 200, 0, 2, true, 100, 150,
         [] { return TestDisplayWindow().SetCursor2PointIndex(20, false); }, 0, 50, 2},
        {"locked cursor 1 inside", 200, 0, 2, true, 100, 150,
         [] { return TestDisplayWindow().SetCursor1PointIndex(20, false); }, 20, 70, 1},
        {"cursor 1 crosses cursor 2", 200, 0, 2, false, 100, 150,
         [] { return TestDisplayWindow().SetCursor1PointIndex(170, false); }, 150, 170, 2},
        {"cursor 2 crosses cursor 1", 200, 0, 2, false, 100, 150,
         [] { return TestDisplayWindow().SetCursor2PointIndex(10, false); }, 10, 100, 1},
        {"cursor 1 clamped at the top", 1000, 0, 1, false, 3, 6,
         [] { return TestDisplayWindow().SetCursor1PointIndex(5000, false); }, 999, 6, 1},
        {"cursor 1 below 0 is kept", 1000, 0, 1, false, 3, 6,
         [] { return TestDisplayWindow().SetCursor1PointIndex(-20, false); }, -20, 6, 1},
        {"online clamp", 1000, 50, 1, false, 3, 6, [] { return TestDisplayWindow().SetCursor1PointIndex(70, true); },
         49, 6, 1},
        {"both, ordered", 200, 0, 2, false, 1, 2,
         [] {
             // 500 is first limited to the last point, 199; the pair is then out of order and is
             // exchanged, giving 50 and 199.
             TestDisplayWindow().SetBothCursorsPointIndex(500, 50, false);
             return 0;
         },
         50, 199, 0},
        {"both, locked", 200, 0, 2, true, 10, 30,
         [] {
             // Under the lock the second argument has no effect: cursor 2 becomes 100 + (30 - 10)
             // = 120, not 5.
             TestDisplayWindow().SetBothCursorsPointIndex(100, 5, false);
             return 0;
         },
         100, 120, 0},
        {"both, one cursor", 200, 0, 1, false, 10, 30,
         [] {
             // Ordering applies to two shown cursors only, so with one the pair stays as 150 and
             // 5.
             TestDisplayWindow().SetBothCursorsPointIndex(150, 5, false);
             return 0;
         },
         150, 5, 0},
        {"neither: only the order", 200, 0, 2, false, 150, 100,
         [] {
             // Starts at the opposite of the expected answer, so the check fails if the call never
             // writes it.
             bool changed = false;
             // Cursor number 0 moves nothing to point 10, but the stored pair 150 and 100 is still
             // put in order, and that alone counts as a change.
             const int result = TestDisplayWindow().SetCursorPointIndex(0, 10, false, changed);
             EXPECT_TRUE(changed);
             return result;
         },
         100, 150, 0},
        {"same position: unchanged", 200, 0, 2, false, 40, 90,
         [] {
             bool changed = true;
             const int result = TestDisplayWindow().SetCursorPointIndex(1, 40, false, changed);
             EXPECT_FALSE(changed);
             return result;
         },
         40, 90, 1},
        {"move cursor with none moved", 200, 0, 2, false, 40, 90,
         [] {
             // -1 stands for no cursor moved yet; MoveCursor then has nothing to shift.
             TestDisplayWindow().m_last_cursor_moved = -1;
             TestDisplayWindow().MoveCursor(10);
             return 0;
         },
         40, 90, 0},
        {"move cursor 2 unclamped", 200, 0, 2, false, 40, 190,
         [] {
             // MoveCursor shifts the cursor named here by a relative step: 190 + 30 = 220, past
             // the last point 199.
             TestDisplayWindow().m_last_cursor_moved = 2;
             TestDisplayWindow().MoveCursor(30);
             return 0;
         },
         40, 220, 0},
        {"trend cursor", 100, 0, 2, false, 40, 90,
         [] { return TestDisplayWindow().SetTrendCursorPointIndex(5000, false); }, 40, 90, 3},
        {"swap with one cursor", 100, 0, 1, false, 90, 40,
         [] { return TestDisplayWindow().SwapIfCursor1AfterCursor2() ? 1 : 0; }, 90, 40, 0},
        {"swap with two cursors", 100, 0, 2, false, 90, 40,
         [] { return TestDisplayWindow().SwapIfCursor1AfterCursor2() ? 1 : 0; }, 40, 90, 1},
        {"positions as given", 100, 0, 2, false, 1, 2,
         [] {
             // Both values lie outside the 100 points, which shows that SetCursorPosition neither
             // limits nor orders them.
             long a = 500;
             long b = -3;
             TestDisplayWindow().SetCursorPosition(a, b);
             return 0;
         },
         500, -3, 0},
    };
    // The point counts, cursor count and lock are set again for each row, since the calls read
    // them to limit, order and pair the positions.
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestDisplayWindow().m_num_data_points = c.points;
        TestDisplayWindow().m_online_num_data_points = c.online_points;
        TestDisplayWindow().m_num_cursors = c.num_cursors;
        TestDisplayWindow().m_lock_cursor_separation = c.lock;
        TestDisplayWindow().SetCursorPositions(c.c1, c.c2);
        // The call stands in its own statement so that it has finished before the positions below
        // are read.
        EXPECT_EQ(c.call(), c.expect_result);
        EXPECT_EQ(TestDisplayWindow().m_cursor1_point_index, c.expect_c1);
        EXPECT_EQ(TestDisplayWindow().m_cursor2_point_index, c.expect_c2);
    }
    // Left by the trend cursor row, where 5000 was limited to the last of 100 points; the rows
    // after it do not move the trend cursor.
    EXPECT_EQ(TestDisplayWindow().m_trend_cursor_point_index, 99);
}

TEST_F(DisplayChannelTest, CursorQueriesAndTheAnalysisWindowRepair)
{
    struct Case
    {
        int num_cursors;
        long c1;
        long c2;
        long first;
        long second;
    };
    // Two cursors are reported in ascending order whatever their stored order. A cursor that is
    // not shown is reported as -1.
    for (const Case& c : {Case{2, 80, 20, 20, 80}, Case{1, 80, 20, 80, -1}, Case{0, 80, 20, -1, -1}}) {
        TestDisplayWindow().m_num_cursors = c.num_cursors;
        TestDisplayWindow().SetCursorPositions(c.c1, c.c2);
        // 7 is not an expected answer in any row, so an output left unwritten is noticed.
        long first = 7;
        long second = 7;
        TestDisplayWindow().GetCursorPosition(first, second);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }

    TestDisplayWindow().m_num_data_points = 100;
    struct Repair
    {
        long c1;
        long c2;
        long first;
        long second;
    };
    // A cursor outside 0 to 99 is replaced by its own third of the display, 33 for cursor 1 and 66
    // for cursor 2, and the pair is then ordered. In the last row 100 is just outside and becomes
    // 33, while 99 is the last valid point and stays. The cursor count is still 0 from the loop
    // above, so the repair does not depend on shown cursors.
    for (const Repair& r : {Repair{-1, 400, 33, 66}, Repair{70, 10, 10, 70}, Repair{100, 99, 33, 99}}) {
        TestDisplayWindow().SetCursorPositions(r.c1, r.c2);
        long first = 0;
        long second = 0;
        TestDisplayWindow().CheckandGetAwindowCursorPositions(first, second);
        EXPECT_EQ(first, r.first);
        EXPECT_EQ(second, r.second);
    }

    EXPECT_FALSE(TestDisplayWindow().m_lock_cursor_separation);
    // Each call flips the lock, so two calls restore the starting state.
    TestDisplayWindow().OnLockCursors();
    EXPECT_TRUE(TestDisplayWindow().m_lock_cursor_separation);
    TestDisplayWindow().OnLockCursors();
    EXPECT_FALSE(TestDisplayWindow().m_lock_cursor_separation);
}

// ---- Read-outs.

TEST_F(DisplayChannelTest, OfflineReadoutTable)
{
    // The channel is given the address of these units, so they are declared before it and outlive
    // it.
    CChannelUnitsSettings units = MakeUnits(10, 0);
    CDisplayChannel channel(TestDisplayWindow(), 0, 0, &units, nullptr);
    channel.ReserveDataSize(20, 1);
    // Points 10 to 12 hold 1, 2 and 6, which gives the functions recognisable answers: mean 9 / 3
    // = 3, difference and range 5. The last point holds 1.9, the value expected when no cursor is
    // shown.
    for (int i = 0; i < 20; ++i)
        channel.AddData(i == 10 ? 1.0f : i == 11 ? 2.0f : i == 12 ? 6.0f : static_cast<float>(i) / 10);
    struct Case
    {
        const char* name;
        int num_cursors;
        long c1;
        long c2;
        int fn;
        float expect;
        const char* label;
    };
    // Function numbers 0 to 6 choose the calculation and its label, and others fall back to the
    // difference. The plain "Value = " label marks cases where no function was applied: a cursor
    // outside the 20 points, or a cursor count other than two.
    const Case cases[] = {
        {"mean", 2, 10, 12, 5, 3.0f, "Mean= "},
        {"difference", 2, 10, 12, 0, 5.0f, "V2-V1= "},
        {"function above 6 is the difference", 2, 10, 12, 9, 5.0f, "V2-V1= "},
        {"negative function is the difference", 2, 10, 12, -2, 5.0f, "V2-V1= "},
        {"value 1", 2, 10, 12, 1, 1.0f, "V1= "},
        {"value 2", 2, 10, 12, 2, 6.0f, "V2= "},
        {"maximum", 2, 10, 12, 3, 6.0f, "Max= "},
        {"minimum", 2, 10, 12, 4, 1.0f, "Min= "},
        {"range", 2, 10, 12, 6, 5.0f, "Max-Min= "},
        {"cursor 2 left of cursor 1: maximum", 2, 12, 10, 3, 6.0f, "Max= "},
        {"cursor 2 left of cursor 1: mean", 2, 12, 10, 5, 0.0f, "Mean= "},
        {"cursor outside", 2, 10, 20, 5, 0.0f, "Value = "},
        {"negative cursor", 2, -1, 12, 5, 0.0f, "Value = "},
        {"one cursor", 1, 11, 99, 5, 2.0f, "Value = "},
        {"one cursor outside", 1, 25, 0, 5, 0.0f, "Value = "},
        {"no cursor: the last point", 0, 11, 12, 5, 1.9f, "Value = "},
        {"three cursors", 3, 10, 12, 5, 0.0f, "Value = "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDisplayWindow().m_num_cursors = c.num_cursors;
        TestDisplayWindow().SetCursorPositions(c.c1, c.c2);
        wxString label;
        EXPECT_FLOAT_EQ(channel.CalculateCursorValues(false, c.fn, label, 0), c.expect);
        EXPECT_EQ(label, c.label);
    }
    // A buffer holding fewer values than the display has points gives 0.
    TestDisplayWindow().m_num_data_points = 21;
    // Cursor 1 is still at point 10 from the last row, a point the buffer does hold. The 0
    // therefore comes from comparing 20 values with 21 display points, not from the cursor's
    // position.
    TestDisplayWindow().m_num_cursors = 1;
    wxString label;
    EXPECT_EQ(channel.CalculateCursorValues(false, 1, label, 0), 0.0f);
}

TEST_F(DisplayChannelTest, OnlineReadoutTable)
{
    CChannelUnitsSettings units = MakeUnits(10, 0);
    CDisplayChannel channel(TestDisplayWindow(), 0, 0, &units, nullptr);
    // The values 100 to 109 lie behind the ring's end, so a read that fails to wrap at 100 shows
    // up as a result above 99.
    std::deque<float> ring = Ramp(110);  // a ring of 100 points plus spare values; value = position
    channel.SetOnlineData(&ring, 100, 100, nullptr);
    struct Case
    {
        const char* name;
        int start;  // unwrapped window start
        int width;
        float speed;
        int fn;
        int seconds;
        float expect;
        const char* label;
    };
    // The newest value sits at (start + width - 1) modulo 100: 190 + 19 = 209 gives 9. A span of
    // speed times seconds ends just before it: 5 points from start 0 are 14 to 18. The mean also
    // drops the first of them, (15 + 16 + 17 + 18) / 4 = 16.5, so a span of one point has no mean
    // and gives 0. Across the ring end, 15 points are 94 to 99 and 0 to 8, and without 94 they sum
    // to 521 over 14 values.
    const Case cases[] = {
        {"newest value", 0, 20, 5, 0, 0, 19, "Value = "},
        {"newest value of a wrapped window", 190, 20, 5, 3, 0, 9, "Value = "},
        {"seconds 0 gives the newest value", 0, 20, 5, 5, 0, 19, "Value = "},
        {"functions below 3 give the newest value", 0, 20, 5, 2, 4, 19, "Value = "},
        {"maximum of the last second", 0, 20, 5, 3, 1, 18, "Max= "},
        {"minimum of the last second", 0, 20, 5, 4, 1, 14, "Min= "},
        {"mean leaves the first value out", 0, 20, 5, 5, 1, 16.5f, "Mean= "},
        {"range", 0, 20, 5, 6, 1, 4, "Max-Min= "},
        {"window start past the ring end", 90, 20, 5, 5, 1, 6.5f, "Mean= "},
        {"walk across the ring end: maximum", 90, 20, 15, 3, 1, 99, "Max= "},
        {"walk across the ring end: minimum", 90, 20, 15, 4, 1, 0, "Min= "},
        {"walk across the ring end: mean", 90, 20, 15, 5, 1, 521.0f / 14, "Mean= "},
        {"longer than the window reaches back to 0", 0, 20, 100, 3, 2, 18, "Max= "},
        {"window wider than the ring", 0, 120, 5, 0, 0, 0, "Value = "},
        {"a single point: no mean", 0, 20, 1, 5, 1, 0, "Mean= "},
        {"function above 6 is the newest value", 0, 20, 5, 9, 1, 19, "Value = "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start and width fix which ring position is the newest, so they are set before the
        // read-out.
        channel.SetStartIndex(c.start, c.width, true, 0);
        TestDisplayWindow().m_current_display_speed = c.speed;
        wxString label;
        EXPECT_FLOAT_EQ(channel.CalculateCursorValues(true, c.fn, label, c.seconds), c.expect);
        EXPECT_EQ(label, c.label);
    }
    // Nothing bound: the newest value is 0.
    channel.SetOnlineData(nullptr, 100, 100, nullptr);
    wxString label;
    EXPECT_EQ(channel.CalculateCursorValues(true, 3, label, 1), 0.0f);
}

// The online window's point i is read i points after the window's oldest point, wrapped
// into the ring, whatever the unwrapped start.
TEST_F(DisplayChannelTest, OnlineValueAtCursorFollowsAWrappedWindow)
{
    CDisplayChannel channel(TestDisplayWindow());
    std::deque<float> ring = Ramp(110);
    channel.SetOnlineData(&ring, 50, 100, nullptr);
    struct Case
    {
        int start;
        long i;
        double expect;
    };
    // Positions are start + i modulo 100: 290 + 15 = 305 gives 5, and -5 + 3 = -2 gives 98. An i
    // outside the 50-point window gives 0 even though the ring has a value there, as for i = 50
    // and i = -1.
    const Case cases[] = {
        {290, 15, 5}, {290, 5, 95}, {-5, 3, 98}, {-5, 7, 2}, {0, 49, 49}, {0, 50, 0}, {10, -1, 0}, {1000000, 20, 20},
    };
    for (const Case& c : cases) {
        // A width of -1 keeps the 50 points set above: 49 is still readable and 50 is not.
        channel.SetStartIndex(c.start, -1, true, 0);
        EXPECT_EQ(channel.GetOnlineValueAtCursor(c.i), c.expect) << "start " << c.start << " i " << c.i;
    }
}

TEST_F(DisplayChannelTest, ReadoutTextsAndMeters)
{
    CChannelUnitsSettings units = MakeUnits(8, 0);
    units.m_title = "ECG";
    // Function 0, the difference, is what GetValueUnitsString shows: value 6 at point 4 minus
    // value 1 at point 1.
    units.m_cursor_value_type = 0;
    CDisplayChannel channel(TestDisplayWindow(), 0, 0, &units, nullptr);
    Fill(channel, {0, 1, 2, 4, 6, 8});
    TestDisplayWindow().m_value_format_str = "%.1f";
    TestDisplayWindow().m_num_cursors = 2;
    TestDisplayWindow().SetCursorPositions(1, 4);

    EXPECT_EQ(channel.GetValueUnitsString(false), "V2-V1= 5.0 mV");
    EXPECT_EQ(channel.m_value_str, "5.0");
    EXPECT_EQ(channel.m_value_units_str, "V2-V1= 5.0 mV");

    float value = 0;
    float scaled = 0;
    // Function 5 is the mean over points 1 to 4, (1 + 2 + 4 + 6) / 4 = 3.25. That is a tie at one
    // decimal, and it is expected to round to the even digit, 3.2.
    EXPECT_EQ(channel.GetVoltmeterValue(value, scaled, 5, 0, false), "3.2");
    EXPECT_FLOAT_EQ(value, 3.25f);
    EXPECT_FLOAT_EQ(scaled, 3.25f / 8);
    EXPECT_EQ(channel.GetVoltmeterTitle(3), "ECG:Max (mV)");
    // The title uses the same fallback as the values: an unknown function number is named as the
    // difference.
    EXPECT_EQ(channel.GetVoltmeterTitle(12), "ECG:V2-V1 (mV)");

    double v1 = -1;
    double v2 = -1;
    channel.GetCursorValues(false, v1, v2);
    EXPECT_EQ(v1, 1);
    EXPECT_EQ(v2, 6);
    channel.GetScaledCursorValues(false, v1, v2);
    // Offline scaling maps 0 to 8 onto -1 to 1, so value 1 becomes -0.75 and value 6 becomes 0.5.
    EXPECT_DOUBLE_EQ(v1, 2 * 1.0 / 8 - 1);
    EXPECT_DOUBLE_EQ(v2, 2 * 6.0 / 8 - 1);

    std::deque<float> ring = Ramp(20);
    channel.SetOnlineData(&ring, 10, 10, nullptr);
    channel.SetStartIndex(0, 4, true, 0);
    v1 = -1;
    v2 = -1;
    channel.GetScaledCursorValues(true, v1, v2);
    // Online scaling runs from 0 to 1 instead, and reads the newest of the 4 window points, which
    // is 3. The second output is not written and keeps its -1.
    EXPECT_DOUBLE_EQ(v1, 3.0 / 8);
    EXPECT_EQ(v2, -1);

    // Without a record the last text stands and nothing is scaled.
    CDisplayChannel bare(TestDisplayWindow());
    bare.m_value_units_str = "kept";
    EXPECT_EQ(bare.GetValueUnitsString(false), "kept");
    // The cursors are still at points 1 and 4, and this channel has only points 0 and 1.
    Fill(bare, {5, 5});
    v1 = 0;
    v2 = 0;
    bare.GetScaledCursorValues(false, v1, v2);
    EXPECT_EQ(v1, 5);  // the value at cursor 1, unscaled
    EXPECT_EQ(v2, 0);  // cursor 2 lies past the display
}

TEST_F(DisplayChannelTest, ClockTimeAtACursor)
{
    TestDisplayWindow().m_data_start_time = wxDateTime(1, wxDateTime::Mar, 2024, 10, 0, 0, 0);
    struct Case
    {
        long point;
        float speed;
        const char* text;
    };
    // The time is the start plus point / speed seconds: 1 / 3 shows as .333, and -50 / 100 goes
    // half a second before the start. A speed of 0 gives the start time itself, without dividing.
    const Case cases[] = {
        {1500, 1000, "10:00:01.500"}, {1, 3, "10:00:00.333"},   {0, 100, "10:00:00.000"},
        {360000, 100, "11:00:00.000"}, {-50, 100, "09:59:59.500"}, {7, 0, "10:00:00.000"},
    };
    for (const Case& c : cases) {
        TestDisplayWindow().m_current_display_speed = c.speed;
        EXPECT_EQ(TestDisplayWindow().GetTimeAtCursor(c.point), c.text) << c.point << " at " << c.speed;
    }
    TestDisplayWindow().m_current_display_speed = 1000;
    TestDisplayWindow().SetCursorPositions(2250, 0);
    EXPECT_EQ(TestDisplayWindow().TimeAtCursor1(), "10:00:02.250");
}

TEST_F(DisplayChannelTest, MediaOffsetTable)
{
    struct Case
    {
        long c1;
        long c2;
        float speed;
        float expect;
    };
    // The offset is the distance from the cursor near the media cursor to the other one, divided
    // by the speed: (700 - 498) / 100 = 2.02. When cursor 2 is the near one the sign turns: (300 -
    // 502) / 100 = -2.02.
    const Case cases[] = {
        {498, 700, 100, 2.02f},   // cursor 1 on the media cursor
        {300, 502, 100, -2.02f},  // cursor 2 on the media cursor
        {499, 501, 100, -0.02f},  // both close: cursor 2 wins
        {100, 900, 100, 0.0f},    // neither
        {498, 700, 0, 0.0f},      // no time base
    };
    TestDisplayWindow().m_num_data_points = 1000;
    // A fraction of the display width: 0.5 of 1000 points puts the media cursor at point 500, and
    // the rows at 498 to 502 count as being on it.
    TestDisplayWindow().m_media_cursor_location = 0.5f;
    for (const Case& c : cases) {
        TestDisplayWindow().SetCursorPositions(c.c1, c.c2);
        TestDisplayWindow().m_current_display_speed = c.speed;
        EXPECT_NEAR(TestDisplayWindow().GetMediaOffset(), c.expect, 1e-5) << c.c1 << ", " << c.c2;
    }
}
