// The cursors as times of the file: the time axis labels, the cursor time texts, cursor
// placement from times and the go-to position.
#include "CDataModule.h"
#include "ZvoErrorCodes.h"

#include "CDisplayChannel.h"
#include "CSampleIndex.h"
#include "CUtilityFunctions.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>

namespace {

// A display point index from a count of display points, truncated (long is 64-bit here).
long PointIndex(double points)
{
    return static_cast<long>(CSampleIndex::Truncated(points));
}

} // namespace

// Turns the recorded point count into seconds at the acquisition speed: 5000 points at 200 per
// second read as 25 s. A speed of zero or less is replaced by 1, which keeps the division defined.
wxString CDataModule::RecordedLengthText() const
{
    const double speed = m_acquisition_settings.m_speed > 0 ? m_acquisition_settings.m_speed : 1.0;
    return CUtilityFunctions::MyFormatTime(static_cast<double>(RecordedPointCount()) / speed, false, nullptr, 0, 1);
}

// Fills five labels, one per quarter of the time axis and one for its right end. While live the
// times are counted back from the clock; otherwise they are looked up from the points on display.
void CDataModule::GetTimeLabelArray(wxArrayString& labels)
{
    labels.Clear();
    const int decimals = TimeDecimals();
    const double points = m_display_points.load(std::memory_order_acquire);
    const float speed = DisplaySpeed();
    for (int i = 0; i < 5; ++i) {
        double t = 0;
        if (IsLiveDisplay()) {
            const double since_start =
                m_file_start_time.IsValid()
                    ? (CRecordingHooks::WallClockNow() - m_file_start_time).GetMilliseconds().ToDouble() / 1000.0
                    : 0.0;
            // The right tick (i = 4) is the present moment and the others lie a quarter of the
            // window apart. With 1000 points at 200 per second and 20 s since the start, the ticks
            // are 15, 16.25, 17.5, 18.75 and 20 s.
            t = since_start - static_cast<double>(static_cast<float>(4 - i)) * points * 0.25 / speed;
            // A tick before the recording's start has no time yet: it stays unlabelled
            // rather than showing 0 (or a time of day before the start).
            if (t < 0) {
                // The empty entry keeps the array at five, so a label's index still matches its
                // tick.
                labels.Add(wxString());
                continue;
            }
        } else {
            // The last tick uses the last point shown, not the one past it: 1000 points give
            // indexes 0, 250, 500, 750 and 999.
            const long point = i < 4 ? PointIndex(points * i * 0.25) : PointIndex(points - 1);
            const wxDateTime block_start = LocatePoint(point, t);
            // LocatePoint gives the time within the point's block. Modes 0 and 2 count from the
            // file start, so the block's own offset is added; other modes keep the time within the
            // block.
            if (m_time_mode == 0 || m_time_mode == 2)
                t += ClockOffset(block_start);
        }
        labels.Add(CUtilityFunctions::MyFormatTime(t, false, &m_file_start_time, m_time_mode, decimals));
    }
}

// Builds the text for the cursors and hands it back three ways: the label, the value and the
// returned line. m_cursor_time_function picks the form: 2 the first cursor, 3 the second, 1 the
// bare difference, other values both times with their difference. Without a second cursor the
// first one's time is shown whatever the choice.
wxString CDataModule::GetTimeLabel(wxString& label, wxString& value)
{
    label = _("Time");
    long c1 = -1;
    long c2 = -1;
    m_display_window.GetCursorPosition(c1, c2);
    if (IsLiveDisplay() || c1 < 0) {
        value = RecordedLengthText();
        return label + " =" + value;
    }
    const double points = m_display_points.load(std::memory_order_acquire);
    if (c1 < 0 || static_cast<double>(c1) > points)
        c1 = 0;
    const int decimals = TimeDecimals();
    const int mode = m_time_mode;
    // A cursor's text: the time within its block, in mode 0 from the file start.
    const auto cursor_text = [this, decimals, mode](long point, bool clock_offset) {
        double t = 0;
        const wxDateTime block_start = LocatePoint(point, t);
        if (clock_offset && mode == 0)
            t += ClockOffset(block_start);
        // In mode 2 the block's start is the base, so the offset was left out above; adding it as
        // well would count the block's distance from the file start twice.
        return CUtilityFunctions::MyFormatTime(t, false, mode == 2 ? &block_start : &m_file_start_time, mode, decimals);
    };
    wxString result;
    if (c2 < 0 || m_cursor_time_function == 2) {
        result = label + "1 =" + cursor_text(c1, true);
    } else if (m_cursor_time_function == 3) {
        result = label + "2 =" + cursor_text(c2, false);
    } else {
        double t1 = 0;
        double t2 = 0;
        const wxDateTime b1 = LocatePoint(c1, t1);
        const wxDateTime b2 = LocatePoint(c2, t2);
        // The difference follows the clock, so a pause between blocks counts. With T1 8 s into a
        // block at offset 0 and T2 3 s into a block at offset 60, it is 60 - 0 + 3 - 8 = 55 s.
        const double d = ClockOffset(b2) - ClockOffset(b1) + t2 - t1;
        label = _("T2-T1");
        // A difference is a length, not a time of day, so it is formatted in mode 0 whatever mode
        // the user chose.
        const wxString difference = CUtilityFunctions::MyFormatTime(d, false, &m_file_start_time, 0, decimals);
        if (m_cursor_time_function == 1)
            result = label + " =" + difference;
        else
            result = _("T2-T1(") + cursor_text(c2, true) + _(" - ") + cursor_text(c1, true) + _(")= ") + difference;
    }
    // Here the value repeats the whole line, label included, while the early return above puts
    // just the time in it.
    value = result;
    return result;
}

void CDataModule::GetCursorTimeValues(wxString& time1, wxString& time2, wxString& difference)
{
    if (IsLiveDisplay()) {
        time1 = RecordedLengthText();
        time2 = time1;
        difference = "0";
        return;
    }
    long c1 = -1;
    long c2 = -1;
    m_display_window.GetCursorPosition(c1, c2);
    const double points = m_display_points.load(std::memory_order_acquire);
    // A first cursor that is unset or past the display falls back to the first point. A second
    // cursor past the display is pulled to its end instead, and an unset one stays negative for
    // the test below.
    if (c1 < 0 || static_cast<double>(c1) > points)
        c1 = 0;
    if (static_cast<double>(c2) > points)
        c2 = PointIndex(points);
    const int decimals = TimeDecimals();
    const int mode = m_time_mode;
    double t1 = 0;
    const wxDateTime b1 = LocatePoint(c1, t1);
    time1 = CUtilityFunctions::MyFormatTime(t1, false, mode == 2 ? &b1 : &m_file_start_time, mode, decimals);
    if (c2 < 0) {
        time2 = time1;
        difference = "0";
        return;
    }
    double t2 = 0;
    const wxDateTime b2 = LocatePoint(c2, t2);
    time2 = CUtilityFunctions::MyFormatTime(t2, false, mode == 2 ? &b2 : &m_file_start_time, mode, decimals);
    // Plain seconds with up to six significant digits and no unit, again counting the gap between
    // blocks.
    difference = wxString::Format("%g", ClockOffset(b2) - ClockOffset(b1) + t2 - t1);
}

// Gives the two parts separately: the start of the point's block is returned and the seconds
// within that block go into time.
wxDateTime CDataModule::GetTimeAtCursor(double& time, int point_index)
{
    return LocatePoint(point_index, time);
}

// Gives one number, the seconds from the file start by the clock: 3 s into a block that began 60 s
// after the file started is 63.
double CDataModule::GetTimeAtCursor(long point_index)
{
    double t = 0;
    const wxDateTime block_start = LocatePoint(point_index, t);
    return t + ClockOffset(block_start);
}

wxString CDataModule::GetFileTimeAtCursor(long point_index)
{
    double t = 0;
    const wxDateTime block_start = LocatePoint(point_index, t);
    return CUtilityFunctions::MyFormatTime(t, false, &block_start, m_time_mode, TimeDecimals());
}

// Hands the channel both cursor times as seconds from the file start. A null channel leaves the
// values untouched, and the return is 0 either way.
int CDataModule::GetAwinValueVector(CDisplayChannel* channel, wxArrayString& values)
{
    if (!channel)
        return 0;
    long c1 = -1;
    long c2 = -1;
    m_display_window.CheckandGetAwindowCursorPositions(c1, c2);
    // Each cursor's time within its block, moved by the block's start from the file start.
    double t1 = 0;
    double t2 = 0;
    const wxDateTime b1 = LocatePoint(c1, t1);
    const wxDateTime b2 = LocatePoint(c2, t2);
    t1 += ClockOffset(b1);
    t2 += ClockOffset(b2);
    channel->GetAwinValueVector(t1, t2, m_time_mode, &m_file_start_time, values);
    return 0;
}

int CDataModule::SetCursorPosition(double time1, double time2)
{
    const double start = m_display_start_time.load(std::memory_order_acquire);
    const double speed = DisplaySpeed();
    // Times become indexes relative to the left edge of the display: with the display starting at
    // 10 s and 200 points per second, 12.5 s is index 500. A time 1 s before the edge gives -200,
    // passed on unchanged.
    m_display_window.SetBothCursorsPointIndex(PointIndex((time1 - start) * speed), PointIndex((time2 - start) * speed),
                                              IsLiveDisplay());
    return 0;
}

// Converts seconds since the file start by the clock into a position on the recorded timeline,
// where the gaps between blocks take no room. The blocks must be in time order. With two 10 s
// blocks starting at 0 and 60, asking for 65 gives 10 + 5 = 15, asking for 30 falls in the gap and
// gives 10, and asking for 100 gives the end, 20.
double CDataModule::GoToTime(long seconds)
{
    if (m_block_list.empty())
        return 0.0;
    double p = 0.0;
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list) {
        const double d = BlockDuration(*block);
        // Seconds into this block of the asked time of day; before its start (in the gap
        // after the block before it) the block's start.
        const double r = static_cast<double>(seconds) - ClockOffset(block->m_acq_settings.m_start_time);
        if (r > d) {
            p += d;
            continue;
        }
        return p + std::max(0.0, r);
    }
    return p;
}

int CDataModule::FindBlksContainingCursors(BlockIterator& block1, BlockIterator& block2, long& index1, long& index2,
                                           int& block_number1, int& block_number2)
{
    // The outputs start as not found, because a return of 0 also covers an empty file and cursors
    // outside the blocks. A caller has to compare the iterators with end() before using them.
    block1 = m_block_list.end();
    block2 = m_block_list.end();
    index1 = -1;
    index2 = -1;
    block_number1 = -1;
    block_number2 = -1;
    long c1 = -1;
    long c2 = -1;
    m_display_window.GetCursorPosition(c1, c2);
    if (c1 < 0 || c2 < 0)
        return ERROR_INVALID_BLOCK;
    if (m_block_list.empty())
        return 0;
    const double t1 = CursorFileTime(c1);
    const double t2 = CursorFileTime(c2);
    const TimelinePoint first = PointAt(t1);
    const TimelinePoint second = PointAt(t2);
    // Only the first block that holds either cursor is filled in.
    const bool first_earlier = first.block != m_block_list.end();
    // The first cursor's block is taken when it has one, otherwise the second's. A second cursor
    // in another block keeps end() and -1.
    BlockIterator held = first_earlier ? first.block : second.block;
    if (held == m_block_list.end())
        return 0;
    // The index is counted at the block's own speed, not the display's: 2.5 s into a block
    // recorded at 400 per second is point 1000.
    const double speed = (*held)->m_acq_settings.m_speed;
    if (first.block == held) {
        block1 = held;
        index1 = PointIndex(first.in_block * speed);
        block_number1 = (*held)->m_block_number;
    }
    if (second.block == held) {
        block2 = held;
        index2 = PointIndex(second.in_block * speed);
        block_number2 = (*held)->m_block_number;
    }
    return 0;
}
