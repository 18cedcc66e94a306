// Scrolling through the file with a real scroll bar, and the window and cursors placed by
// find and go-to.
#include "MemoryBlocksDocument.h"

#include <wx/frame.h>
#include <wx/scrolbar.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using P = CDataModuleTestPeer;

using ScrollBlock = zvotest::MemoryBlock;
using ScrollDocument = zvotest::MemoryBlocksDocument;

// One block of `seconds` at 200 samples per second.
std::vector<ScrollBlock> SecondsAt200(double seconds)
{
    return {{200, static_cast<int64_t>(seconds * 200 + 0.5), 0, {}}};
}

class DocumentScrolling : public ::testing::Test
{
protected:
    DocumentScrolling() : frame(nullptr, wxID_ANY, "scroll"), bar(&frame, wxID_ANY) {}
    ~DocumentScrolling() override { frame.Destroy(); }

    wxScrollEvent Event(wxEventType type, int position) { return wxScrollEvent(type, bar.GetId(), position); }

    wxFrame frame;
    wxScrollBar bar;
};

TEST_F(DocumentScrolling, TheScrollBarCountsDisplayPointsOrTenThousandUnits)
{
    struct Case
    {
        const char* what;
        double seconds;
        double start, time;
        double max_scroll;
        int position, thumb, range;
        int released_at;
        double released_start;
    };
    const Case cases[] = {
        // N = 8000: one unit per display point.
        {"40 s", 40, 12.5, 10, 8000, 2500, 2000, 8000, 3000, 15},
        {"49.995 s: N = 9999", 49.995, 10, 10, 9999, 2000, 2000, 9999, 3000, 15},
        // N = 10000: the file is 10000 units, 200 to the second.
        {"50 s: N = 10000", 50, 10, 10, 10000, 2000, 2000, 10000, 3000, 15},
        // N = 20000: 100 units to the second.
        {"100 s", 100, 25, 10, 10000, 2500, 1000, 10000, 3000, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollDocument world(SecondsAt200(c.seconds));
        CPlxDocument& doc = world.doc;
        doc.SetDisplaySpeed(200);
        doc.SetDisplayStart(c.start);
        doc.SetDisplayTimeValue(c.time);
        EXPECT_EQ(doc.GetMaxScrollPos(), c.max_scroll);
        doc.SetScrollbarPosition(&bar);
        EXPECT_EQ(bar.GetRange(), c.range);
        EXPECT_EQ(bar.GetThumbSize(), c.thumb);
        EXPECT_EQ(bar.GetPageSize(), c.thumb);
        EXPECT_EQ(bar.GetThumbPosition(), c.position);
        wxScrollEvent release = Event(wxEVT_SCROLL_THUMBRELEASE, c.released_at);
        doc.SetScrollPosition(release);
        EXPECT_DOUBLE_EQ(doc.DisplayStart(), c.released_start);
        EXPECT_EQ(doc.ScrollPosition(), c.released_at);
    }
}

TEST_F(DocumentScrolling, EveryKindOfScrollEventMovesTheStart)
{
    struct Case
    {
        wxEventType type;
        double start;
        int position;
        double new_start;
    };
    // 40 s at 200 points per second: a unit is a display point; the window is 10 s wide.
    const Case cases[] = {
        {wxEVT_SCROLL_LINEUP, 5, 77, 3},
        {wxEVT_SCROLL_LINEUP, 1, 0, 0},
        {wxEVT_SCROLL_LINEDOWN, 5, 77, 7},
        {wxEVT_SCROLL_THUMBTRACK, 5, 1000, 5},
        {wxEVT_SCROLL_THUMBRELEASE, 5, 1500, 7.5},
        {wxEVT_SCROLL_PAGEUP, 5, 400, 2},
        {wxEVT_SCROLL_PAGEDOWN, 5, 6000, 30},
        {wxEVT_SCROLL_TOP, 5, 0, 0},
        {wxEVT_SCROLL_BOTTOM, 5, 8000, 40},
        {wxEVT_SCROLL_CHANGED, 5, 200, 1},
        // A position before the start of the file gives the start.
        {wxEVT_SCROLL_THUMBTRACK, 5, -300, 0},
    };
    ScrollDocument world(SecondsAt200(40));
    CPlxDocument& doc = world.doc;
    doc.SetDisplaySpeed(200);
    doc.SetDisplayTimeValue(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        doc.SetDisplayStart(c.start);
        wxScrollEvent event = Event(c.type, c.position);
        doc.SetScrollPosition(event);
        EXPECT_DOUBLE_EQ(doc.DisplayStart(), c.new_start);
        EXPECT_EQ(doc.ScrollPosition(), c.position);
    }
    // The start is applied when the window is drawn; past the file's end it moves back.
    doc.SetDisplayStart(38);
    EXPECT_EQ(doc.SetDisplayTime(-1), 0);
    EXPECT_EQ(doc.DisplayStart(), 30);
}

// Without a display speed or recorded time there are no units: the start stays.
TEST_F(DocumentScrolling, WithoutUnitsThePositionLeavesTheStart)
{
    ScrollDocument empty({});
    empty.doc.SetDisplayStart(4);
    wxScrollEvent track = Event(wxEVT_SCROLL_THUMBTRACK, 100);
    empty.doc.SetScrollPosition(track);
    EXPECT_EQ(empty.doc.DisplayStart(), 4);
    EXPECT_EQ(empty.doc.GetMaxScrollPos(), 0);

    ScrollDocument still(SecondsAt200(40));
    still.doc.SetDisplaySpeed(0);
    still.doc.SetDisplayStart(4);
    still.doc.SetScrollPosition(track);
    EXPECT_EQ(still.doc.DisplayStart(), 4);
    EXPECT_EQ(still.doc.ScrollPosition(), 100);
}

TEST_F(DocumentScrolling, OnlyAValidUserViewIsNotTheDefaultView)
{
    ScrollDocument world(SecondsAt200(10));
    CPlxDocument& doc = world.doc;
    doc.CreateNewView();
    for (const auto& [view, is_default] :
         std::vector<std::pair<int, bool>>{{-1, true}, {0, true}, {1, false}, {2, true}}) {
        doc.SetCurrentViewIndex(view);
        EXPECT_EQ(doc.IsDefaultView(), is_default) << view;
    }
}

// Two blocks of 50 s at 10/s: marks "hit" at 10 s and 70 s, "end" at 55 s.
std::vector<ScrollBlock> FindBlocks()
{
    return {{10, 500, 0, {{100, "hit"}}}, {10, 500, 60, {{50, "end"}, {200, "hit"}}}};
}

// Cursor 1 on the next mark with `text`, cursor 2 `width` seconds after it.
void FindMarks(CDataModule& module, const char* text, float width, int repeat_mode)
{
    CFindCalculation find;
    find.m_find_cur1_option = 4;
    find.m_find_cur1_mark = text;
    find.m_find_cur2_option = 0;
    find.m_find_cur2_offset = width;
    find.m_find_repeat_mode = repeat_mode;
    find.m_find_repeat_count = 10;
    find.m_find_dialog_mode = 1;
    module.SetFindCalcData(find);
}

TEST_F(DocumentScrolling, AFindHitIsCentredInAWindowWideEnoughForIt)
{
    struct Case
    {
        const char* what;
        float width;
        double time;
        double want_start, want_time;
    };
    const Case cases[] = {
        {"a hit wider than the window", 30, 20, 2.5, 45},
        {"a hit inside the window", 2, 20, 1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollDocument world(FindBlocks());
        CPlxDocument& doc = world.doc;
        world.Show(0, c.time);
        doc.GetDisplayWindow().m_num_cursors = 2;
        doc.GetDisplayWindow().m_cursor1_point_index = 0;
        doc.GetDisplayWindow().m_cursor2_point_index = 0;
        FindMarks(doc.DataModule(), "hit", c.width, 0);
        EXPECT_EQ(doc.FindAndPlaceCursors(false), 0);
        EXPECT_NEAR(doc.DisplayStart(), c.want_start, 1e-9);
        EXPECT_NEAR(doc.DisplayTime(), c.want_time, 1e-9);
        // The cursors on the hit, in display points at 10 per second.
        EXPECT_EQ(doc.GetDisplayWindow().m_cursor1_point_index, std::lround((10 - c.want_start) * 10));
        EXPECT_EQ(doc.GetDisplayWindow().m_cursor2_point_index, std::lround((10 + c.width - c.want_start) * 10));
        EXPECT_EQ(doc.UndoDisplayTime(), 10) << "find saves no undo window";
    }
}

// With document limits a search that reaches the end of a block without a result shows the
// next block and searches on there; a code after that comes back with that window kept.
TEST_F(DocumentScrolling, AtTheEndOfABlockTheSearchGoesOnInTheNext)
{
    // 50 s of zeros, then 50 s of a sawtooth at 10/s: the first rising crossing of 50 lies
    // in the second block.
    const std::vector<ScrollBlock> blocks = {{10, 500, 0, {}, ScrollBlock::FLAT}, {10, 500, 60, {}}};
    struct Case
    {
        const char* what;
        int option;
        int code;
    };
    const Case cases[] = {{"a hit in the next block", 9, 0}, {"nothing in the next block either", 4, 54}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollDocument world(blocks);
        CPlxDocument& doc = world.doc;
        world.Show(0, 20);
        doc.GetDisplayWindow().m_num_cursors = 2;
        doc.GetDisplayWindow().m_cursor1_point_index = 150;
        doc.GetDisplayWindow().m_cursor2_point_index = 150;
        CFindCalculation find;
        find.m_find_cur1_option = c.option;
        find.m_find_cur1_mark = wxT("nowhere");
        find.m_find_cur1_high = 50;
        find.m_find_cur1_low = 40;
        find.m_find_cur2_offset = 1;
        find.m_find_repeat_mode = 2;
        find.m_find_dialog_mode = 1;
        doc.DataModule().SetFindCalcData(find);
        EXPECT_EQ(doc.FindAndPlaceCursors(false), c.code);
        EXPECT_NEAR(doc.DisplayTime(), 20, 1e-9);
        if (c.code == 0) {
            // The window is centred on the hit in the second block, where the cursors are.
            const double t1 = doc.DisplayStart() + doc.GetDisplayWindow().m_cursor1_point_index / 10.0;
            const double t2 = doc.DisplayStart() + doc.GetDisplayWindow().m_cursor2_point_index / 10.0;
            EXPECT_GT(t1, 50);
            EXPECT_NEAR(t2 - t1, 1, 0.11);
            EXPECT_NEAR(doc.DisplayStart(), (t1 + t2 - 20) / 2, 0.11);
        } else {
            // The first search ended just after the first block: 50.2 s to 50.6 s.
            EXPECT_NEAR(doc.DisplayStart(), (50.2 + 50.6 - 20) / 2, 1e-9);
        }
    }
}

TEST_F(DocumentScrolling, GoToCentresTheTimeWithTheCursorsAtTheThirds)
{
    struct Case
    {
        long seconds;
        double want_start;
        long cursor1, cursor2;
    };
    // One block of 200 s at 10/s from the file's start: the time of day is the file time.
    const Case cases[] = {
        {100, 95, 33, 66},
        // Near the start the window starts at 0 and the cursors follow it.
        {3, 0, 33, 66},
        // Near the end the window ends with the file.
        {199, 190, 33, 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        ScrollDocument world({{10, 2000, 0, {}}});
        CPlxDocument& doc = world.doc;
        world.Show(0, 10);
        EXPECT_EQ(doc.GoToTime(c.seconds), 0);
        EXPECT_NEAR(doc.DisplayStart(), c.want_start, 1e-9);
        EXPECT_EQ(doc.DisplayTime(), 10);
        // 0.33 and 0.66 of the window, in display points at 10 per second (the data module
        // truncates the times' products).
        EXPECT_NEAR(doc.GetDisplayWindow().m_cursor1_point_index, c.cursor1, 1);
        EXPECT_NEAR(doc.GetDisplayWindow().m_cursor2_point_index, c.cursor2, 1);
    }
    // A time not after the file's start changes nothing.
    ScrollDocument world({{10, 2000, 0, {}}});
    world.Show(20, 10);
    world.doc.GetDisplayWindow().m_cursor1_point_index = 5;
    EXPECT_EQ(world.doc.GoToTime(0), 0);
    EXPECT_EQ(world.doc.DisplayStart(), 20);
    EXPECT_EQ(world.doc.GetDisplayWindow().m_cursor1_point_index, 5);

    EXPECT_EQ(world.doc.SetCursorPosition(21, 23), 0);
    EXPECT_EQ(world.doc.GetDisplayWindow().m_cursor1_point_index, 10);
    EXPECT_EQ(world.doc.GetDisplayWindow().m_cursor2_point_index, 30);
}

} // namespace
