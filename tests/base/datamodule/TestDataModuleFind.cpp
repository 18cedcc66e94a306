// The find step over two blocks of a pulse train: every criterion for both cursors with
// offsets, the repeat modes with the block-end continuation, the repeated hit, the file
// end, and marks at the hits.
#include "TimelineFixture.h"

namespace {

using timeline::P;
using timeline::TimelineTest;

// Two blocks of 10 s at 100/s. Every second: 5, a pulse to 10 from 0.2 s to 0.3 s and a
// dip to 0 from 0.6 s to 0.7 s.
double Pulses(int, int, int64_t i, double)
{
    const int64_t k = i % 100;
    if (k >= 20 && k < 30)
        return 10;
    if (k >= 60 && k < 70)
        return 0;
    return 5;
}

// The levels that find the pulses (maximum searches and rising crossings) and the dips.
constexpr float PULSE_HIGH = 8;
constexpr float PULSE_LOW = 6;
constexpr float DIP_HIGH = 4;
constexpr float DIP_LOW = 2;

class FindStep : public TimelineTest
{
public:
    void SetUp() override
    {
        TimelineTest::SetUp();
        Build({{100, 1000, 0}, {100, 1000, 10}}, 1, Pulses);
        ShowWindow(0, 10);
        Block(0).AddMark(wxT("other"), 200L, -1);
        Block(0).AddMark(wxT("stim A"), 300L, -1);
        Block(0).AddMark(wxT("stim B"), 600L, -1);
        module->GetMarkTimeVector(true);
        find.m_find_dialog_mode = 2;
    }
    // One step from cursor points c1 and c2 of the window shown.
    int Step(long c1, long c2, bool repeat = false)
    {
        Cursors(c1, c2);
        return Run(repeat);
    }
    // The next step starts from the cursors where the caller puts them after a step.
    int Next(bool repeat)
    {
        module->SetCursorPosition(t1, t2);
        return Run(repeat);
    }
    int Run(bool repeat)
    {
        module->SetFindCalcData(find);
        P::m_find_calculation(*module).m_find_count = count;
        const int code = module->FindAndPlaceCursors(repeat, t1, t2);
        count = P::m_find_calculation(*module).m_find_count;
        return code;
    }
    static void Levels(int kind, float& high, float& low)
    {
        const bool dips = kind == 7 || kind == 8 || kind == 10 || kind == 12;
        high = dips ? DIP_HIGH : PULSE_HIGH;
        low = dips ? DIP_LOW : PULSE_LOW;
    }

    CFindCalculation find;
    int count = 0;
    double t1 = 0;
    double t2 = 0;
};

struct Criterion
{
    int kind;
    double at; // from cursor 1 at 1.51 s (cursor 2 at 4.51 s)
};

// The times each criterion reaches from 1.51 s in the first block.
const Criterion CRITERIA[] = {
    {2, 0}, {3, 10}, {4, 3.0}, {5, 2.2}, {6, 1.29}, {7, 1.6}, {8, 0.69}, {9, 2.2}, {10, 1.6}, {11, 1.29}, {12, 0.69},
};

TEST_F(FindStep, EachCriterionPlacesCursorOne)
{
    const Criterion first[] = {{0, 1.51}, {1, 4.51}};
    std::vector<Criterion> all(std::begin(first), std::end(first));
    all.insert(all.end(), std::begin(CRITERIA), std::end(CRITERIA));
    for (const Criterion& c : all) {
        for (float offset : {0.0f, 0.25f}) {
            SCOPED_TRACE(c.kind);
            SCOPED_TRACE(offset);
            find.m_find_cur1_option = c.kind;
            find.m_find_cur1_offset = offset;
            find.m_find_cur1_mark = wxT("stim");
            Levels(c.kind, find.m_find_cur1_high, find.m_find_cur1_low);
            find.m_find_cur2_option = 0;
            find.m_find_cur2_offset = 0.5f;
            P::m_last_find_cursor1(*module) = -1;
            P::m_last_find_cursor2(*module) = -1;
            ASSERT_EQ(Step(150, 450), 0);
            EXPECT_NEAR(t1, c.at + offset, 1e-6);
            EXPECT_NEAR(t2, c.at + offset + 0.5, 1e-6);
            EXPECT_EQ(P::m_last_find_cursor1(*module), t1);
            EXPECT_EQ(P::m_last_find_cursor2(*module), t2);
        }
    }
}

TEST_F(FindStep, EachCriterionPlacesCursorTwoFromTheNewCursorOne)
{
    for (const Criterion& c : CRITERIA) {
        SCOPED_TRACE(c.kind);
        find.m_find_cur1_option = 0;
        find.m_find_cur1_offset = 0;
        find.m_find_cur2_option = c.kind;
        find.m_find_cur2_offset = 0.125f;
        find.m_find_cur2_mark = wxT("stim");
        Levels(c.kind, find.m_find_cur2_high, find.m_find_cur2_low);
        P::m_last_find_cursor1(*module) = -1;
        ASSERT_EQ(Step(150, 450), 0);
        EXPECT_NEAR(t1, 1.51, 1e-9);
        EXPECT_NEAR(t2, c.at + 0.125, 1e-6);
    }
    // Kinds 0 and 1 keep the new cursor 1.
    for (int kind : {0, 1}) {
        find.m_find_cur2_option = kind;
        P::m_last_find_cursor1(*module) = -1;
        ASSERT_EQ(Step(150, 450), 0);
        EXPECT_NEAR(t2, 1.51 + 0.125, 1e-6);
    }
}

TEST_F(FindStep, AMarkSearchSkipsTheMarkFoundLast)
{
    // Select from 0.5 s before each "stim" mark to 1 s after it.
    find.m_find_cur1_option = 4;
    find.m_find_cur1_mark = wxT("stim");
    find.m_find_cur1_offset = -0.5f;
    find.m_find_cur2_option = 0;
    find.m_find_cur2_offset = 1.5f;
    ASSERT_EQ(Step(0, 10), 0);
    EXPECT_NEAR(t1, 2.5, 1e-6);
    EXPECT_NEAR(t2, 4.0, 1e-6);
    ASSERT_EQ(Next(false), 0);
    EXPECT_NEAR(t1, 5.5, 1e-6);
    EXPECT_NEAR(t2, 7.0, 1e-6);
    EXPECT_EQ(Next(false), 54);
    EXPECT_EQ(P::m_last_find_cursor1(*module), -1);
}

TEST_F(FindStep, MarksGoToTheHitsWithTheFindCount)
{
    find.m_find_cur1_option = 5;
    find.m_find_cur1_high = PULSE_HIGH;
    find.m_find_cur1_low = PULSE_LOW;
    find.m_find_cur2_option = 7;
    find.m_find_cur2_high = DIP_HIGH;
    find.m_find_cur2_low = DIP_LOW;
    find.m_mark_cur1 = true;
    find.m_mark_cur1_text = wxT("max");
    find.m_mark_cur2 = true;
    find.m_mark_cur2_text = wxT("min");
    find.m_find_repeat_count = 10;
    ASSERT_EQ(Step(150, 450, true), 0);
    EXPECT_NEAR(t1, 2.2, 1e-6);
    EXPECT_NEAR(t2, 2.6, 1e-6);
    std::vector<std::pair<wxString, int64_t>> marks;
    for (const CMark& mark : Block(0).m_marks)
        marks.emplace_back(mark.m_text, mark.m_sample_index);
    ASSERT_EQ(marks.size(), 5u);
    EXPECT_EQ(marks[3], std::make_pair(wxString("max1"), int64_t(220)));
    EXPECT_EQ(marks[4], std::make_pair(wxString("min1"), int64_t(260)));
    EXPECT_EQ(Block(0).m_marks[3].m_channel, -1);
    // Without a text no mark is added.
    find.m_mark_cur1_text.clear();
    find.m_mark_cur2 = false;
    ASSERT_EQ(Next(true), 0);
    EXPECT_EQ(Block(0).m_marks.size(), 5u);
}

TEST_F(FindStep, RepeatModeNumberEndsAfterTheNumber)
{
    find.m_find_cur1_option = 5;
    find.m_find_cur1_high = PULSE_HIGH;
    find.m_find_cur1_low = PULSE_LOW;
    find.m_find_cur2_option = 0;
    find.m_find_cur2_offset = 0.05f;
    find.m_find_repeat_mode = 0;
    find.m_find_repeat_count = 3;
    ASSERT_EQ(Step(0, 10, true), 0);
    EXPECT_NEAR(t1, 0.2, 1e-6);
    ASSERT_EQ(Next(true), 0);
    EXPECT_NEAR(t1, 1.2, 1e-6);
    ASSERT_EQ(Next(true), 0);
    EXPECT_NEAR(t1, 2.2, 1e-6);
    EXPECT_EQ(Next(true), 54);
    EXPECT_EQ(count, 4);
}

TEST_F(FindStep, HandingInSettingsRestartsTheCycleCount)
{
    find.m_find_cur1_option = 5;
    find.m_find_cur1_high = PULSE_HIGH;
    find.m_find_cur1_low = PULSE_LOW;
    find.m_find_cur2_offset = 0.05f;
    find.m_find_repeat_count = 1;
    module->SetFindCalcData(find);
    Cursors(0, 10);
    ASSERT_EQ(module->FindAndPlaceCursors(true, t1, t2), 0);
    module->SetCursorPosition(t1, t2);
    EXPECT_EQ(module->FindAndPlaceCursors(true, t1, t2), 54);
    EXPECT_EQ(P::m_find_calculation(*module).m_find_count, 2);
    // Settings handed in, as the Find dialog does, count from 0 again, whatever count the
    // record handed in holds.
    CFindCalculation again = find;
    again.m_find_count = 5;
    module->SetFindCalcData(again);
    EXPECT_EQ(P::m_find_calculation(*module).m_find_count, 0);
    Cursors(150, 300);
    EXPECT_EQ(module->FindAndPlaceCursors(true, t1, t2), 0);
    EXPECT_NEAR(t1, 2.2, 1e-6);
}

TEST_F(FindStep, TheFirstTimeModeFindLeavesOutCursorOnesOffset)
{
    find.m_find_dialog_mode = 0;
    find.m_find_cur1_option = 0;
    find.m_find_cur1_offset = 2;
    find.m_find_cur2_option = 0;
    find.m_find_cur2_offset = 1;
    find.m_find_repeat_count = 5;
    ASSERT_EQ(Step(150, 450, true), 0);
    EXPECT_NEAR(t1, 1.51, 1e-6);
    EXPECT_NEAR(t2, 2.51, 1e-6);
    ASSERT_EQ(Next(true), 0);
    EXPECT_NEAR(t1, 3.52, 1e-6);
    // A find that is no AutoFind cycle always takes the offset.
    count = 0;
    ASSERT_EQ(Step(150, 450, false), 0);
    EXPECT_NEAR(t1, 3.51, 1e-6);
}

TEST_F(FindStep, TheSameHitTwiceEndsTheFind)
{
    find.m_find_cur1_option = 2;
    find.m_find_cur2_option = 3;
    ASSERT_EQ(Step(150, 450), 0);
    EXPECT_EQ(t1, 0);
    EXPECT_EQ(t2, 10);
    EXPECT_EQ(Step(150, 450), 54);
    EXPECT_EQ(P::m_last_find_cursor1(*module), -1);
    EXPECT_EQ(P::m_last_find_cursor2(*module), -1);
    EXPECT_EQ(Step(150, 450), 0);
}

TEST_F(FindStep, BlockLimitsEndTheFindOutsideTheBlock)
{
    find.m_find_cur1_option = 0;
    find.m_find_cur1_offset = 1;
    find.m_find_cur2_option = 0;
    find.m_find_cur2_offset = 0.5f;
    find.m_find_repeat_mode = 1;
    EXPECT_EQ(Step(800, 820, true), 0);
    EXPECT_EQ(Step(900, 920, true), 54);
    EXPECT_NEAR(t1, 10.01, 1e-6);
    // Without the repeat the step goes on into the next block.
    P::m_last_find_cursor1(*module) = -1;
    EXPECT_EQ(Step(900, 920, false), 0);
}

TEST_F(FindStep, DocumentLimitsContinueInTheNextBlock)
{
    find.m_find_cur1_option = 5;
    find.m_find_cur1_high = PULSE_HIGH;
    find.m_find_cur1_low = PULSE_LOW;
    find.m_find_cur2_option = 0;
    find.m_find_cur2_offset = 0.05f;
    find.m_find_repeat_mode = 2;
    // No pulse after 9.5 s in the first block: the cursors go 2 and 6 samples past its end.
    ASSERT_EQ(Step(950, 980, true), 55);
    EXPECT_NEAR(t1, 10.02, 1e-9);
    EXPECT_NEAR(t2, 10.06, 1e-9);
    EXPECT_EQ(P::m_last_find_cursor1(*module), t1);
    // The caller shows the next block and finds again there.
    ShowWindow(10, 10);
    ASSERT_EQ(Step(1, 5, true), 0);
    EXPECT_NEAR(t1, 10.2, 1e-6);
    // At the end of the last block the find is over.
    EXPECT_EQ(Step(950, 980, true), 54);
    EXPECT_EQ(P::m_last_find_cursor1(*module), -1);
}

TEST_F(FindStep, ResultsOutsideTheFileAndMissingData)
{
    find.m_find_cur1_option = 2;
    find.m_find_cur1_offset = -1;
    find.m_find_cur2_option = 0;
    find.m_find_cur2_offset = 0.5f;
    EXPECT_EQ(Step(150, 450), 57);
    EXPECT_NEAR(t1, -1, 1e-9);
    EXPECT_EQ(P::m_last_find_cursor1(*module), -1);
    // A cursor beyond the last block finds nothing.
    find.m_find_cur1_offset = 0;
    ShowWindow(15, 5);
    EXPECT_EQ(Step(100, 600), 54);
    // An empty file.
    P::m_block_list(*module).clear();
    module->UpdateBlockList();
    EXPECT_EQ(Step(150, 450), 21);
}

TEST_F(FindStep, NothingFoundResetsTheLastResult)
{
    find.m_find_cur1_option = 5;
    find.m_find_cur1_high = 20;
    find.m_find_cur1_low = PULSE_LOW;
    P::m_last_find_cursor1(*module) = 3;
    EXPECT_EQ(Step(150, 450), 54);
    EXPECT_EQ(P::m_last_find_cursor1(*module), -1);
    EXPECT_EQ(P::m_last_find_cursor2(*module), -1);
}

// Two blocks of 1 s at 100/s: cursor 1 kept at 1.125 s, cursor 2 an offset after it.
class FindAtTheFileEnd : public FindStep
{
public:
    void SetUp() override
    {
        TimelineTest::SetUp();
        Build({{100, 100, 0}, {100, 100, 1}}, 1, Pulses);
        ShowWindow(0, 2);
        find.m_find_dialog_mode = 2;
        find.m_find_cur1_option = 0;
        find.m_find_cur1_offset = 0.125f;
        find.m_find_cur2_option = 0;
        find.m_find_repeat_count = 10;
    }
};

TEST_F(FindAtTheFileEnd, CursorTwoBeyondTheEndReachesTheEndOfTheDocument)
{
    find.m_find_cur2_offset = 1.0f;
    find.m_mark_cur2 = true;
    find.m_mark_cur2_text = wxT("end");
    for (int mode : {0, 1, 2}) {
        for (bool repeat : {false, true}) {
            SCOPED_TRACE(mode);
            SCOPED_TRACE(repeat);
            find.m_find_repeat_mode = mode;
            count = 0;
            P::m_last_find_cursor1(*module) = 0.5;
            P::m_last_find_cursor2(*module) = 0.75;
            EXPECT_EQ(Step(99, 150, repeat), 57);
            EXPECT_NEAR(t1, 1.125, 1e-9);
            EXPECT_NEAR(t2, 2.125, 1e-9);
            EXPECT_EQ(P::m_last_find_cursor1(*module), -1);
            EXPECT_EQ(P::m_last_find_cursor2(*module), -1);
        }
    }
    // No mark went beyond the last sample.
    EXPECT_TRUE(Block(1).m_marks.empty());
}

TEST_F(FindAtTheFileEnd, CursorTwoAtTheEndIsFound)
{
    find.m_find_cur2_offset = 0.875f;
    find.m_mark_cur2 = true;
    find.m_mark_cur2_text = wxT("end");
    EXPECT_EQ(Step(99, 150), 0);
    EXPECT_EQ(t2, 2.0);
    EXPECT_EQ(P::m_last_find_cursor2(*module), 2.0);
    ASSERT_EQ(Block(1).m_marks.size(), 1u);
    EXPECT_EQ(Block(1).m_marks[0].m_sample_index, 100);
}

TEST_F(FindAtTheFileEnd, CursorOneBeyondTheEndIsNotFound)
{
    find.m_find_cur1_offset = 1.5f;
    find.m_find_cur2_offset = 0.25f;
    P::m_last_find_cursor1(*module) = 0.5;
    EXPECT_EQ(Step(99, 150), 54);
    EXPECT_EQ(P::m_last_find_cursor1(*module), -1);
    EXPECT_EQ(P::m_last_find_cursor2(*module), -1);
}

} // namespace
