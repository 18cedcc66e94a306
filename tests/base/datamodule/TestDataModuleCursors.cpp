// Cursor times and texts over blocks with a clock gap, the live labels at a set clock,
// go-to positions and the blocks that hold the cursors.
#include "TimelineFixture.h"

#include "CRecordingHooks.h"
#include "CUtilityFunctions.h"
#include "FN_STRUCT.h"

namespace {

using timeline::P;
using timeline::TimelineTest;

// Every test starts from the same three blocks. The second begins at file time 10 and clock 10,
// the third at file time 15 but clock 60, so file time and clock time part by 45 s from the third
// block on. A time is expected either on the clock, counted from the file start, or from the start
// of its own block, and the expected numbers depend on which.
class CursorTimes : public TimelineTest
{
public:
    void SetUp() override
    {
        TimelineTest::SetUp();
        Build(timeline::ThreeBlocks());
    }
    // Expected texts come from the formatter itself, so these comparisons pin the time, mode,
    // reference and decimals, not the look of the text. The literal strings in some tests pin the
    // look.
    static wxString Format(double t, int mode, const wxDateTime& reference, int decimals = 3)
    {
        return CUtilityFunctions::MyFormatTime(t, false, &reference, mode, decimals);
    }
    // Selects what the label shows: 0 both times with their difference, 1 the difference, 2 the
    // first time, 3 the second. With a cursor set, the value handed out equals the whole returned
    // text, unlike the label without cursors, where it holds only the part after the equals sign.
    wxString Label(int function)
    {
        P::m_cursor_time_function(*module) = function;
        wxString label;
        wxString value;
        const wxString shown = module->GetTimeLabel(label, value);
        EXPECT_EQ(value, shown);
        return shown;
    }
    static wxDateTime ClockStart(double seconds)
    {
        // The time is cut to whole milliseconds.
        return timeline::FileStart() + wxTimeSpan::Milliseconds(static_cast<wxLongLong_t>(seconds * 1000));
    }
};

TEST_F(CursorTimes, DecimalsFollowTheSamplingSpeed)
{
    // 10 s are shown at 100 points a second, so point 250 stays at 2.5 s for every case; only the
    // acquisition speed, and with it the number of decimals, changes.
    ShowWindow(0, 10);
    module->SetTimeMode(1);
    struct Case
    {
        double speed;
        const char* text;
    };
    // The limits are exclusive: above 10000 gives five decimals, above 1000 gives four, and 1000
    // or less gives three.
    for (const Case& c : {Case{20000, "2.50000 sec"}, Case{10001, "2.50000 sec"}, Case{10000, "2.5000 sec"},
                          Case{2000, "2.5000 sec"}, Case{1000, "2.500 sec"}, Case{100, "2.500 sec"}}) {
        SCOPED_TRACE(c.speed);
        module->GetAcquisitionSettings().m_speed = c.speed;
        EXPECT_EQ(module->GetFileTimeAtCursor(250), c.text);
    }
}

TEST_F(CursorTimes, WithoutCursorsTheLabelIsTheRecordedLength)
{
    module->GetAcquisitionSettings().m_speed = 1000;
    // 12345 points at 1000 a second are 12.345 s, shown with one decimal.
    module->GetAcquisitionSettings().m_num_points = 12345;
    Cursors(-1, -1);
    wxString label;
    wxString value;
    EXPECT_EQ(module->GetTimeLabel(label, value), "Time =12.3sec");
    EXPECT_EQ(label, "Time");
    EXPECT_EQ(value, "12.3sec");
}

TEST_F(CursorTimes, TimeModeZeroCountsTheGapBeforeABlock)
{
    // The third block starts 60 s (clock) after the file start, at file time 15.
    ShowWindow(15, 10);
    // This window has 200 points a second, so the cursors lie 2 s and 3 s into the third block;
    // adding its clock start of 60 s makes the first 62.
    Cursors(400, 600);
    const wxDateTime file = timeline::FileStart();
    EXPECT_EQ(Label(2), "Time1 =" + Format(62, 0, file));
    EXPECT_EQ(Label(3), "Time2 =" + Format(3, 0, file));
    EXPECT_EQ(Label(1), "T2-T1 =" + Format(1, 0, file));
    EXPECT_EQ(Label(0), "T2-T1(" + Format(63, 0, file) + " - " + Format(62, 0, file) + ")= " + Format(1, 0, file));
    // One cursor: the function does not matter.
    Cursors(400, -1);
    EXPECT_EQ(Label(3), "Time1 =" + Format(62, 0, file));

    Cursors(400, 600);
    wxString t1;
    wxString t2;
    wxString d;
    module->GetCursorTimeValues(t1, t2, d);
    // These values count from the start of the block, without the 60 s that the label adds.
    EXPECT_EQ(t1, Format(2, 0, file));
    EXPECT_EQ(t2, Format(3, 0, file));
    EXPECT_EQ(d, "1");
    Cursors(400, -1);
    module->GetCursorTimeValues(t1, t2, d);
    EXPECT_EQ(t2, t1);
    EXPECT_EQ(d, "0");
}

TEST_F(CursorTimes, TheDifferenceAcrossTheGapIsClockTime)
{
    ShowWindow(12, 5);
    // 3 s into the second block (clock 13) and 1 s into the third (clock 61).
    Cursors(1000, 4000);
    const wxDateTime file = timeline::FileStart();
    // 61 - 13 = 48 s by the clock, although the cursors are only 3000 points, or 3 s of recording,
    // apart.
    EXPECT_EQ(Label(1), "T2-T1 =" + Format(48, 0, file));
    wxString t1;
    wxString t2;
    wxString d;
    module->GetCursorTimeValues(t1, t2, d);
    EXPECT_EQ(d, "48");

    module->SetTimeMode(1);
    // Mode 1 counts from the start of the cursor's block, hence 3 and not 13.
    EXPECT_EQ(Label(2), "Time1 =" + Format(3, 1, file));
    module->SetTimeMode(2);
    // Mode 2 gives the time of day: the block's start plus the offset in it, 10 s + 3 s after a
    // file start at 10:00:00.
    EXPECT_EQ(Label(2), "Time1 =" + Format(3, 2, ClockStart(10)));
    EXPECT_EQ(Label(2), "Time1 =10:00:13");
    EXPECT_EQ(Label(3), "Time2 =10:01:01");
    module->GetCursorTimeValues(t1, t2, d);
    EXPECT_EQ(t1, "10:00:13");
    EXPECT_EQ(t2, "10:01:01");
}

TEST_F(CursorTimes, CursorsBeyondTheBufferAreTakenToItsEnds)
{
    ShowWindow(12, 5);
    const wxDateTime file = timeline::FileStart();
    // A first cursor past the 5000 points goes to the start of the window, file time 12, whereas a
    // second one goes to its end.
    Cursors(9000, -1);
    EXPECT_EQ(Label(2), "Time1 =" + Format(12, 0, file));
    Cursors(100, 9000);
    wxString t1;
    wxString t2;
    wxString d;
    module->GetCursorTimeValues(t1, t2, d);
    EXPECT_EQ(t2, Format(2, 0, file));
    // Point 100 is at clock 12.1 and the window ends 2 s into the third block, at clock 62, so the
    // difference is 49.9.
    EXPECT_EQ(d, "49.9");
}

TEST_F(CursorTimes, TheAxisLabelsLocateFivePoints)
{
    ShowWindow(12, 5);
    const wxDateTime file = timeline::FileStart();
    struct Case
    {
        int mode;
        std::vector<double> times;
    };
    // The ticks are at points 0, 1250, 2500, 3750 and 4999; the last is the final point of the
    // buffer, hence .999. Point 3750 is file time 15.75, which is 0.75 s into the third block and
    // 60.75 on the clock.
    const Case cases[] = {
        {0, {12, 13.25, 14.5, 60.75, 61.999}},
        {1, {2, 3.25, 4.5, 0.75, 1.999}},
        {2, {12, 13.25, 14.5, 60.75, 61.999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        module->SetTimeMode(c.mode);
        wxArrayString labels;
        // An entry left from before must not survive: the count below has to be five, not six.
        labels.Add("stale");
        module->GetTimeLabelArray(labels);
        ASSERT_EQ(labels.GetCount(), 5u);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(labels[i], Format(c.times[i], c.mode, file, 3)) << i;
    }
}

// Early in a recording the window reaches back before its start: those ticks stay
// unlabelled in every time mode, the others count back from the clock.
TEST_F(CursorTimes, LiveTicksBeforeTheStartHaveNoLabel)
{
    CRecordingHooks::Callbacks hooks;
    // A fixed clock makes the live labels repeatable. The hooks are installed through a static
    // call, not on the module, so the test removes them at its end.
    hooks.wall_clock = [] { return ClockStart(4); };
    CRecordingHooks::Install(hooks);
    P::m_record(*module) = CDataModule::RECORD_LIVE;
    P::m_display_points(*module) = 1000.0;
    P::m_current_max_speed(*module) = 100.0f;
    module->GetAcquisitionSettings().m_speed = 100;
    const wxDateTime file = timeline::FileStart();
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        module->SetTimeMode(mode);
        wxArrayString labels;
        module->GetTimeLabelArray(labels);
        ASSERT_EQ(labels.GetCount(), 5u);
        // 10 s shown, 4 s recorded: the ticks at -6, -3.5 and -1 s have none.
        EXPECT_EQ(labels[0], wxString());
        EXPECT_EQ(labels[1], wxString());
        EXPECT_EQ(labels[2], wxString());
        EXPECT_EQ(labels[3], Format(1.5, mode, file)) << labels[3];
        EXPECT_EQ(labels[4], Format(4, mode, file)) << labels[4];
    }
    P::m_record(*module) = 0;
    CRecordingHooks::Uninstall();
}

TEST_F(CursorTimes, LiveLabelsCountBackFromTheClock)
{
    CRecordingHooks::Callbacks hooks;
    hooks.wall_clock = [] { return ClockStart(100); };
    CRecordingHooks::Install(hooks);
    P::m_record(*module) = CDataModule::RECORD_LIVE;
    P::m_display_points(*module) = 1000.0;
    P::m_current_max_speed(*module) = 100.0f;
    module->GetAcquisitionSettings().m_speed = 100;
    wxArrayString labels;
    module->GetTimeLabelArray(labels);
    const wxDateTime file = timeline::FileStart();
    ASSERT_EQ(labels.GetCount(), 5u);
    // 1000 points at 100 a second show 10 s, so five ticks 2.5 s apart end at the clock's 100 s.
    const double expected[] = {90, 92.5, 95, 97.5, 100};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(labels[i], Format(expected[i], 0, file)) << i;
    // The cursor texts give the recorded length while live, whatever the cursors.
    Cursors(10, 20);
    wxString label;
    wxString value;
    EXPECT_EQ(module->GetTimeLabel(label, value), "Time =0");
    wxString t1;
    wxString t2;
    wxString d;
    module->GetCursorTimeValues(t1, t2, d);
    EXPECT_EQ(t1, "0");
    EXPECT_EQ(t2, "0");
    EXPECT_EQ(d, "0");
    P::m_record(*module) = 0;
    CRecordingHooks::Uninstall();
}

TEST_F(CursorTimes, PointsLocateInTheirBlocksAndClampToTheFileEnd)
{
    ShowWindow(12, 5);
    double t = -1;
    // The two-argument form returns the block's start and puts the seconds into that block in t;
    // the one-argument form returns the sum on the clock, 60 + 1.
    EXPECT_EQ(module->GetTimeAtCursor(t, 4000), ClockStart(60));
    EXPECT_DOUBLE_EQ(t, 1);
    EXPECT_DOUBLE_EQ(module->GetTimeAtCursor(4000L), 61);
    module->SetTimeMode(2);
    EXPECT_EQ(module->GetFileTimeAtCursor(4000), "10:01:01");
    // Beyond the file: the last block's start and its whole length.
    EXPECT_EQ(module->GetTimeAtCursor(t, 50000), ClockStart(60));
    EXPECT_DOUBLE_EQ(t, 20);
}

TEST_F(CursorTimes, AnalysisRowTakesTheCursorsFileTimes)
{
    ShowWindow(12, 5);
    std::vector<FN_STRUCT> list(3);
    list[0].subtype_index = 2;
    list[1].subtype_index = 3;
    list[2].subtype_index = 5;
    // The display window holds a bare pointer to this local vector, so it is set back to null
    // before the vector goes.
    module->GetDisplayWindow().p_awin_fn_struct_vector = &list;
    module->GetDisplayWindow().m_value_format_str = "%.3f";
    module->SetTimeMode(1);
    // Cursor 1 in the second block, cursor 2 in the third, which starts 60 s after the file.
    Cursors(1000, 4000);
    wxArrayString row;
    EXPECT_EQ(module->GetAwinValueVector(&Displays()[0], row), 0);
    const int decimals = module->GetDisplayWindow().m_current_display_speed >= 1000 ? 4 : 3;
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[0], Format(13, 1, timeline::FileStart(), decimals));
    EXPECT_EQ(row[1], Format(61, 1, timeline::FileStart(), decimals));
    // Subtype 5 divides the distance in points by the display speed, so the clock gap does not
    // count: 3 s here, not 48.
    EXPECT_EQ(row[2], wxString::Format("%.3f", 3000 / module->GetDisplayWindow().m_current_display_speed));
    // A null channel is accepted, and the row passed in again still has three values, so nothing
    // is appended to it.
    EXPECT_EQ(module->GetAwinValueVector(nullptr, row), 0);
    EXPECT_EQ(row.size(), 3u);
    module->GetDisplayWindow().p_awin_fn_struct_vector = nullptr;
}

TEST_F(CursorTimes, CursorsArePlacedFromFileTimes)
{
    ShowWindow(12, 5);
    // File times become points from the window's start: (13 - 12) * 1000 = 1000 and (14.5 - 12) *
    // 1000 = 2500.
    EXPECT_EQ(module->SetCursorPosition(13, 14.5), 0);
    EXPECT_EQ(module->GetDisplayWindow().m_cursor1_point_index, 1000);
    EXPECT_EQ(module->GetDisplayWindow().m_cursor2_point_index, 2500);
    // Both stay within the display buffer.
    module->SetCursorPosition(13, 100);
    EXPECT_EQ(module->GetDisplayWindow().m_cursor2_point_index, 4999);
}

TEST_F(CursorTimes, GoToTimeTurnsClockSecondsIntoFileTimes)
{
    P::m_block_list(*module).clear();
    AddBlock(0, {100, 1000, 0}, 2);
    AddBlock(1, {100, 1000, 30}, 2);
    module->UpdateBlockList();
    struct Case
    {
        long seconds;
        double file_time;
    };
    // In the gap between the blocks the go-to lands on the later block's start.
    for (const Case& c : {Case{5, 5}, Case{35, 15}, Case{100, 20}, Case{20, 10}, Case{-5, 0}, Case{10, 10}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_DOUBLE_EQ(module->GoToTime(c.seconds), c.file_time);
    }
    P::m_block_list(*module).clear();
    // An empty block list gives 0.
    EXPECT_EQ(module->GoToTime(5), 0);
}

TEST_F(CursorTimes, TheBlocksHoldingTheCursors)
{
    ShowWindow(12, 5);
    CDataModule::BlockIterator b1;
    CDataModule::BlockIterator b2;
    long i1 = 0;
    long i2 = 0;
    int n1 = 0;
    int n2 = 0;
    Cursors(3500, -1);
    // With one cursor missing the answer is 37, and the outputs are reset to -1 and the list's
    // end, not left as they were.
    EXPECT_EQ(module->FindBlksContainingCursors(b1, b2, i1, i2, n1, n2), 37);
    EXPECT_EQ(i1, -1);
    EXPECT_EQ(n2, -1);
    EXPECT_TRUE(b1 == P::m_block_list(*module).end());

    // Both in the third block (200/s): sample indices at the block's own speed.
    Cursors(4000, 3500);
    ASSERT_EQ(module->FindBlksContainingCursors(b1, b2, i1, i2, n1, n2), 0);
    EXPECT_EQ(b1->get(), &Block(2));
    EXPECT_EQ(b2->get(), &Block(2));
    // The results follow time, not cursor number: point 3500 is 0.5 s into the block, sample 100,
    // and comes first although it is the second cursor.
    EXPECT_EQ(i1, 100);
    EXPECT_EQ(i2, 200);
    EXPECT_EQ(n1, 2);
    EXPECT_EQ(n2, 2);

    // In two blocks only the first set is filled in.
    Cursors(1000, 4000);
    // The answer is 0 here too, so a caller has to compare the second iterator with the list's end
    // before using it.
    ASSERT_EQ(module->FindBlksContainingCursors(b1, b2, i1, i2, n1, n2), 0);
    EXPECT_EQ(b1->get(), &Block(1));
    // Point 1000 is 3 s into the second block, which at its 1000 samples a second is sample 3000.
    EXPECT_EQ(i1, 3000);
    EXPECT_EQ(n1, 1);
    EXPECT_TRUE(b2 == P::m_block_list(*module).end());
    EXPECT_EQ(i2, -1);
    EXPECT_EQ(n2, -1);
}

} // namespace
