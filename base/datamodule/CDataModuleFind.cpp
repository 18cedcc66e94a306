// The find step behind Find, Find Next and AutoFind: both cursors to the next place that
// meets the find settings, with marks there when asked.
#include "CDataModule.h"
#include "ZvoErrorCodes.h"

#include "CDisplayChannel.h"

#include <cmath>

namespace {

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

} // namespace

void CDataModule::SetFindCalcData(const CFindCalculation& find)
{
    m_find_calculation = find;
}

bool CDataModule::SearchBlock(COnlineBlock& block, double& in_block, int kind, int channel, float high, float low)
{
    // The search reads the channel's store from the block's table, brought up to date first.
    block.UpdateChannelData(m_acquisition_settings, m_progress);
    return block.FindAndPlaceCursors(in_block, channel, kind, high, low);
}

bool CDataModule::NextMarkTime(double after, double also_after, const wxString& text, double& time) const
{
    for (const MarkValueTime& entry : m_mark_time_vector) {
        if (entry.m_time > after && entry.m_time > also_after && entry.m_text.Contains(text)) {
            time = entry.m_time;
            return true;
        }
    }
    return false;
}

CDataModule::TimelinePoint CDataModule::FindPoint(double file_time)
{
    // A time before the file lies in its first block; one beyond it in none.
    if (file_time < 0 && !m_block_list.empty())
        return TimelinePoint{m_block_list.begin(), 0.0, file_time};
    return PointAt(file_time);
}

bool CDataModule::PlaceFound(double file_time, bool mark, const wxString& text, TimelinePoint& point)
{
    point = FindPoint(file_time);
    if (point.block == m_block_list.end())
        return false;
    if (mark && !text.empty() && point.in_block >= 0)
        (*point.block)->AddMark(text + wxString::Format("%d", m_find_calculation.m_find_count), point.in_block, -1);
    return true;
}

bool CDataModule::FindCursorOne(TimelinePoint& p1, double& t1, double old_t2)
{
    const CFindCalculation& f = m_find_calculation;
    const int kind = f.m_find_cur1_option;
    bool found = true;
    if (kind == OLD_CURSOR2) {
        t1 = old_t2;
    } else if (kind == BLOCK_START) {
        t1 = p1.block_start;
    } else if (kind == BLOCK_END) {
        t1 = p1.block_start + BlockDuration(**p1.block);
    } else if (kind == MARK) {
        found = NextMarkTime(std::max(t1, m_last_find_cursor1), t1 - f.m_find_cur1_offset, f.m_find_cur1_mark, t1);
    } else if (IsSampleSearch(kind)) {
        double in_block = p1.in_block;
        found = SearchBlock(**p1.block, in_block, kind, f.m_find_cur1_ch, f.m_find_cur1_high, f.m_find_cur1_low);
        t1 = p1.block_start + in_block;
    } else if (kind != OLD_CURSOR1) {
        found = false;
    }
    if (!found)
        return false;
    // The first AutoFind cycle of the Time page starts where cursor 1 stands.
    if (!(f.m_find_dialog_mode == 0 && f.m_find_count == 1))
        t1 += f.m_find_cur1_offset;
    return PlaceFound(t1, f.m_mark_cur1, f.m_mark_cur1_text, p1);
}

bool CDataModule::FindCursorTwo(const TimelinePoint& p1, double t1, double& t2, TimelinePoint& p2)
{
    const CFindCalculation& f = m_find_calculation;
    const int kind = f.m_find_cur2_option;
    bool found = true;
    t2 = t1;
    if (kind == BLOCK_START) {
        t2 = p1.block_start;
    } else if (kind == BLOCK_END) {
        t2 = p1.block_start + BlockDuration(**p1.block);
    } else if (kind == MARK) {
        found = NextMarkTime(t2, t2, f.m_find_cur2_mark, t2);
    } else if (IsSampleSearch(kind)) {
        double in_block = p1.in_block;
        found = SearchBlock(**p1.block, in_block, kind, f.m_find_cur2_ch, f.m_find_cur2_high, f.m_find_cur2_low);
        t2 = p1.block_start + in_block;
    } else if (kind != 0 && kind != OLD_CURSOR2) {
        found = false;
    }
    if (!found)
        return false;
    t2 += f.m_find_cur2_offset;
    if (t2 > 0 && PointAt(t2).block == m_block_list.end() && !m_block_list.empty()) {
        // Cursor 2 past the file's end is located at the end (the last block, held at its
        // end): it counts as found, the step then ends with "End of Document Reached", and
        // no mark is placed beyond the last sample.
        p2 = EndOfFile();
        return true;
    }
    return PlaceFound(t2, f.m_mark_cur2, f.m_mark_cur2_text, p2);
}

int CDataModule::FindAndPlaceCursors(bool repeat, double& time1, double& time2)
{
    CFindCalculation& f = m_find_calculation;
    const double total = m_total_recorded_time.load(std::memory_order_acquire);
    if (!(total > 0))
        return CODE_NO_DATA;
    if (repeat) {
        const int before = f.m_find_count;
        ++f.m_find_count;
        if (f.m_find_repeat_mode == REPEAT_NUMBER && before >= f.m_find_repeat_count)
            return CODE_FIND_COMPLETED;
    }
    const double speed = DisplaySpeed();
    const double start = m_display_start_time.load(std::memory_order_acquire);
    double t1 = static_cast<double>(m_display_window.m_cursor1_point_index + 1) / speed + start;
    double t2 = static_cast<double>(m_display_window.m_cursor2_point_index + 1) / speed + start;
    TimelinePoint p1 = FindPoint(t1);
    TimelinePoint p2 = FindPoint(t2);
    if (p1.block == m_block_list.end() || p2.block == m_block_list.end())
        return CODE_FIND_COMPLETED;
    // The blocks the step began in: block limits end the search outside them.
    const TimelinePoint began1 = p1;
    const TimelinePoint began2 = p2;

    const bool found1 = FindCursorOne(p1, t1, t2);
    const bool found2 = found1 && FindCursorTwo(p1, t1, t2, p2);
    time1 = t1;
    time2 = t2;
    const bool repeated = t1 == m_last_find_cursor1 && t2 == m_last_find_cursor2;
    m_last_find_cursor1 = t1;
    m_last_find_cursor2 = t2;
    if (found1 && found2 && t1 != t2 && !repeated) {
        if (t1 < 0 || t1 > total || t2 < 0 || t2 > total) {
            m_last_find_cursor1 = m_last_find_cursor2 = -1.0;
            return CODE_END_OF_DOCUMENT;
        }
        const auto outside = [this](double t, const TimelinePoint& p) {
            return t < p.block_start || t > p.block_start + BlockDuration(**p.block);
        };
        if (repeat && f.m_find_repeat_mode == REPEAT_BLOCK_LIMITS && (outside(t1, began1) || outside(t2, began2)))
            return CODE_FIND_COMPLETED;
        return 0;
    }
    if (f.m_find_repeat_mode == REPEAT_DOCUMENT_LIMITS && p2.block != m_block_list.end()) {
        // Past the end of cursor 2's block: the caller shows the next block and goes on.
        const COnlineBlock& block = **p2.block;
        const double block_speed = block.m_acq_settings.m_speed > 0 ? block.m_acq_settings.m_speed : speed;
        time1 = p2.block_start + BlockDuration(block) + 2 / block_speed;
        time2 = time1 + 4 / block_speed;
        m_last_find_cursor1 = time1;
        m_last_find_cursor2 = time2;
        if (block.m_block_number < m_block_list.back()->m_block_number)
            return CODE_END_OF_BLOCK;
    }
    m_last_find_cursor1 = m_last_find_cursor2 = -1.0;
    return CODE_FIND_COMPLETED;
}
