// The display window over the recorded data: its extraction into the display channels,
// its corrections, and the window commands the document forwards.
#include "CDataModule.h"
#include "ZvoErrorCodes.h"

#include "CDataChannel.h"
#include "CDisplayChannel.h"
#include "CTraceLog.h"
#include "CProgressSink.h"
#include "ZvoDataModuleEvents.h"

#include <wx/intl.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A window over stored data has at least this many display points.
constexpr double MIN_DISPLAY_POINTS = 10.0;

// A display point count as the display channels take it.
int PointCount(double points)
{
    // The negated test also sends NaN to 0, since every comparison with NaN is false; the cast
    // below never sees one.
    if (!(points > 0))
        return 0;
    // Converting a double beyond the int range is undefined, so larger counts stop at INT_MAX; a
    // fraction is dropped, 1234.9 giving 1234.
    return points >= INT_MAX ? INT_MAX : static_cast<int>(points);
}

// A limit handed in by a caller, never below the 10-point floor.
double PointLimit(long limit)
{
    return std::max(MIN_DISPLAY_POINTS, static_cast<double>(limit));
}

// Whole seconds and the truncated milliseconds of a time within a block.
wxTimeSpan WholeMilliseconds(double seconds)
{
    // Zero, negative, infinite and NaN times all become an empty span, so the integer casts below
    // get a finite positive value.
    if (!(seconds > 0) || !std::isfinite(seconds))
        return wxTimeSpan(0);
    const double whole = std::trunc(seconds);
    // With 2.7509 seconds, whole is 2 and the rest 750.9 ms is cut to 750, giving 2750 ms.
    const wxLongLong_t ms =
        static_cast<wxLongLong_t>(whole) * 1000 + static_cast<wxLongLong_t>(std::trunc((seconds - whole) * 1000.0));
    return wxTimeSpan::Milliseconds(ms);
}

// The calendar day of a time (today for an unknown time) at 00:00:00.
wxDateTime DayOf(const wxDateTime& time)
{
    return (time.IsValid() ? time : wxDateTime::Today()).GetDateOnly();
}

} // namespace

// ---- The extraction ---------------------------------------------------------------------------

void CDataModule::SetLabelOrigin(const wxDateTime& block_start, double in_block)
{
    // A reference, so each assignment below moves the display window's own start time.
    wxDateTime& origin = m_display_window.m_data_start_time;
    const wxDateTime start = block_start.IsValid() ? block_start : m_file_start_time;
    switch (m_time_mode) {
    // The day of the present origin is kept and its clock time replaced, so repeated calls do not
    // add up.
    case 1:
        // Labels count from the block start: a clock face at midnight plus the offset.
        origin = DayOf(origin) + WholeMilliseconds(in_block);
        break;
    case 2:
        origin = (start.IsValid() ? start : wxDateTime::Now()) + WholeMilliseconds(in_block);
        break;
    default:
        // Labels count from the file start, gaps between blocks included.
        origin = DayOf(m_file_start_time) + WholeMilliseconds(in_block);
        // With a file start of 09:00:00, a block start of 09:10:00 and 5 s into the block, the
        // label reads 00:10:05. Without both times, only the offset within the block counts.
        if (start.IsValid() && m_file_start_time.IsValid())
            origin += start - m_file_start_time;
        break;
    }
}

// Lays the blocks end to end, a being the summed duration of those before the current one. With
// blocks of 10, 5 and 20 s and a window from 8 to 13, it returns the first two and sets in_first
// to 8. If no block holds start, the result is empty and both outputs keep the caller's values.
// The pointers stay owned by m_block_list.
std::vector<COnlineBlock*> CDataModule::ShownBlocks(double start, double end, double& in_first, float& fastest)
{
    std::vector<COnlineBlock*> shown;
    double a = 0.0;
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list) {
        const double d = BlockDuration(*block);
        const float block_speed = static_cast<float>(block->m_acq_settings.m_speed);
        // The range is half open: a start exactly on a boundary belongs to the later block, and a
        // block of zero duration can never be first.
        if (shown.empty() && a <= start && start < a + d) {
            in_first = start - a;
            fastest = block_speed;
            SetLabelOrigin(block->m_acq_settings.m_start_time, in_first);
            shown.push_back(block.get());
        } else if (!shown.empty() && d > 0) {
            fastest = std::max(fastest, block_speed);
            shown.push_back(block.get());
        }
        // The end belongs to the block it closes, so a window ending exactly on a boundary does
        // not pull in the next block. An end past the last block just lets the loop run out.
        if (!shown.empty() && a < end && end <= a + d)
            break;
        a += d;
    }
    return shown;
}

// Both arguments go in as the request and come back as the window granted: time is raised to the
// minimum, the window is fitted into the recording, and time is cut again if the fastest shown
// block needs too many points.
int CDataModule::GetDataToDisplay(double& start, double& time)
{
    const double total = m_total_recorded_time.load(std::memory_order_acquire);
    float speed = DisplaySpeed();
    // The negated comparison also replaces a time whose product with the speed is NaN. At 1000
    // points per second the shortest window is 0.01 s.
    if (!std::isfinite(time) || !(time * speed >= MIN_DISPLAY_POINTS))
        time = MIN_DISPLAY_POINTS / speed;
    if (!(total > 0)) {
        const double points = std::max(MIN_DISPLAY_POINTS, time * speed);
        time = points / speed;
        // Nothing recorded shows no block boundary, whatever the file shown before had.
        m_display_window.m_block_separator_vector.clear();
        for (CDisplayChannel& channel : m_display_channels) {
            channel.ReserveDataSize(static_cast<int>(MIN_DISPLAY_POINTS), 1);
            channel.AddData(0.0f, static_cast<int>(MIN_DISPLAY_POINTS));
        }
        m_display_points.store(points, std::memory_order_release);
        return 0;
    }
    // Tested only after the branch for an empty recording, which therefore returns 0 even without
    // channels.
    if (m_display_channels.empty())
        return CODE_NO_CHANNELS;
    if (!(start > 0))
        start = 0;
    // A window past the end slides back before it shrinks. For 60 s recorded, a request of 10 s at
    // 55 becomes 10 s at 50; a request of 80 s would start at -20 and becomes 60 s at 0.
    if (start + time >= total) {
        start = total - time;
        if (start < 0) {
            start = 0;
            time = total;
        }
    }

    double in_first = 0.0;
    float fastest = 0.0f;
    const std::vector<COnlineBlock*> shown = ShownBlocks(start, start + time, in_first, fastest);
    // On this exit start and time already hold the fitted values, but the display buffers and the
    // stored start and point count are left alone.
    if (shown.empty() || !(fastest > 0)) {
        m_current_max_speed.store(static_cast<float>(m_acquisition_settings.m_speed), std::memory_order_release);
        return CODE_NO_BLOCK_AT_START;
    }
    // All shown blocks share one point rate, that of the fastest among them, so from here on
    // points and time are related by this speed.
    speed = fastest;
    m_current_max_speed.store(speed, std::memory_order_release);

    // With a limit of 10000 points, 20 s at 1000 per second would need 20000 points, so points
    // becomes 10000 and time 10 s, while start stays.
    const double longest = PointLimit(m_display_settings.m_max_display_length);
    const double points = std::min(longest, std::max(MIN_DISPLAY_POINTS, time * speed));
    time = points / speed;
    ExtractShownBlocks(shown, in_first, time, speed, PointCount(points));
    // Stored only after the extraction; the release pairs with the acquire load of the start in
    // DocumentPasses.
    m_display_start_time.store(start, std::memory_order_release);
    m_display_points.store(static_cast<double>(speed) * time, std::memory_order_release);
    return 0;
}

// Updates the blocks, then either refills the display buffers or, if the key equals that of the
// last pass, keeps them and gathers only the marks. Both ways share the closing steps, which need
// the separators and marks to be complete.
void CDataModule::ExtractShownBlocks(const std::vector<COnlineBlock*>& shown, double in_first, double time, float speed,
                                     int points)
{
    int count = 0;
    for (COnlineBlock* block : shown) {
        ++count;
        if (m_progress)
            m_progress->Message(wxString::Format(_("Calculating data for Block %d"), count));
        // This has to precede the key, which records the point counts and sample stores of these
        // blocks.
        block->UpdateChannelData(m_acquisition_settings, m_progress);
    }
    CDisplayPassKey key;
    const bool keyed = DisplayPassKeyOf(shown, in_first, time, speed, points, false, key);
    std::vector<CMark> marks;
    // A last pass that could not be keyed has valid cleared by KeepPass and is never repeated.
    if (keyed && m_shown_pass.valid && key == m_shown_pass.key)
        RepeatShownBlocks(shown, speed, points, marks);
    else
        FillShownBlocks(shown, in_first, time, speed, points, marks);
    const std::vector<long>& separators = m_display_window.m_block_separator_vector;
    // Copied so that a later repeated pass can put the same separators back into the display
    // window.
    m_shown_pass.separators = separators;
    m_display_window.OnDoneAddingData(separators.empty() ? 0 : separators.back(), speed);
    // The block being recorded appends to the displayed marks under its marks mutex.
    TakeDisplayedMarks(marks);
    for (CDisplayChannel& channel : m_display_channels)
        channel.PadDataIfNecessary(points);
    // KeepPass reads the channels' stamps, so it runs after the padding; stamps taken earlier
    // could miss a change made by it.
    KeepPass(m_shown_pass, keyed, key);
}

// Appends the blocks to the channels one after the other. The loop itself never changes within,
// remaining or separator, so carrying them on from block to block rests on GetDataToDisplay.
void CDataModule::FillShownBlocks(const std::vector<COnlineBlock*>& shown, double in_first, double time, float speed,
                                  int points, std::vector<CMark>& marks)
{
    // Where the key cannot vouch for the values, the same values again still keep the
    // channels' values and stamps.
    for (CDisplayChannel& channel : m_display_channels)
        channel.BeginRefill(points, 1);
    std::vector<long>& separators = m_display_window.m_block_separator_vector;
    separators.clear();
    m_shown_pass.shares.clear();
    double within = in_first;
    double remaining = time;
    int64_t separator = 0;
    for (COnlineBlock* block : shown) {
        // The first channel's fill level, read before the block adds its points, stands for the
        // block's offset in all channels.
        const int64_t offset =
            m_display_channels.empty() ? 0 : m_display_channels.front().GetNumPointsInDisplayBuffer();
        // Saved before the block is called, because RepeatShownBlocks must hand GetDisplayMarks
        // the values this block was given, not what the call leaves behind.
        m_shown_pass.shares.push_back({within, remaining, offset});
        block->GetDataToDisplay(within, remaining, speed, m_display_channels, marks, separator);
        separators.push_back(static_cast<long>(separator));
    }
    for (CDisplayChannel& channel : m_display_channels)
        channel.EndRefill();
}

// The display buffers hold what this pass would put there: the class-wide state is taken
// again and the blocks' marks are placed where the last pass placed its blocks' shares.
void CDataModule::RepeatShownBlocks(const std::vector<COnlineBlock*>& shown, float speed, int points,
                                    std::vector<CMark>& marks)
{
    // Comes first because a fill would have set this state along the way, and a repeat skips the
    // fill.
    RestorePassState(m_shown_pass, points);
    for (size_t k = 0; k < shown.size() && k < m_shown_pass.shares.size(); ++k) {
        const CBlockShare& share = m_shown_pass.shares[k];
        shown[k]->GetDisplayMarks(share.start, share.time, speed, marks, share.offset);
    }
}

// ---- Keyed passes ------------------------------------------------------------------------------

bool CDataModule::DisplayPassKeyOf(const std::vector<COnlineBlock*>& blocks, double from, double time, float speed,
                                   int points, bool average, CDisplayPassKey& key) const
{
    // The lists are appended to, so the caller passes a fresh key. When the result is false the
    // key may be half filled and must not be compared or kept.
    key.epoch = CDataChannel::SamplesEpoch();
    key.from = from;
    key.time = time;
    key.speed = speed;
    key.points = points;
    key.average = average;
    for (const CDisplayChannel& channel : m_display_channels) {
        key.mapped.push_back(channel.m_mapped_index);
        // Compared with the stamps kept after the last pass, these tell whether a display buffer
        // has changed since.
        key.stamps.push_back(channel.GetDisplayStamp());
    }
    for (const COnlineBlock* block : blocks) {
        // A block being recorded changes without the epoch moving on.
        if (block->IsBeingRecorded())
            return false;
        key.blocks.push_back(block);
        key.counts.push_back(block->GetReadablePointCount());
        key.speeds.push_back(block->m_acq_settings.m_speed);
        for (const CDisplayChannel& channel : m_display_channels) {
            float unused = 0;
            const std::deque<float>* store = block->GetConstDataVector(channel.m_mapped_index, unused);
            // Without samples a block's share of the display follows other rules.
            if (!store || store->empty())
                return false;
            // The address of the store is kept, not its samples; changed contents have to show
            // through the epoch and the counts.
            key.stores.push_back(store);
        }
    }
    return true;
}

void CDataModule::KeepPass(CDisplayPassResult& pass, bool keyed, CDisplayPassKey& key) const
{
    // A pass without a key also clears the flag of the one before it, whose buffers it has
    // overwritten.
    pass.valid = keyed;
    if (!keyed)
        return;
    // The stamps in the key date from before the fill. They are replaced by those of the finished
    // buffers, otherwise the next key would not match after a refill that moved them. The index
    // relies on DisplayPassKeyOf having pushed one stamp per channel in this order.
    for (size_t c = 0; c < m_display_channels.size(); ++c)
        key.stamps[c] = m_display_channels[c].GetDisplayStamp();
    // The key is moved from, so the caller must not use it afterwards.
    pass.key = std::move(key);
}

void CDataModule::RestorePassState(const CDisplayPassResult& pass, int points)
{
    m_display_window.m_num_data_points = points;
    m_display_window.m_start_index = 0;
    m_display_window.m_num_sweeps = pass.sweeps;
    // ExtractShownBlocks reads the last separator right after this, so the restored list has to be
    // in place by then.
    m_display_window.m_block_separator_vector = pass.separators;
}

// In live display only the number of points changes and display_start_time is left as it is; over
// a recording the window is extracted anew. In both cases speed is an output, whatever the caller
// put in.
int CDataModule::SetDisplayTime(double& display_start_time, double& dspl_time, float& speed)
{
    if (IsLiveDisplay()) {
        // Falls back to 1 because the speed divides below.
        const double own_speed = m_acquisition_settings.m_speed > 0 ? m_acquisition_settings.m_speed : 1.0;
        const double ring = std::max(MIN_DISPLAY_POINTS, static_cast<double>(m_online_buffer_length));
        double points = std::max(MIN_DISPLAY_POINTS, dspl_time * own_speed);
        // With a buffer of 10000 points at 500 per second, a request of 30 s needs 15000 points
        // and is cut to 10000, or 20 s.
        if (!(points <= ring)) {
            points = ring;
            dspl_time = ring / own_speed;
        }
        m_display_points.store(points, std::memory_order_release);
        // Moving the window moves the displayed marks, which the worker appends to: the
        // display channels hold the recording block's marks mutex for that.
        m_display_window.SetNumPoints(static_cast<long>(GetRecordedPointCount()), PointCount(points));
        speed = static_cast<float>(own_speed);
        m_last_display_time = dspl_time;
        return 0;
    }
    if (m_display_channels.empty())
        return CODE_NO_VIEWS;
    // The offset in points is turned into seconds at the speed in force before the extraction,
    // which may store another one.
    display_start_time -= m_display_window.GetTimeOffsetPoints() / DisplaySpeed();
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxString::Format("CDataModule::SetDisplayTime:display_start_time = %f ,dspl_time = %f, "
                                           "speed = %f\n",
                                           display_start_time, dspl_time, static_cast<double>(speed)));
    GetDataToDisplay(display_start_time, dspl_time);
    speed = DisplaySpeed();
    // Compared after the extraction has fitted dspl_time, so scrolling at an unchanged length
    // posts no event.
    if (dspl_time != m_last_display_time) {
        m_changed_flags |= 1;
        PostEvent(wxEVT_ZVO_ON_DISPLAY_DATA_CHANGED);
        if (CTraceLog::IsEnabled())
            CTraceLog::Append(
                wxString::Format("CDataModule::SetDisplayTime, Display Time Changed :display_start_time = "
                                 "%f ,dspl_time = %f, speed = %f\n",
                                 display_start_time, dspl_time, static_cast<double>(speed)));
    }
    m_last_display_time = dspl_time;
    return 0;
}

// ---- Corrections and commands --------------------------------------------------------------

float CDataModule::FastestSpeedBetween(double from, double to) const
{
    // A block holds x when A <= x <= A + D: the first such block is taken.
    int first = -1;
    // Both searches use closed ranges and stop at the first hit, so a time on a boundary falls to
    // the earlier block. With blocks of 10 and 5 s, 10 lies in the first and 12 in the second.
    int last = -1;
    int k = 0;
    double a = 0.0;
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list) {
        const double d = BlockDuration(*block);
        if (first < 0 && a <= from && from <= a + d)
            first = k;
        if (last < 0 && a <= to && to <= a + d)
            last = k;
        a += d;
        ++k;
    }
    // A time outside every block falls back to the first block for from and to the last block for
    // to.
    if (first < 0)
        first = 0;
    if (last < 0)
        last = k - 1;
    // 0 means that the window lies within one block, or that there are none (last is then -1).
    // CheckIfDisplayOptionsValid then finds a need of 0 points and applies no limit.
    if (first >= last)
        return 0.0f;
    float fastest = 0.0f;
    k = 0;
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list) {
        if (k >= first && k <= last && BlockDuration(*block) > 0)
            fastest = std::max(fastest, static_cast<float>(block->m_acq_settings.m_speed));
        ++k;
    }
    return fastest;
}

// The speed must not be 0. With a centre at 30 s, 1000 points per second and a limit of 10000, the
// window is 10 s from 25 s. The start is not clamped here.
void CDataModule::NarrowAboutCentre(double centre, double speed, double limit, double& start, double& time)
{
    time = limit / speed;
    start = centre - time / 2;
}

// The request comes in new_start and new_time, which are also altered as working values; the
// answer goes to start and time. In live display, or with nothing recorded, only time is answered
// and max_online_length is the limit used.
void CDataModule::CheckIfDisplayOptionsValid(double& start, double& time, double& new_start, double& new_time,
                                             long max_display_length, long max_online_length)
{
    const double total = m_total_recorded_time.load(std::memory_order_acquire);
    const double speed = DisplaySpeed();
    if (!(total > 0) || IsLiveDisplay()) {
        const double points = std::min(PointLimit(max_online_length), std::max(MIN_DISPLAY_POINTS, new_time * speed));
        m_display_points.store(points, std::memory_order_release);
        time = points / speed;
        return;
    }
    // With 100 s recorded, 40 s from 90 becomes 40 s from 60, and 150 s from any start becomes 100
    // s from 0.
    if (new_start + new_time > total) {
        new_start = std::max(0.0, total - new_time);
        new_time = total - new_start;
    }
    const double limit = PointLimit(max_display_length);
    const float fastest = FastestSpeedBetween(new_start, new_start + new_time);
    if (new_time * fastest <= limit) {
        time = new_time;
        start = new_start;
        return;
    }
    // The window spans blocks whose fastest speed needs more points than the limit: the
    // widest window about the requested centre that fits at that speed.
    m_display_points.store(limit, std::memory_order_release);
    // Reached only when the points needed exceed a limit of at least 10, so fastest cannot be 0 in
    // the division.
    NarrowAboutCentre(new_start + new_time / 2, fastest, limit, start, time);
}

void CDataModule::OnDisplayDouble(double& start, double& time, long max_display_length, long max_online_length)
{
    // Keeps the centre: 10 s from 20 becomes 20 s from 15, both centred on 25.
    double new_start = start - time / 2;
    double new_time = 2 * time;
    CheckIfDisplayOptionsValid(start, time, new_start, new_time, max_display_length, max_online_length);
}

void CDataModule::OnDisplayAllData(double& start, double& time, long max_display_length, long max_online_length)
{
    // The length is the whole recording, so with any start above 0 the window overruns the end and
    // the check moves it back to 0.
    double new_start = start;
    double new_time = m_total_recorded_time.load(std::memory_order_acquire);
    CheckIfDisplayOptionsValid(start, time, new_start, new_time, max_display_length, max_online_length);
}

void CDataModule::OnSetDisplayFromMenu(int index, double& start, double& time, long max_display_length,
                                       long max_online_length)
{
    // An index outside the list leaves the window as it is.
    if (index < 0 || static_cast<size_t>(index) >= m_display_time_list.size())
        return;
    const double d = m_display_time_list[static_cast<size_t>(index)];
    // Keeps the centre: choosing 4 s for a window of 10 s from 20 gives 4 s from 23.
    double new_start = start + time / 2 - d / 2;
    double new_time = d;
    CheckIfDisplayOptionsValid(start, time, new_start, new_time, max_display_length, max_online_length);
}

void CDataModule::OnDisplayZoom(double& start, double& time)
{
    long c1 = -1;
    long c2 = -1;
    m_display_window.GetCursorPosition(c1, c2);
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxString::Format("CDataModule::OnDisplayZoom: cur1 = %d  cur2 = %d \n", static_cast<int>(c1),
                                           static_cast<int>(c2)));
    const float speed = DisplaySpeed();
    // Zooming needs both cursors, the second to the right of the first; otherwise the present
    // window is simply applied again.
    if (c1 >= 0 && c2 > c1) {
        // With cursors at points 2000 and 5000, 1000 points per second and a start of 10 s, the
        // new window is 3 s from 12 s.
        time = static_cast<float>(c2 - c1) / speed;
        start = start + static_cast<float>(c1) / speed;
        const long span = c2 - c1;
        // The cursors are placed at one and two thirds of the new window, points 1000 and 2000 of
        // 3000, so that both stay visible.
        m_display_window.SetBothCursorsPointIndex(span / 3, 2 * span / 3, IsLiveDisplay());
    }
    // Only receives the speed SetDisplayTime reports; it is not used further.
    float applied = speed;
    SetDisplayTime(start, time, applied);
}

// ---- Small members ---------------------------------------------------------------------------

const std::deque<float>* CDataModule::GetConstDataVectorForCurrentBlk(int channel, float& speed)
{
    long c1 = -1;
    long c2 = -1;
    m_display_window.GetCursorPosition(c1, c2);
    if (m_display_channels.empty() || c1 < 0 || c2 < 0)
        return nullptr;
    const TimelinePoint first = PointAt(CursorFileTime(c1));
    const TimelinePoint second = PointAt(CursorFileTime(c2));
    // Both cursors must fall in the same block. Testing the first against the end is enough, since
    // the second has to equal it.
    if (first.block == m_block_list.end() || first.block != second.block)
        return nullptr;
    const COnlineBlock& block = **first.block;
    // The stores of a block being recorded grow under the worker unless it holds them.
    if (block.IsBeingRecorded() && !block.IsPausedForReading())
        return nullptr;
    return block.GetConstDataVector(channel, speed);
}

wxString CDataModule::GetStatus(float& progress) const
{
    progress = static_cast<float>(GetStatusInfo().m_progress);
    // The text is always empty; the caller gets the state through progress alone.
    return wxString();
}

void CDataModule::SetCurrentBackGroundColor(bool normal)
{
    m_display_settings.SetCurrentBackGroundColor(normal);
}

void CDataModule::UpdateCurrentEEGMontageYaxisScale(double scale)
{
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (m_current_montage >= 0 && static_cast<size_t>(m_current_montage) < m_eeg_montages.size())
        m_eeg_montages[static_cast<size_t>(m_current_montage)].m_y_range = scale;
}
