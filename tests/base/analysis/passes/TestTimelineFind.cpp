// The find step over a plain list of blocks and a timeline of the test's own, with no data
// module: where each criterion lands on a block that does not start the file, the marks and
// the memory of the last result, the block-end continuation and the file's end.
#include "AnalysisPassFixtures.h"

#include "CFindCalculation.h"
#include "CTimelineFind.h"
#include "IFindTimeline.h"
#include "MarkValueTime.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr double FIND_RATE = 100;

// A timeline whose display window, cursors, marks and last result the test sets.
class TestTimeline : public IFindTimeline
{
public:
    double RecordedTime() const override { return recorded; }
    double DisplayStart() const override { return start; }
    float DisplaySpeed() const override { return speed; }
    long CursorPoint(int cursor) const override { return cursor == 1 ? cursor1 : cursor2; }
    const std::vector<MarkValueTime>& Marks() const override { return marks; }
    double LastFound(int cursor) const override { return cursor == 1 ? last1 : last2; }
    void SetLastFound(double cursor1_time, double cursor2_time) override
    {
        last1 = cursor1_time;
        last2 = cursor2_time;
    }
    void Mark(double time, const wxString& text)
    {
        MarkValueTime mark;
        mark.m_time = time;
        mark.m_text = text;
        marks.push_back(mark);
    }

    double recorded = 0;
    double start = 0;
    float speed = static_cast<float>(FIND_RATE);
    long cursor1 = 0;
    long cursor2 = 0;
    std::vector<MarkValueTime> marks;
    double last1 = -1;
    double last2 = -1;
};

// Blocks of 4, 6 and 5 seconds at 100/s, numbered 0 to 2, end to end at 0, 4 and 10 s. Every
// second of a block: 5, and a pulse to 10 from 0.2 s to 0.3 s.
class TimelineFind : public ::testing::Test
{
protected:
    TimelineFind()
    {
        const int64_t points[] = {400, 600, 500};
        for (int b = 0; b < 3; ++b) {
            owned.push_back(passtest::AnalysisBlock(
                points[b], 1,
                [](size_t, int64_t i) {
                    const int64_t k = i % 100;
                    return k >= 20 && k < 30 ? 10.0 : 5.0;
                },
                FIND_RATE));
            owned.back()->m_block_number = b;
            blocks.push_back(owned.back().get());
        }
        settings = owned.front()->m_acq_settings;
        timeline.recorded = 15;
        timeline.Mark(1.0, wxT("stim"));
        timeline.Mark(7.5, wxT("stim A"));
        timeline.Mark(12.0, wxT("other"));
        find.m_find_dialog_mode = 2;
        find.m_find_cur1_high = 8;
        find.m_find_cur1_low = 6;
        find.m_find_cur1_mark = wxT("stim");
        find.m_find_cur2_option = 0;
        find.m_find_repeat_count = 10;
    }
    // One step with the display window at start and the cursors at display points c1, c2.
    int Step(double start, long c1, long c2, bool repeat = false)
    {
        timeline.start = start;
        timeline.cursor1 = c1;
        timeline.cursor2 = c2;
        CTimelineFind step(blocks, timeline, find, settings, nullptr);
        return step.FindAndPlaceCursors(repeat, t1, t2);
    }

    std::vector<std::unique_ptr<CBlock>> owned;
    std::vector<CBlock*> blocks;
    CAcquisitionSettings settings;
    TestTimeline timeline;
    CFindCalculation find;
    double t1 = 0;
    double t2 = 0;
};

// From cursor 1 at 5.51 s (1.51 s into the second block), with cursor 2 half a second after
// the new cursor 1.
TEST_F(TimelineFind, CriteriaLandOnTheTimelineFromTheBlockTheCursorIsIn)
{
    struct Case
    {
        int kind;
        double at;
    };
    const Case cases[] = {
        {0, 5.51}, // cursor 1 stays
        {1, 5.81}, // where cursor 2 stood
        {2, 4.0},  // the block's start
        {3, 10.0}, // the block's end
        {4, 7.5},  // the next "stim" mark
        {5, 6.2},  // the next pulse's top, 2.2 s into the block
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        find.m_find_cur1_option = c.kind;
        find.m_find_cur2_offset = 0.5f;
        timeline.SetLastFound(-1, -1);
        ASSERT_EQ(Step(4.0, 150, 180), 0);
        EXPECT_NEAR(t1, c.at, 1e-6);
        EXPECT_NEAR(t2, c.at + 0.5, 1e-6);
        EXPECT_EQ(timeline.last1, t1);
        EXPECT_EQ(timeline.last2, t2);
    }
}

TEST_F(TimelineFind, AMarkGoesToTheBlockOfTheHitWithTheFindCount)
{
    find.m_find_cur1_option = 5;
    find.m_mark_cur1 = true;
    find.m_mark_cur1_text = wxT("hit");
    find.m_find_cur2_offset = 0.5f;
    find.m_find_count = 2;
    ASSERT_EQ(Step(4.0, 150, 180, true), 0);
    EXPECT_EQ(find.m_find_count, 3);
    EXPECT_NEAR(t1, 6.2, 1e-6);
    EXPECT_TRUE(blocks[0]->m_marks.empty());
    EXPECT_TRUE(blocks[2]->m_marks.empty());
    ASSERT_EQ(blocks[1]->m_marks.size(), 1u);
    EXPECT_EQ(blocks[1]->m_marks[0].m_text, wxString("hit3"));
    EXPECT_EQ(blocks[1]->m_marks[0].m_sample_index, 220);
}

TEST_F(TimelineFind, TheSameResultAgainEndsTheSearch)
{
    find.m_find_cur1_option = 4;
    find.m_find_cur2_offset = 1.0f;
    ASSERT_EQ(Step(0.0, 0, 10), 0);
    EXPECT_NEAR(t1, 1.0, 1e-6);
    // From the mark found last the next one is taken, then none is left.
    ASSERT_EQ(Step(0.0, 0, 10), 0);
    EXPECT_NEAR(t1, 7.5, 1e-6);
    EXPECT_NEAR(timeline.last2, 8.5, 1e-6);
    EXPECT_EQ(Step(0.0, 0, 10), 54);
    EXPECT_EQ(timeline.last1, -1);
    EXPECT_EQ(timeline.last2, -1);
}

// Under document limits a search that finds nothing more in its block puts both cursors
// just past that block's end for the caller to go on, except in the last block.
TEST_F(TimelineFind, DocumentLimitsGoOnPastTheEndOfABlockButTheLast)
{
    find.m_find_cur1_option = 5;
    find.m_find_repeat_mode = 2;
    ASSERT_EQ(Step(0.0, 350, 380, true), 55);
    EXPECT_NEAR(t1, 4.02, 1e-9);
    EXPECT_NEAR(t2, 4.06, 1e-9);
    EXPECT_EQ(timeline.last1, t1);
    EXPECT_EQ(timeline.last2, t2);
    EXPECT_EQ(Step(10.0, 450, 480, true), 54);
    EXPECT_EQ(timeline.last1, -1);
}

TEST_F(TimelineFind, TheFileEndAndAnEmptyFile)
{
    // Cursor 2 beyond the file's end: end of document, nothing remembered, no mark.
    find.m_find_cur1_option = 0;
    find.m_find_cur2_offset = 2.0f;
    find.m_mark_cur2 = true;
    find.m_mark_cur2_text = wxT("end");
    ASSERT_EQ(Step(10.0, 350, 380), 57);
    EXPECT_NEAR(t2, 15.51, 1e-6);
    EXPECT_EQ(timeline.last1, -1);
    EXPECT_TRUE(blocks[2]->m_marks.empty());
    // Cursors past the last block find nothing.
    EXPECT_EQ(Step(20.0, 0, 10), 54);
    timeline.recorded = 0;
    EXPECT_EQ(Step(0.0, 0, 10), 21);
}

} // namespace
