// The file timeline: blocks end to end in list order, and the positions on it that the
// display window, the cursors, the marks and the find step share; the find step itself runs
// over the module's blocks with the module's cursors, display window, marks and find settings.
#include "CDataModule.h"

#include "CDocumentPasses.h"
#include "CTimelineFind.h"
#include "IFindTimeline.h"

#include <algorithm>
#include <atomic>
#include <cmath>

double CDataModule::BlockDuration(const CBlock& block)
{
    return CDocumentPasses::BlockDuration(block);
}

// The pointers are borrowed: m_block_list keeps ownership, so the vector is good only until a
// block is removed from the list.
std::vector<CBlock*> CDataModule::BlockPointers() const
{
    std::vector<CBlock*> blocks;
    blocks.reserve(m_block_list.size());
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list)
        blocks.push_back(block.get());
    return blocks;
}

// Falls back from the current maximum speed to the speed in the settings, and then to 1, so that a
// zero, negative, infinite or NaN speed is not handed to the division in CursorFileTime.
float CDataModule::DisplaySpeed() const
{
    const float speed = m_current_max_speed.load(std::memory_order_acquire);
    if (speed > 0 && std::isfinite(speed))
        return speed;
    const double own = m_acquisition_settings.m_speed;
    return own > 0 && std::isfinite(own) ? static_cast<float>(own) : 1.0f;
}

// Point indexes count from the display start, not from the file start: point 500 at speed 1000
// with the display starting at 2.0 gives 2.5.
double CDataModule::CursorFileTime(long point_index) const
{
    return static_cast<double>(point_index) / DisplaySpeed() + m_display_start_time.load(std::memory_order_acquire);
}

// Finds the block that holds a file time; a time outside the timeline leaves block at the list's
// end, which the caller has to test before using it.
CDataModule::TimelinePoint CDataModule::PointAt(double file_time)
{
    TimelinePoint point;
    point.block = m_block_list.end();
    double a = 0.0;
    for (BlockIterator it = m_block_list.begin(); it != m_block_list.end(); ++it) {
        const double d = BlockDuration(**it);
        const bool last = std::next(it) == m_block_list.end();
        // A boundary belongs to the later block, but the last block also owns its end. With
        // durations 2 and 3, time 2 is the second block at 0, time 5 is the second block at 3, and
        // 5.1 finds nothing.
        if (a <= file_time && (file_time < a + d || (last && file_time <= a + d))) {
            point.block = it;
            point.block_start = a;
            point.in_block = file_time - a;
            return point;
        }
        a += d;
    }
    return point;
}

// Unlike PointAt this has an answer for times past the end: they are held at the end of the last
// block. With durations 2 and 3, time 2.5 gives 0.5 in the second block and time 7 gives 3 in it.
wxDateTime CDataModule::LocatePoint(long point_index, double& in_block)
{
    double t = CursorFileTime(point_index);
    // With nothing recorded yet there is no block to measure from, so the time is given against
    // the file start. The negated test also catches NaN.
    if (m_block_list.empty() || !(m_total_recorded_time.load(std::memory_order_acquire) > 0)) {
        in_block = t;
        return m_file_start_time;
    }
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list) {
        const double d = BlockDuration(*block);
        if (t < d) {
            in_block = t;
            return block->m_acq_settings.m_start_time;
        }
        // From here t counts from the start of the next block.
        t -= d;
    }
    const CBlock& last = *m_block_list.back();
    in_block = BlockDuration(last);
    return last.m_acq_settings.m_start_time;
}

// Wall-clock distance in seconds, which includes the pauses between blocks that the end-to-end
// timeline leaves out. An invalid date on either side gives 0, as no difference can be taken from
// it.
double CDataModule::ClockOffset(const wxDateTime& block_start) const
{
    if (!block_start.IsValid() || !m_file_start_time.IsValid())
        return 0.0;
    return (block_start - m_file_start_time).GetMilliseconds().ToDouble() / 1000.0;
}

// Enough decimals to tell neighbouring points apart at the limits: a step at 1000 is 0.001 and
// gets 3, a step at 10000 is 0.0001 and gets 4.
int CDataModule::TimeDecimals() const
{
    const double speed = m_acquisition_settings.m_speed;
    if (speed > 10000)
        return 5;
    return speed > 1000 ? 4 : 3;
}

int64_t CDataModule::RecordedPointCount() const
{
    return IsLive() ? GetRecordedPointCount() : m_acquisition_settings.m_num_points;
}

// The block being recorded is the last one in the list; -1 says that there is none.
int64_t CDataModule::RecordingBlockStartMs() const
{
    if (m_block_list.empty())
        return -1;
    return m_block_list.back()->StartTimeMs();
}

bool CDataModule::IsLiveDisplay() const
{
    return IsLive() && !m_display_paused.load(std::memory_order_acquire);
}

// The caller must keep the returned lock for as long as it reads the marks, and the last block
// must outlive it. With no blocks the lock has no mutex and owns nothing.
std::unique_lock<std::mutex> CDataModule::LockDisplayedMarks()
{
    if (m_block_list.empty())
        return std::unique_lock<std::mutex>();
    return std::unique_lock<std::mutex>(m_block_list.back()->GetMarksMutex());
}

// Returns copies, so the caller can use them after the lock is released.
std::vector<CMark> CDataModule::DisplayedMarksMatching(int mark_index)
{
    std::vector<CMark> matching;
    std::unique_lock<std::mutex> lock = LockDisplayedMarks();
    int count = -1;
    for (const CMark& mark : m_mark_container) {
        // Only marks with a negative y position and a positive length advance the count. The marks
        // after such a one share its number until the next: if A and C qualify and B between them
        // does not, index 0 gives A and B, index 1 gives C.
        if (mark.m_y_position < 0 && mark.m_display_length > 0)
            ++count;
        if (count == mark_index)
            matching.push_back(mark);
    }
    return matching;
}

// The module's timeline as the find step sees it.
class CDataModuleFindTimeline : public IFindTimeline
{
public:
    explicit CDataModuleFindTimeline(CDataModule& module) : m_module(module) {}

    double RecordedTime() const override { return m_module.m_total_recorded_time.load(std::memory_order_acquire); }
    double DisplayStart() const override { return m_module.m_display_start_time.load(std::memory_order_acquire); }
    float DisplaySpeed() const override { return m_module.DisplaySpeed(); }
    long CursorPoint(int cursor) const override
    {
        const CDisplayWindow& window = m_module.m_display_window;
        // Any number other than 1 means the second cursor; LastFound follows the same rule.
        return cursor == 1 ? window.m_cursor1_point_index : window.m_cursor2_point_index;
    }
    const std::vector<MarkValueTime>& Marks() const override { return m_module.m_mark_time_vector; }
    double LastFound(int cursor) const override
    {
        return cursor == 1 ? m_module.m_last_find_cursor1 : m_module.m_last_find_cursor2;
    }
    void SetLastFound(double cursor1, double cursor2) override
    {
        m_module.m_last_find_cursor1 = cursor1;
        m_module.m_last_find_cursor2 = cursor2;
    }

private:
    CDataModule& m_module;
};

// The adapter and the find step live for this call only, while the last found positions are kept
// in the module and outlast them. The block list must not change during the call, because the step
// works on borrowed pointers.
int CDataModule::FindAndPlaceCursors(bool repeat, double& time1, double& time2)
{
    CDataModuleFindTimeline timeline(*this);
    CTimelineFind find(BlockPointers(), timeline, m_find_calculation, m_acquisition_settings, m_progress);
    return find.FindAndPlaceCursors(repeat, time1, time2);
}
