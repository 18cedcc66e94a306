// The find step: both cursors to the next place that meets the find settings, with marks
// there when asked.
#include "CTimelineFind.h"

#include "CBlock.h"
#include "CDocumentPasses.h"
#include "CFindCalculation.h"
#include "IFindTimeline.h"
#include "MarkValueTime.h"
#include "ZvoErrorCodes.h"

#include <algorithm>
#include <utility>

namespace {

// Values of the two cursor options. Those from 5 to 12 are passed unchanged to the block's own
// search. For cursor 2 both 0 and 1 mean cursor 1's new place plus the offset.
enum Criterion
{
    OLD_CURSOR1 = 0,
    OLD_CURSOR2 = 1,
    BLOCK_START = 2,
    BLOCK_END = 3,
    MARK = 4,
    FIRST_SAMPLE_SEARCH = 5,
    LAST_SAMPLE_SEARCH = 12,
};

// The number and block limits apply only to repeated steps; the document limit is also checked
// when a single step finds nothing.
enum RepeatMode
{
    REPEAT_NUMBER = 0,
    REPEAT_BLOCK_LIMITS = 1,
    REPEAT_DOCUMENT_LIMITS = 2,
};

bool IsSampleSearch(int criterion)
{
    return criterion >= FIRST_SAMPLE_SEARCH && criterion <= LAST_SAMPLE_SEARCH;
}

double Duration(const CBlock& block)
{
    return CDocumentPasses::BlockDuration(block);
}

} // namespace

// The blocks must be in timeline order, since positions are worked out by adding up their
// durations. The timeline, find settings and acquisition settings are held by reference and must
// outlive this object.
CTimelineFind::CTimelineFind(std::vector<CBlock*> blocks, IFindTimeline& timeline, CFindCalculation& find,
                             CAcquisitionSettings& settings, CProgressSink* progress)
    : m_blocks(std::move(blocks)), m_timeline(timeline), m_find(find), m_settings(settings), m_progress(progress)
{
}

// Blocks own their start but not their end, except the last, which owns both. With blocks of 10 s
// and 5 s, time 10 is the start of the second, 15 is its end, and 15.1 gives a point with a null
// block.
CTimelineFind::Point CTimelineFind::PointAt(double time) const
{
    double a = 0.0;
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        const double d = Duration(*m_blocks[i]);
        const bool last = i + 1 == m_blocks.size();
        if (a <= time && (time < a + d || (last && time <= a + d)))
            return Point{m_blocks[i], a, time - a};
        a += d;
    }
    return Point{};
}

CTimelineFind::Point CTimelineFind::FindPoint(double time) const
{
    // A time before the file lies in its first block; one beyond it in none.
    if (time < 0 && !m_blocks.empty())
        return Point{m_blocks.front(), 0.0, time};
    return PointAt(time);
}

CTimelineFind::Point CTimelineFind::EndOfFile() const
{
    Point point;
    for (CBlock* block : m_blocks) {
        point.block = block;
        // At this moment in_block still holds the previous block's duration, so it must be added
        // before the next line replaces it. Blocks of 10 s and 5 s end with a start of 10 and a
        // place of 5.
        point.block_start += point.in_block;
        point.in_block = Duration(*block);
    }
    return point;
}

// in_block is both the place the search starts from and the place it reports, in seconds from the
// block's start.
bool CTimelineFind::SearchBlock(CBlock& block, double& in_block, int kind, int channel, float high, float low)
{
    // The search reads the channel's store from the block's table, brought up to date first.
    block.UpdateChannelData(m_settings, m_progress);
    return block.FindAndPlaceCursors(in_block, channel, kind, high, low);
}

// Returns the first match in the timeline's own list order. Both limits are strict, so a mark
// exactly at either one is passed over; time is left alone when nothing matches.
bool CTimelineFind::NextMarkTime(double after, double also_after, const wxString& text, double& time) const
{
    for (const MarkValueTime& entry : m_timeline.Marks()) {
        if (entry.m_time > after && entry.m_time > also_after && entry.m_text.Contains(text)) {
            time = entry.m_time;
            return true;
        }
    }
    return false;
}

bool CTimelineFind::PlaceFound(double time, bool mark, const wxString& text, Point& point)
{
    point = FindPoint(time);
    if (point.block == nullptr)
        return false;
    // The running count numbers the marks: text "R" on the third step gives "R3". A time before
    // the file is located in the first block with a negative place and gets no mark.
    if (mark && !text.empty() && point.in_block >= 0)
        point.block->AddMark(text + wxString::Format("%d", m_find.m_find_count), point.in_block, -1);
    return true;
}

bool CTimelineFind::FindCursorOne(Point& p1, double& t1, double old_t2)
{
    const CFindCalculation& f = m_find;
    const int kind = f.m_find_cur1_option;
    bool found = true;
    if (kind == OLD_CURSOR2) {
        t1 = old_t2;
    } else if (kind == BLOCK_START) {
        t1 = p1.block_start;
    } else if (kind == BLOCK_END) {
        t1 = p1.block_start + Duration(*p1.block);
    } else if (kind == MARK) {
        // t1 may already include the offset of the step before, so the second limit takes it off
        // again. With a mark at 10 and an offset of -2 the cursor stands at 8; without the limit
        // of 10 the same mark would be found forever.
        found = NextMarkTime(std::max(t1, m_timeline.LastFound(1)), t1 - f.m_find_cur1_offset, f.m_find_cur1_mark, t1);
    } else if (IsSampleSearch(kind)) {
        double in_block = p1.in_block;
        found = SearchBlock(*p1.block, in_block, kind, f.m_find_cur1_ch, f.m_find_cur1_high, f.m_find_cur1_low);
        t1 = p1.block_start + in_block;
    } else if (kind != OLD_CURSOR1) {
        found = false;
    }
    if (!found)
        return false;
    // The first AutoFind cycle of the Time page starts where cursor 1 stands.
    if (!(f.m_find_dialog_mode == 0 && f.m_find_count == 1))
        t1 += f.m_find_cur1_offset;
    // Replaces p1 with the block at the new time, offset included; cursor 2 starts from that.
    return PlaceFound(t1, f.m_mark_cur1, f.m_mark_cur1_text, p1);
}

bool CTimelineFind::FindCursorTwo(const Point& p1, double t1, double& t2, Point& p2)
{
    const CFindCalculation& f = m_find;
    const int kind = f.m_find_cur2_option;
    bool found = true;
    // Cursor 2 starts from cursor 1's new time, not from its own old one, which is why cursor 1
    // must be placed first.
    t2 = t1;
    if (kind == BLOCK_START) {
        t2 = p1.block_start;
    } else if (kind == BLOCK_END) {
        t2 = p1.block_start + Duration(*p1.block);
    } else if (kind == MARK) {
        found = NextMarkTime(t2, t2, f.m_find_cur2_mark, t2);
    } else if (IsSampleSearch(kind)) {
        double in_block = p1.in_block;
        found = SearchBlock(*p1.block, in_block, kind, f.m_find_cur2_ch, f.m_find_cur2_high, f.m_find_cur2_low);
        t2 = p1.block_start + in_block;
    } else if (kind != 0 && kind != OLD_CURSOR2) {
        found = false;
    }
    if (!found)
        return false;
    // For cursor 2 the offset applies in every step, the first AutoFind one included.
    t2 += f.m_find_cur2_offset;
    if (t2 > 0 && PointAt(t2).block == nullptr && !m_blocks.empty()) {
        // Cursor 2 past the file's end is located at the end (the last block, held at its
        // end): it counts as found, the step then ends with "End of Document Reached", and
        // no mark is placed beyond the last sample.
        p2 = EndOfFile();
        return true;
    }
    return PlaceFound(t2, f.m_mark_cur2, f.m_mark_cur2_text, p2);
}

int CTimelineFind::FindAndPlaceCursors(bool repeat, double& time1, double& time2)
{
    CFindCalculation& f = m_find;
    const double total = m_timeline.RecordedTime();
    if (!(total > 0))
        return CODE_NO_DATA;
    if (repeat) {
        // The count is raised before the search because it also numbers the marks and identifies
        // the first step. With a repeat count of 3, steps that begin at 0, 1 and 2 run and the one
        // that begins at 3 ends the search.
        const int before = f.m_find_count;
        ++f.m_find_count;
        if (f.m_find_repeat_mode == REPEAT_NUMBER && before >= f.m_find_repeat_count)
            return CODE_FIND_COMPLETED;
    }
    const double speed = m_timeline.DisplaySpeed();
    const double start = m_timeline.DisplayStart();
    // Cursor points count from the display start: point 499 at 1000 points per second with the
    // display at 20 s gives 20.5 s.
    double t1 = static_cast<double>(m_timeline.CursorPoint(1) + 1) / speed + start;
    double t2 = static_cast<double>(m_timeline.CursorPoint(2) + 1) / speed + start;
    Point p1 = FindPoint(t1);
    Point p2 = FindPoint(t2);
    if (p1.block == nullptr || p2.block == nullptr)
        return CODE_FIND_COMPLETED;
    // The blocks the step began in: block limits end the search outside them.
    const Point began1 = p1;
    const Point began2 = p2;

    const bool found1 = FindCursorOne(p1, t1, t2);
    // When cursor 1 fails, cursor 2 is not searched, so t2 and p2 still describe where it stood.
    const bool found2 = found1 && FindCursorTwo(p1, t1, t2, p2);
    time1 = t1;
    time2 = t2;
    // Must be worked out before SetLastFound replaces the values. Landing on the same pair again
    // would otherwise count as a new find and keep a repeated search going without end.
    const bool repeated = t1 == m_timeline.LastFound(1) && t2 == m_timeline.LastFound(2);
    m_timeline.SetLastFound(t1, t2);
    if (found1 && found2 && t1 != t2 && !repeated) {
        if (t1 < 0 || t1 > total || t2 < 0 || t2 > total) {
            // Resetting to -1 stops the old position from holding back the next mark search, which
            // starts after the last found time.
            m_timeline.SetLastFound(-1.0, -1.0);
            return CODE_END_OF_DOCUMENT;
        }
        const auto outside = [](double t, const Point& p) {
            return t < p.block_start || t > p.block_start + Duration(*p.block);
        };
        if (repeat && f.m_find_repeat_mode == REPEAT_BLOCK_LIMITS && (outside(t1, began1) || outside(t2, began2)))
            return CODE_FIND_COMPLETED;
        return 0;
    }
    if (f.m_find_repeat_mode == REPEAT_DOCUMENT_LIMITS && p2.block != nullptr) {
        // Past the end of cursor 2's block: the caller shows the next block and goes on.
        const CBlock& block = *p2.block;
        // A block without a positive speed borrows the display speed, so the divisions below stay
        // valid.
        const double block_speed = block.m_acq_settings.m_speed > 0 ? block.m_acq_settings.m_speed : speed;
        // Both cursors go just past the block's end, so that a next step begins in the following
        // block. For a block ending at 10 s with 1000 samples per second they are 10.002 and
        // 10.006.
        time1 = p2.block_start + Duration(block) + 2 / block_speed;
        time2 = time1 + 4 / block_speed;
        m_timeline.SetLastFound(time1, time2);
        // In the last block there is nothing to go on to, so control falls through to the reset
        // and the search is completed.
        if (block.m_block_number < m_blocks.back()->m_block_number)
            return CODE_END_OF_BLOCK;
    }
    m_timeline.SetLastFound(-1.0, -1.0);
    return CODE_FIND_COMPLETED;
}
