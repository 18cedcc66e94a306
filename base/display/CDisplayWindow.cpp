/*
 * Keeps the state of a display window: which stretch of data it shows, where the block separators
 * and marks lie in it, and where the cursors stand. Positions are counted in points from the
 * display start, so MoveStart and SetNumPoints must shift the separators and marks whenever that
 * start moves. Most of this state belongs to the GUI thread and has no lock. A new online window
 * can be handed over from another thread through PublishOnlineWindow, and it takes effect when the
 * GUI thread calls ApplyPublishedOnlineWindow. Cursor moves go through one shared step that keeps
 * a locked separation and the left-to-right order.
 */
#include "CDisplayWindow.h"

#include "CDisplaySettings.h"

#include <wx/thread.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>

namespace {

// Upper bound for the decimals in the value format, whatever the settings say.
constexpr int MAX_VALUE_PRECISION = 20;

// Checks only in builds without NDEBUG; elsewhere it does nothing, so callers must keep to the
// thread rule themselves.
void AssertGuiThread()
{
#ifndef NDEBUG
    wxASSERT_MSG(wxIsMainThread(), "display window state belongs to the GUI thread");
#endif
}

// Moves every separator left by shift points; once none is right of the display start,
// the list is emptied.
void ShiftSeparators(std::vector<long>& separators, long shift)
{
    // With separators at 100 and 400, a shift of 150 gives -50 and 250, and both stay because one
    // is still visible. A shift of 400 gives -300 and 0, and the list is emptied, since 0 does not
    // count as visible. A negative shift moves them right.
    bool any_visible = false;
    for (long& separator : separators) {
        separator -= shift;
        any_visible = any_visible || separator > 0;
    }
    if (!any_visible)
        separators.clear();
}

} // namespace

long TruncatedDisplayCount(double value)
{
    // NaN, infinities and very large values give 0. The bound lies just below 2^53, up to which a
    // double holds every whole number exactly. Truncation goes toward zero, so -2.9 gives -2.
    if (!std::isfinite(value) || std::fabs(value) > 9.0e15)
        return 0;
    return static_cast<long>(std::trunc(value));
}

void CDisplayWindow::PlaceMarks(long display_start_sample, int block)
{
    if (!p_mark_vector)
        return;
    // The recording worker may be appending to this list.
    const std::unique_lock<std::mutex> lock = LockMarks();
    for (CMark& mark : *p_mark_vector)
        mark.SetDisplayStartIndex(display_start_sample, block);
}

// ---- Time base.

void CDisplayWindow::OnDoneAddingData(long points_added, float display_speed)
{
    AssertGuiThread();
    // The point count can only shrink here: 800 points added to a window of 1000 make it 800,
    // while 1200 leave it at 1000.
    if (points_added < m_num_data_points)
        m_num_data_points = static_cast<int>(points_added);
    m_current_display_speed = display_speed;
    if (!m_block_separator_vector.empty())
        m_block_separator_vector.pop_back();
}

// The lock lasts as long as the caller keeps the returned object. Without a mutex the object owns
// nothing, and the caller goes on unlocked.
std::unique_lock<std::mutex> CDisplayWindow::LockMarks() const
{
    std::mutex* mutex = p_mark_mutex;
    return mutex ? std::unique_lock<std::mutex>(*mutex) : std::unique_lock<std::mutex>();
}

// Moves the display start. Offline the start is always 0 and the separators, marks and buffer
// index stay as they are; a positive point count is taken over in both cases.
void CDisplayWindow::MoveStart(int start, int online_display_points, bool online, long display_start_sample)
{
    AssertGuiThread();
    if (online_display_points > 0)
        m_online_display_points = online_display_points;
    if (!online) {
        m_start_index = 0;
        return;
    }
    // The advance is a difference of 32-bit ring counts, taken with wrap-around.
    const int advance = static_cast<int>(static_cast<uint32_t>(start) - static_cast<uint32_t>(m_start_index));
    // A start that stays or moves back shifts nothing.
    if (advance > 0) {
        ShiftSeparators(m_block_separator_vector, advance);
        PlaceMarks(display_start_sample, m_last_block_index);
    }
    m_start_index = start;
    if (m_online_buffer_size > 0) {
        // The remainder takes the sign of start, so it is brought back into the ring: with a
        // buffer of 1000, a start of -3 gives index 997.
        int wrapped = start % m_online_buffer_size;
        if (wrapped < 0)
            wrapped += m_online_buffer_size;
        m_buffer_start_index = wrapped;
    } else {
        m_buffer_start_index = start;
    }
}

void CDisplayWindow::SetNumPoints(long end_sample, int num_points)
{
    AssertGuiThread();
    if (num_points == m_num_data_points)
        return;
    // The right end of the window stays in place and the left end moves. Going from 1000 to 800
    // points shifts by 200, so a separator at 500 lands at 300; going back to 1000 shifts by -200
    // and returns it to 500. This must be worked out before the new count is stored.
    const long shift = static_cast<long>(m_num_data_points) - num_points;
    ShiftSeparators(m_block_separator_vector, shift);
    PlaceMarks(end_sample - num_points, -1);
    m_online_display_points = num_points;
    m_num_data_points = num_points;
}

// Offsets add up until GetTimeOffsetPoints collects them: 3 and then 4.5 are handed out as 7.5.
void CDisplayWindow::AddSharedTimeOffsetPoints(double points)
{
    if (points == 0)
        return;
    AssertGuiThread();
    m_time_offset_points += points;
}

// Reading also clears the sum, so each offset is handed out once. A second call straight after
// gives 0.
double CDisplayWindow::GetTimeOffsetPoints()
{
    AssertGuiThread();
    const double points = m_time_offset_points;
    m_time_offset_points = 0;
    return points;
}

// Hands over three values as one set without a mutex. The sequence count is odd while they are
// being written and even when they are complete: a write starting at 4 goes to 5 and ends at 6.
// Several publishers may call this, because only one can win the step to the odd count.
void CDisplayWindow::PublishOnlineWindow(int start, int points, long first_sample)
{
    PublishedWindow& slot = m_published_window;
    uint64_t sequence = slot.sequence.load(std::memory_order_relaxed);
    // Take the slot: from an even count to the odd one after it.
    for (;;) {
        if ((sequence & 1) == 0 && slot.sequence.compare_exchange_weak(
                                       sequence, sequence + 1, std::memory_order_acquire, std::memory_order_relaxed))
            break;
        sequence = slot.sequence.load(std::memory_order_relaxed);
    }
    // Keeps the stores below from becoming visible ahead of the odd count. Otherwise a reader
    // could mix old and new values and still find the count unchanged.
    std::atomic_thread_fence(std::memory_order_release);
    slot.start.store(start, std::memory_order_relaxed);
    slot.points.store(points, std::memory_order_relaxed);
    slot.first_sample.store(first_sample, std::memory_order_relaxed);
    // On success the exchange left the old even count in sequence, so adding 2 gives the next even
    // one. The release order makes the three values visible to a reader that sees this count.
    slot.sequence.store(sequence + 2, std::memory_order_release);
}

bool CDisplayWindow::ApplyPublishedOnlineWindow()
{
    AssertGuiThread();
    PublishedWindow& slot = m_published_window;
    int start = 0;
    int points = 0;
    long first_sample = 0;
    uint64_t sequence = 0;
    for (;;) {
        sequence = slot.sequence.load(std::memory_order_acquire);
        if (sequence & 1) {
            std::this_thread::yield(); // a publisher is writing; it needs only a few stores
            continue;
        }
        start = slot.start.load(std::memory_order_relaxed);
        points = slot.points.load(std::memory_order_relaxed);
        first_sample = slot.first_sample.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        // An unchanged count proves that no publisher wrote in between, so the three values belong
        // together. If it changed, they are dropped and read again.
        if (slot.sequence.load(std::memory_order_relaxed) == sequence)
            break;
    }
    // The same count as last time means there is nothing new. If several windows were published
    // since then, only the latest is applied; MoveStart still shifts by the full distance, because
    // it measures from the start it last stored.
    if (sequence == m_applied_sequence)
        return false;
    m_applied_sequence = sequence;
    MoveStart(start, points, true, first_sample);
    return true;
}

void CDisplayWindow::OnDoneAveragingSweeps(bool replace)
{
    AssertGuiThread();
    // Acts only when the average takes the place of two or more sweeps. One sweep is then left,
    // with a single separator at the end of the data.
    if (!replace || m_num_sweeps < 2 || m_block_separator_vector.empty())
        return;
    m_num_sweeps = 1;
    m_block_separator_vector.assign(1, static_cast<long>(std::max(m_num_data_points, 0)));
}

// ---- Cursors.

// The lock keeps the separation the cursors had before the call; then cursor 1 is
// always the left one.
bool CDisplayWindow::ApplyLockAndOrder(int moved, long old_c1, long old_c2, long limit)
{
    if (m_num_cursors != 2)
        return false;
    // The separation is not stored anywhere; it comes from the positions before the move, so
    // callers must save those before they change a cursor.
    const long separation = old_c2 - old_c1;
    if (m_lock_cursor_separation && moved == 1) {
        // Cursor 2 follows cursor 1 and both stop at the right end. With cursors at 20 and 50 and
        // a limit of 100, moving cursor 1 to 90 would put cursor 2 at 120, so they end at 69 and
        // 99.
        m_cursor2_point_index = m_cursor1_point_index + separation;
        if (m_cursor2_point_index >= limit) {
            m_cursor2_point_index = limit - 1;
            m_cursor1_point_index = limit - 1 - separation;
        }
    } else if (m_lock_cursor_separation && moved == 2) {
        // The mirror case at the left end: from 20 and 50, moving cursor 2 to 10 would put cursor
        // 1 at -20, so they end at 0 and 30.
        m_cursor1_point_index = m_cursor2_point_index - separation;
        if (m_cursor1_point_index < 0) {
            m_cursor1_point_index = 0;
            m_cursor2_point_index = separation;
        }
    }
    return SwapIfCursor1AfterCursor2();
}

void CDisplayWindow::SetNumCursors(int n, bool online)
{
    AssertGuiThread();
    const double points = CursorLimit(online);
    m_num_cursors = n;
    // Two cursors go to the thirds and a single one to the middle: with 900 points that is 300 and
    // 600, or 450. Any other number changes only the count.
    if (n == 2) {
        m_cursor1_point_index = static_cast<long>(points / 3);
        m_cursor2_point_index = static_cast<long>(2 * points / 3);
    } else if (n == 1) {
        m_cursor1_point_index = static_cast<long>(points * 0.5);
    }
}

void CDisplayWindow::SetDualCursors()
{
    AssertGuiThread();
    if (m_num_cursors > 1)
        return;
    const long old_c1 = m_cursor1_point_index;
    const long old_c2 = m_cursor2_point_index;
    const long limit = m_num_data_points;
    // The count must be 2 before ApplyLockAndOrder runs, which otherwise returns at once. With the
    // lock on, cursor 2 then takes the earlier separation instead of the 0.6 position.
    m_num_cursors = 2;
    m_cursor1_point_index = std::min(static_cast<long>(0.3 * limit), limit - 1);
    m_cursor2_point_index = std::min(static_cast<long>(0.6 * limit), limit - 1);
    ApplyLockAndOrder(1, old_c1, old_c2, limit);
}

void CDisplayWindow::SetBothCursorsPointIndex(long p1, long p2, bool online)
{
    AssertGuiThread();
    const long limit = CursorLimit(online);
    const long old_c1 = m_cursor1_point_index;
    const long old_c2 = m_cursor2_point_index;
    m_cursor1_point_index = std::min(p1, limit - 1);
    m_cursor2_point_index = std::min(p2, limit - 1);
    // Passed as a move of cursor 1, so with the lock on p2 is replaced by p1 plus the earlier
    // separation.
    ApplyLockAndOrder(1, old_c1, old_c2, limit);
}

int CDisplayWindow::SetCursor1PointIndex(long p, bool online)
{
    bool changed = false;
    return SetCursorPointIndex(1, p, online, changed);
}

int CDisplayWindow::SetCursor2PointIndex(long p, bool online)
{
    bool changed = false;
    return SetCursorPointIndex(2, p, online, changed);
}

int CDisplayWindow::SetCursorPointIndex(int which, long p, bool online, bool& changed)
{
    AssertGuiThread();
    const long limit = CursorLimit(online);
    const long old_c1 = m_cursor1_point_index;
    const long old_c2 = m_cursor2_point_index;
    if (which == 1)
        m_cursor1_point_index = std::min(p, limit - 1);
    else if (which == 2)
        m_cursor2_point_index = std::min(p, limit - 1);
    // Unlocked, with cursors at 20 and 50, moving cursor 1 to 70 crosses cursor 2. The swap leaves
    // 50 and 70, and the result is 2, so that a drag can go on with the right cursor.
    const bool swapped = ApplyLockAndOrder(which, old_c1, old_c2, limit);
    // Both cursors are compared, since the lock can move the one that was not asked for.
    changed = m_cursor1_point_index != old_c1 || m_cursor2_point_index != old_c2;
    // After a swap the moved position sits in the other cursor.
    if (swapped && (which == 1 || which == 2))
        return which == 1 ? 2 : 1;
    return which;
}

int CDisplayWindow::SetTrendCursorPointIndex(long p, bool online)
{
    AssertGuiThread();
    m_trend_cursor_point_index = std::min(p, CursorLimit(online) - 1);
    // The trend cursor counts as number 3, next to the 1 and 2 of SetCursorPointIndex. Lock and
    // order do not apply to it.
    return 3;
}

bool CDisplayWindow::SwapIfCursor1AfterCursor2()
{
    if (m_num_cursors != 2 || m_cursor2_point_index >= m_cursor1_point_index)
        return false;
    AssertGuiThread();
    std::swap(m_cursor1_point_index, m_cursor2_point_index);
    return true;
}

void CDisplayWindow::OnLockCursors()
{
    AssertGuiThread();
    // Only the flag changes; the distance to keep is taken afresh at each later move.
    m_lock_cursor_separation = !m_lock_cursor_separation;
}

void CDisplayWindow::MoveCursor(int step)
{
    AssertGuiThread();
    if (m_last_cursor_moved == 1)
        m_cursor1_point_index += step;
    else if (m_last_cursor_moved == 2)
        m_cursor2_point_index += step;
}

void CDisplayWindow::SetCursorPosition(long& c1, long& c2)
{
    // The arguments are passed on by value, so the caller's variables are not changed despite the
    // references.
    SetCursorPositions(c1, c2);
}

void CDisplayWindow::SetCursorPositions(long c1, long c2)
{
    AssertGuiThread();
    m_cursor1_point_index = c1;
    m_cursor2_point_index = c2;
}

void CDisplayWindow::GetCursorPosition(long& first, long& second) const
{
    // -1 stands for a cursor that is not shown. With two cursors the smaller position comes first,
    // whatever order they are stored in.
    first = -1;
    second = -1;
    if (m_num_cursors == 2) {
        first = std::min(m_cursor1_point_index, m_cursor2_point_index);
        second = std::max(m_cursor1_point_index, m_cursor2_point_index);
    } else if (m_num_cursors == 1) {
        first = m_cursor1_point_index;
    }
}

void CDisplayWindow::CheckandGetAwindowCursorPositions(long& first, long& second)
{
    AssertGuiThread();
    const long limit = m_num_data_points;
    // A position outside the data is replaced in the stored state too, not just in the result.
    // With 300 points, cursors at -1 and 350 become 100 and 200.
    if (m_cursor1_point_index < 0 || m_cursor1_point_index >= limit)
        m_cursor1_point_index = limit / 3;
    if (m_cursor2_point_index < 0 || m_cursor2_point_index >= limit)
        m_cursor2_point_index = 2 * limit / 3;
    first = std::min(m_cursor1_point_index, m_cursor2_point_index);
    second = std::max(m_cursor1_point_index, m_cursor2_point_index);
}

// The clock time of a display point in whole milliseconds, truncated.
wxString CDisplayWindow::GetTimeAtCursor(long point) const
{
    const double t = point / static_cast<double>(m_current_display_speed);
    const double whole = std::trunc(t);
    wxDateTime time = m_data_start_time;
    // Whole seconds and the rest are added apart, each cut to whole milliseconds. Point 2500 at
    // speed 1000 is 2.5 s, added as 2000 ms and 500 ms.
    time += wxTimeSpan::Milliseconds(TruncatedDisplayCount(1000 * whole));
    time += wxTimeSpan::Milliseconds(TruncatedDisplayCount(1000 * t - 1000 * whole));
    return time.Format("%H:%M:%S.%l", wxDateTime::Local);
}

// The time from the cursor that sits on the media cursor to the other cursor; cursor 2
// wins when both are close.
float CDisplayWindow::GetMediaOffset() const
{
    const double speed = m_current_display_speed;
    // Written this way round so that a NaN speed is turned away together with zero and negative
    // ones.
    if (!(speed > 0))
        return 0;
    const double media = m_num_data_points * static_cast<double>(m_media_cursor_location) / speed;
    const double t1 = m_cursor1_point_index / speed;
    const double t2 = m_cursor2_point_index / speed;
    // Five points, expressed as time. With 1000 points, speed 100 and the media cursor at 0.5, the
    // media time is 5 s and the tolerance 0.05 s. Cursor 2 at point 502 is close enough, and with
    // cursor 1 at 200 the result is 2 - 5.02 = -3.02 s.
    const double tolerance = 5 / speed;
    if (std::fabs(media - t2) < tolerance)
        return static_cast<float>(t1 - t2);
    if (std::fabs(media - t1) < tolerance)
        return static_cast<float>(t2 - t1);
    return 0;
}

void CDisplayWindow::SetDisplayAndAwinSettings(CDisplaySettings* settings, std::vector<FN_STRUCT>* functions)
{
    AssertGuiThread();
    p_display_settings = settings;
    p_awin_fn_struct_vector = functions;
    // Null is stored like any other pointer, and the value format then stays as it was.
    if (!settings)
        return;
    // The precision comes from a preferences or theme file: keep the format valid.
    const int precision = std::clamp(settings->m_data_precision, 0, MAX_VALUE_PRECISION);
    // The doubled percent sign leaves one in the result: precision 3 gives "%.3f", and -1 is
    // raised to 0 and gives "%.0f". The string is a snapshot, so changing m_data_precision later
    // does not alter it by itself.
    m_value_format_str = wxString::Format("%%.%df", precision);
}
