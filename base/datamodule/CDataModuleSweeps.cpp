// Sweeps of the scope modes: one sweep shown from its start, several overlaid or averaged,
// and the edits of sweeps and sweep groups.
#include "CDataModule.h"
#include "ZvoErrorCodes.h"

#include "CDataChannel.h"
#include "CDisplayChannel.h"
#include "CScopePassWriter.h"
#include "CTraceLog.h"
#include "CZvoMessageHook.h"
#include "CZvoPromptHook.h"

#include <wx/defs.h>
#include <wx/intl.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>

namespace {

// A sweep window has at least this many display points.
constexpr double MIN_SWEEP_POINTS = 10.0;
// Bits of the changed flags: data or display; preset marks or sweep groups.
constexpr int SWEEP_DATA_CHANGED = 0x1;
constexpr int SWEEP_GROUPS_CHANGED = 0x10;

int SweepPointCount(double points)
{
    if (!(points > 0))
        return 0;
    return points >= INT_MAX ? INT_MAX : static_cast<int>(points);
}

// At least the 10-point floor at speed; the time follows the points.
double SweepPoints(double& time, float speed)
{
    const double points = std::max(MIN_SWEEP_POINTS, std::isfinite(time) ? time * speed : 0.0);
    time = points / speed;
    return points;
}

// The first sample of a sweep's window where each channel's share reads the window's
// points one sample each; -1 otherwise.
int64_t WindowFirst(const std::vector<CBlock::DisplayShare>& shares, size_t channels, int points)
{
    if (shares.size() != channels || shares.empty())
        return -1;
    for (const CBlock::DisplayShare& share : shares) {
        if (!share.store || share.zeros != 0 || share.r > 1 || share.count != points || share.a != shares.front().a)
            return -1;
    }
    return shares.front().a;
}

// The samples every sweep's window moved by from the last firsts to these; 0 where they
// did not all move alike or one is not known.
int64_t CommonMove(const std::vector<int64_t>& last, const std::vector<int64_t>& now)
{
    if (last.size() != now.size() || now.empty())
        return 0;
    const int64_t moved = now.front() - last.front();
    for (size_t s = 0; s < now.size(); ++s) {
        if (now[s] < 0 || last[s] < 0 || now[s] - last[s] != moved)
            return 0;
    }
    return moved;
}

} // namespace

// ---- Helpers -------------------------------------------------------------------------------

CDataModule::BlockIterator CDataModule::ClampedSweep(int& sweep, double& sweep_start)
{
    const int count = static_cast<int>(m_block_list.size());
    const int clamped = std::clamp(sweep, 0, std::max(count - 1, 0));
    if (clamped != sweep)
        sweep = clamped;
    sweep_start = 0.0;
    BlockIterator block = m_block_list.begin();
    for (int k = 0; k < clamped && block != m_block_list.end(); ++k, ++block)
        sweep_start += BlockDuration(**block);
    return block;
}

void CDataModule::TakeDisplayedMarks(std::vector<CMark>& marks)
{
    std::unique_lock<std::mutex> lock = LockDisplayedMarks();
    m_mark_container.swap(marks);
}

// ---- One sweep ------------------------------------------------------------------------------

int CDataModule::GetSweepDataToDisplay(int& sweep, double& start, double& time)
{
    if (!(m_total_recorded_time.load(std::memory_order_acquire) > 0)) {
        m_current_max_speed.store(static_cast<float>(m_acquisition_settings.m_speed), std::memory_order_release);
        SweepPoints(time, DisplaySpeed());
        sweep = -1;
        return 0;
    }
    if (m_display_channels.empty())
        return CODE_NO_CHANNELS;
    double sweep_start = 0.0;
    const BlockIterator it = ClampedSweep(sweep, sweep_start);
    if (it == m_block_list.end())
        return CODE_NO_BLOCK_AT_START;
    COnlineBlock& block = **it;
    start = sweep_start;
    time = BlockDuration(block);
    const float speed = static_cast<float>(block.m_acq_settings.m_speed);
    m_current_max_speed.store(speed, std::memory_order_release);
    if (!(speed > 0))
        return CODE_NO_BLOCK_AT_START;
    const int points = SweepPointCount(SweepPoints(time, speed));

    // Time from the file start counts the sweeps before it; the other modes count from
    // the sweep's own start. The origin's day is the recording's, as in the chart modes,
    // not the day the file is opened: the labels show only the time of day, which is the
    // same either way, and a sweep keeps one origin whenever it is shown.
    SetLabelOrigin(m_time_mode == 0 ? m_file_start_time : block.m_acq_settings.m_start_time,
                   m_time_mode == 0 ? start : 0.0);
    for (CDisplayChannel& channel : m_display_channels)
        channel.ReserveDataSize(points, 1);
    m_display_window.m_block_separator_vector.clear();
    std::vector<CMark> marks;
    double from = 0.0;
    double remaining = time;
    int64_t separator = 0;
    block.UpdateChannelData(m_acquisition_settings, m_progress);
    block.GetDataToDisplay(from, remaining, speed, m_display_channels, marks, separator);
    TakeDisplayedMarks(marks);

    m_display_window.m_current_display_speed = speed;
    m_display_start_time.store(start, std::memory_order_release);
    time -= remaining;
    const double shown = static_cast<double>(speed) * time;
    m_display_points.store(shown, std::memory_order_release);
    // The sweep is shown from its first sample at its own speed: the marks' display indices
    // are their sample indices, as the extraction placed them.
    m_display_window.SetNumPoints(static_cast<long>(SweepPointCount(shown)), SweepPointCount(shown));
    return 0;
}

int CDataModule::SetDisplaySweep(int& sweep, double& start, double& dspl_time, float& speed)
{
    if (IsLiveDisplay()) {
        const double own_speed = m_acquisition_settings.m_speed > 0 ? m_acquisition_settings.m_speed : 1.0;
        double points = dspl_time * own_speed;
        if (!(points <= static_cast<double>(m_online_buffer_length))) {
            points = static_cast<double>(m_online_buffer_length);
            dspl_time = points / own_speed;
        }
        m_display_points.store(points, std::memory_order_release);
        m_display_window.SetNumPoints(static_cast<long>(GetRecordedPointCount()), SweepPointCount(points));
        speed = static_cast<float>(own_speed);
    } else {
        GetSweepDataToDisplay(sweep, start, dspl_time);
        speed = m_current_max_speed.load(std::memory_order_acquire);
    }
    if (dspl_time != m_last_display_time)
        m_changed_flags |= SWEEP_DATA_CHANGED;
    m_last_display_time = dspl_time;
    return 0;
}

void CDataModule::SetDisplaySweepFromMenu(int index, int& sweep, double& start, double& dspl_time, float& speed)
{
    if (index < 0 || static_cast<size_t>(index) >= m_display_time_list.size())
        return;
    const double d = m_display_time_list[static_cast<size_t>(index)];
    start = start + dspl_time / 2 - d / 2;
    dspl_time = d;
    SetDisplaySweep(sweep, start, dspl_time, speed);
}

// ---- Several sweeps ---------------------------------------------------------------------------

double CDataModule::UpdateScopeDisplayGraph(bool average, int& sweep_index, double& blk_start_time,
                                            double& start_time_in_blk, double& display_start_time, double& dspl_time,
                                            float& speed, const std::vector<int>& selection)
{
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxString::Format(
            "CDataModule::UpdateScopeDisplayGraph:sweep_index = %d ,blk_start_time = %f, "
            "start_time_in_blk = %f,display_start_time = %f, dspl_time = %f, speed = "
            "%f\n",
            sweep_index, blk_start_time, start_time_in_blk, display_start_time, dspl_time, static_cast<double>(speed)));
    if (!(m_total_recorded_time.load(std::memory_order_acquire) > 0)) {
        const float current = DisplaySpeed();
        SweepPoints(dspl_time, current);
        m_last_display_time = dspl_time;
        speed = current;
        return m_max_block_time;
    }
    if (m_display_channels.empty())
        return m_max_block_time;
    const BlockIterator shown = ClampedSweep(sweep_index, blk_start_time);
    if (shown == m_block_list.end())
        return m_max_block_time;
    const int traces = std::max<int>(
        1, static_cast<int>(std::count_if(selection.begin(), selection.end(), [](int entry) { return entry != 0; })));

    double time = dspl_time;
    double in_sweep = std::max(0.0, start_time_in_blk);
    if (in_sweep + time > m_max_block_time) {
        time = std::min(time, m_max_block_time);
        in_sweep = m_max_block_time - time;
    }
    const float fastest = m_max_block_speed;
    m_current_max_speed.store(fastest, std::memory_order_release);
    if (!(fastest > 0))
        return m_max_block_time;
    const int points = SweepPointCount(SweepPoints(time, fastest));
    start_time_in_blk = in_sweep;
    display_start_time = blk_start_time + in_sweep;
    dspl_time = time;
    SetLabelOrigin(m_time_mode == 0 ? m_file_start_time : (*shown)->m_acq_settings.m_start_time,
                   m_time_mode == 0 ? display_start_time : in_sweep);

    std::vector<COnlineBlock*> sweeps(1, shown->get());
    size_t k = 0;
    for (BlockIterator it = m_block_list.begin(); it != m_block_list.end(); ++it, ++k) {
        if (it != shown && k < selection.size() && selection[k] != 0)
            sweeps.push_back(it->get());
    }
    for (COnlineBlock* block : sweeps)
        block->UpdateChannelData(m_acquisition_settings, m_progress);
    CDisplayPassKey key;
    const bool keyed = DisplayPassKeyOf(sweeps, in_sweep, time, fastest, points, average, key);
    if (keyed && m_scope_pass.valid && key == m_scope_pass.key)
        RepeatScopePass(*sweeps.front(), in_sweep, time, fastest, points);
    else
        FillScopePass(sweeps, keyed ? KeptScopeSweeps(key) : 0, in_sweep, time, fastest, points, traces, average,
                      keyed && MovedScopeSweeps(key));
    m_scope_pass.sweeps = m_display_window.m_num_sweeps;
    m_scope_pass.separators = m_display_window.m_block_separator_vector;
    KeepPass(m_scope_pass, keyed, key);

    m_display_window.m_current_display_speed = fastest;
    m_display_start_time.store(display_start_time, std::memory_order_release);
    m_display_points.store(static_cast<double>(fastest) * time, std::memory_order_release);
    speed = fastest;
    if (time != m_last_display_time)
        m_changed_flags |= SWEEP_DATA_CHANGED;
    m_last_display_time = time;
    return m_max_block_time;
}

void CDataModule::FillScopePass(const std::vector<COnlineBlock*>& sweeps, size_t kept, double in_sweep, double time,
                                float speed, int points, int traces, bool average, bool moved_only)
{
    std::vector<long>& separators = m_display_window.m_block_separator_vector;
    separators.assign(m_scope_pass.separators.begin(),
                      m_scope_pass.separators.begin() + static_cast<std::ptrdiff_t>(kept));
    const long kept_points = kept > 0 ? separators.back() : 0;
    for (CDisplayChannel& channel : m_display_channels)
        channel.KeepSweepsOf(kept_points, points, traces);
    // Every sweep runs from the same start within it for the same time; only the shown
    // sweep's marks are displayed.
    std::vector<CMark> marks;
    if (kept > 0)
        sweeps.front()->GetDisplayMarks(in_sweep, time, speed, marks);
    std::vector<CMark> other_marks;
    int64_t separator = kept_points;
    std::vector<std::vector<CBlock::DisplayShare>> shares(sweeps.size());
    for (size_t s = kept; s < sweeps.size(); ++s) {
        double from = in_sweep;
        double remaining = time;
        other_marks.clear();
        sweeps[s]->PlanDataToDisplay(from, remaining, speed, m_display_channels, s == 0 ? marks : other_marks,
                                     separator, shares[s]);
        separators.push_back(static_cast<long>(separator));
    }
    TakeDisplayedMarks(marks);
    // The kept sweeps read the windows the last pass read.
    std::vector<int64_t> firsts(sweeps.size(), -1);
    for (size_t s = 0; s < sweeps.size(); ++s)
        firsts[s] = s < kept ? (s < m_scope_pass.firsts.size() ? m_scope_pass.firsts[s] : -1)
                             : WindowFirst(shares[s], m_display_channels.size(), points);
    const int64_t moved = moved_only && kept == 0 ? CommonMove(m_scope_pass.firsts, firsts) : 0;
    m_scope_pass.firsts = std::move(firsts);
    CScopePassWriter::Write(m_display_channels, shares, separator - kept_points, average, kept, moved);
    m_display_window.OnDoneAveragingSweeps(average);
    for (CDisplayChannel& channel : m_display_channels)
        channel.NameSweeps(kept);
}

size_t CDataModule::KeptScopeSweeps(const CDisplayPassKey& key) const
{
    const CDisplayPassKey& last = m_scope_pass.key;
    if (!m_scope_pass.valid || key.average || last.average ||
        std::tie(key.mapped, key.stamps, key.epoch, key.from, key.time, key.speed, key.points) !=
            std::tie(last.mapped, last.stamps, last.epoch, last.from, last.time, last.speed, last.points))
        return 0;
    const size_t channels = key.mapped.size();
    const size_t most = std::min({key.blocks.size(), last.blocks.size(), m_scope_pass.separators.size()});
    const auto stores = [channels](const CDisplayPassKey& of, size_t k) {
        return of.stores.begin() + static_cast<std::ptrdiff_t>(k * channels);
    };
    size_t kept = 0;
    while (kept < most && key.blocks[kept] == last.blocks[kept] && key.counts[kept] == last.counts[kept] &&
           key.speeds[kept] == last.speeds[kept] && std::equal(stores(key, kept), stores(key, kept + 1), stores(last, kept)))
        ++kept;
    return kept;
}

bool CDataModule::MovedScopeSweeps(const CDisplayPassKey& key) const
{
    const CDisplayPassKey& last = m_scope_pass.key;
    return m_scope_pass.valid && !key.average && !last.average && key.from != last.from &&
           std::tie(key.blocks, key.stores, key.counts, key.speeds, key.mapped, key.stamps, key.epoch, key.time,
                    key.speed, key.points) == std::tie(last.blocks, last.stores, last.counts, last.speeds, last.mapped,
                                                       last.stamps, last.epoch, last.time, last.speed, last.points);
}

// The display buffers and averages hold what this pass would put there: the class-wide
// state and the shown sweep's marks are taken again.
void CDataModule::RepeatScopePass(COnlineBlock& shown, double in_sweep, double time, float speed, int points)
{
    RestorePassState(m_scope_pass, points);
    std::vector<CMark> marks;
    shown.GetDisplayMarks(in_sweep, time, speed, marks);
    TakeDisplayedMarks(marks);
}

// ---- Edits ------------------------------------------------------------------------------------

int CDataModule::EditSweepTitle(int sweep)
{
    if (sweep < 0 || static_cast<size_t>(sweep) >= m_block_list.size())
        return 0;
    COnlineBlock& block = **std::next(m_block_list.begin(), sweep);
    wxString title = block.GetBlockName();
    if (!CZvoPromptHook::GetTextEntry(_("Please enter the new title"), _("Edit Sweep Title"), title))
        return 0;
    block.m_acq_settings.m_sweep_title = title;
    UpdateBlockList();
    // A new title is kept with the file.
    m_changed_flags |= SWEEP_DATA_CHANGED;
    return 0;
}

int CDataModule::DeleteSweepGroup(int group)
{
    if (group < 0 || static_cast<size_t>(group) >= m_sweep_groups.size())
        return CODE_NO_BLOCK_DELETED;
    const std::vector<CSweepGroup>::iterator it = m_sweep_groups.begin() + group;
    const int answer = CZvoMessageHook::ShowMessage(_("Are you sure you want to delete ") + it->m_name + _("?"),
                                                    _("Delete Sweep Group"), wxYES_NO | wxCANCEL | wxICON_QUESTION);
    if (answer != wxYES)
        return CODE_NO_BLOCK_DELETED;
    m_sweep_groups.erase(it);
    m_changed_flags |= SWEEP_GROUPS_CHANGED;
    return 0;
}

int CDataModule::DeleteSweep(int sweep)
{
    int refused = 0;
    if (RefuseWhileWorker(refused))
        return refused;
    if (sweep < 0 || static_cast<size_t>(sweep) >= m_block_list.size())
        return CODE_NO_BLOCK_DELETED;
    const wxString name = (*std::next(m_block_list.begin(), sweep))->GetBlockName();
    const int answer = CZvoMessageHook::ShowMessage(_("Are you sure you want to delete ") + name + _("?"),
                                                    _("Delete Sweep"), wxYES_NO | wxCANCEL | wxICON_QUESTION);
    if (answer != wxYES)
        return CODE_NO_BLOCK_DELETED;
    RemoveBlockAt(sweep);
    RenumberBlocks();
    UpdateBlockList();
    m_changed_flags |= SWEEP_DATA_CHANGED;
    return 0;
}

void CDataModule::SetSweepGroupVector(const std::vector<CSweepGroup>& groups)
{
    m_sweep_groups = groups;
    m_changed_flags |= SWEEP_GROUPS_CHANGED;
}

// ---- The block list under edits ----------------------------------------------------------------

void CDataModule::RemoveBlockAt(int position)
{
    if (position < 0 || static_cast<size_t>(position) >= m_block_list.size())
        return;
    m_block_list.erase(std::next(m_block_list.begin(), position));
    m_video_capture_data.clear();
    for (CSweepGroup& group : m_sweep_groups) {
        std::set<int32_t> kept;
        for (const int32_t member : group.m_sweeps) {
            if (member != position)
                kept.insert(member > position ? member - 1 : member);
        }
        group.m_sweeps.swap(kept);
    }
}

void CDataModule::InsertedBlockAt(int position)
{
    for (CSweepGroup& group : m_sweep_groups) {
        std::set<int32_t> moved;
        for (const int32_t member : group.m_sweeps)
            moved.insert(member >= position ? member + 1 : member);
        if (moved.count(position - 1))
            moved.insert(position);
        group.m_sweeps.swap(moved);
    }
}

void CDataModule::RenumberBlocks()
{
    int position = 0;
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list) {
        if (block->m_block_number != position) {
            block->m_block_number = position;
            std::lock_guard<std::mutex> lock(block->GetMarksMutex());
            for (CMark& mark : block->m_marks)
                mark.m_block_number = position;
        }
        ++position;
    }
}
