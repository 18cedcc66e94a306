// Edits of channels: hiding, deleting computed channels, inversion, calibration and
// baseline of the stored data, and the stimulator protocols.
#include "CDataModule.h"
#include "ZvoErrorCodes.h"

#include "CDisplayChannel.h"
#include "CPlurimondConstants.h"
#include "CTraceLog.h"
#include "ZvoDataModuleEvents.h"

#include <algorithm>

namespace {

constexpr int FIRST_COMPUTED = CAcquisitionSettings::FIRST_COMPUTED_INDEX;
constexpr int LAST_MAPPED = CAcquisitionSettings::NUM_MAPPED_CHANNELS - 1;

// Any kind outside 0 to 3 gives an empty text, so the trace line in SetCalibrationFunction can be
// built from an unchecked ch_type without reading past the name table.
wxString KindName(int kind)
{
    return kind >= 0 && kind < 4 ? CPlurimondConstants::m_ch_type_Strings[kind] : wxString();
}

} // namespace

// Clears the channel's bit in m_displayed and nothing else: the channel's settings and its
// recorded samples stay. An index outside 0 to LAST_MAPPED is ignored with a result of 0, because
// bitset::reset throws on a position beyond its size.
int CDataModule::HideChannel(int ch_mapped_index, bool forget_position)
{
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxString::Format("CDataModule::HideChannel:ch_mapped_index = %d \n", ch_mapped_index));
    if (ch_mapped_index < 0 || ch_mapped_index > LAST_MAPPED)
        return 0;
    m_acquisition_settings.m_displayed.reset(static_cast<size_t>(ch_mapped_index));
    // The units record keeps no display position of its own: forgetting the place changes
    // nothing more.
    (void)forget_position;
    return 0;
}

// ch_index counts computed channels from 0, while their display bits start at FIRST_COMPUTED, so
// index 2 owns bit FIRST_COMPUTED + 2. Calibration, settings and display bit must all close the
// gap together, or the channels after the deleted one would take over each other's entries.
int CDataModule::DeleteCompChannel(int ch_index)
{
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxString::Format("CDataModule::DeleteCompChannel:ch_index = %d \n", ch_index));
    int refused = 0;
    if (RefuseWhileWorker(refused))
        return refused;
    CAcquisitionSettings& s = m_acquisition_settings;
    if (ch_index < 0 || static_cast<size_t>(ch_index) >= s.m_comp_calibration.size())
        return CODE_INVALID_CHANNEL;
    const size_t n = static_cast<size_t>(ch_index);
    s.m_comp_calibration.erase(s.m_comp_calibration.begin() + static_cast<std::ptrdiff_t>(n));
    // The settings list may be shorter than the calibration list, so its entry is erased only when
    // there is one.
    if (n < s.m_comp_settings.size())
        s.m_comp_settings.erase(s.m_comp_settings.begin() + static_cast<std::ptrdiff_t>(n));
    // The display bits of the computed channels after it move down one place.
    for (int j = ch_index; j <= LAST_MAPPED - FIRST_COMPUTED - 1; ++j)
        s.m_displayed[static_cast<size_t>(FIRST_COMPUTED + j)] =
            s.m_displayed[static_cast<size_t>(FIRST_COMPUTED + j + 1)];
    OnAcquisitionSettingsChanged(true);
    // The shift reads up to LAST_MAPPED but writes only up to the place below it, so the top bit
    // still holds its old value and is cleared here.
    s.m_displayed.reset(LAST_MAPPED);
    if (CTraceLog::IsEnabled())
        CTraceLog::Append("CDataModule::DeleteCompChannel: Exit \n");
    return 0;
}

// While live, only the block being recorded is inverted and no event is posted. Otherwise the
// inversion goes through every stored block, and one event afterwards announces the changed data.
int CDataModule::InvertChannel(int ch_type, int mapped_index)
{
    if (IsLive()) {
        if (COnlineBlock* block = RecordingBlock())
            block->InvertChannel(ch_type, mapped_index, false);
        return 0;
    }
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list)
        block->InvertChannel(ch_type, mapped_index, true);
    PostEvent(wxEVT_ZVO_ON_DATA_CHANGED);
    return 0;
}

// Hands the units to the recording block when live, to every stored block with all_blks, or else
// to the single block under the earlier cursor. The module's own record of the channel is a
// separate, second step.
int CDataModule::SetCalibrationFunction(const CChannelUnitsSettings& units, int ch_type, int ch_index, long cur1,
                                        long cur2, bool all_blks, bool next_blk)
{
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxString::Format("CDataModule::SetCalibrationFunction: ch_type= %s ,ch_index= %d,cur1= %d "
                                           ",cur2= %d,all_blks= %d,next_blk= %d, slope= %f, offset = %f\n",
                                           KindName(ch_type), ch_index, static_cast<int>(cur1), static_cast<int>(cur2),
                                           all_blks ? 1 : 0, next_blk ? 1 : 0, units.m_slope, units.m_offset));
    if (ch_index < 0)
        return ERROR_CHANNEL_INFORMATION;
    const bool live = IsLive();
    if (live) {
        if (COnlineBlock* block = RecordingBlock())
            block->SetCalibrationFunction(units, ch_type, ch_index, true);
    } else if (all_blks) {
        for (const std::unique_ptr<COnlineBlock>& block : m_block_list)
            block->SetCalibrationFunction(units, ch_type, ch_index, true);
    } else {
        if (cur1 < 0 || cur2 < 0)
            return ERROR_INVALID_BLOCK;
        // The cursors may come in either order: with cur1 = 900 and cur2 = 400 the block at 400 is
        // calibrated. A time outside all blocks calibrates none, yet the step for the module's
        // record below still follows.
        const TimelinePoint point = PointAt(CursorFileTime(std::min(cur1, cur2)));
        if (point.block != m_block_list.end())
            (*point.block)->SetCalibrationFunction(units, ch_type, ch_index, true);
    }
    // A live calibration goes into the module's record whatever next_blk says; one of stored data
    // does so only when next_blk asks for it.
    if (!live && !next_blk)
        return 0;
    std::vector<CChannelUnitsSettings>* records = m_acquisition_settings.UnitsOfKind(ch_type);
    // A kind without a units list in the settings has no record to replace, which counts as
    // success.
    if (!records)
        return 0;
    if (static_cast<size_t>(ch_index) >= records->size())
        return ERROR_CHANNEL_INFORMATION;
    (*records)[static_cast<size_t>(ch_index)] = units;
    return 0;
}

// The cursors mark a stretch within one block, and the same stretch, measured from each block's
// own start, is used in every block. With a block starting at 10 s and cursors at 12 s and 13 s,
// each block gets the range 2 s to 3 s.
int CDataModule::SetBaselineForAllSweeps(int mapped_index, long cur1, long cur2, double new_baseline, int ch_type)
{
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(
            wxString::Format("CDataModule::SetBaselineForAllSweeps: ch_index= %d,cur1= %d ,cur2= %d, new_baseline= %f",
                             mapped_index, static_cast<int>(cur1), static_cast<int>(cur2), new_baseline));
    if (mapped_index < 0)
        return ERROR_CHANNEL_INFORMATION;
    if (IsLive())
        return 0;
    if (cur1 < 0 || cur2 < 0)
        return ERROR_INVALID_BLOCK;
    if (m_block_list.empty())
        return 0;
    const TimelinePoint first = PointAt(CursorFileTime(std::min(cur1, cur2)));
    const TimelinePoint second = PointAt(CursorFileTime(std::max(cur1, cur2)));
    // Times within a block only form a range when both are counted from the same block start, so
    // cursors in different blocks are refused before anything is changed.
    if (first.block == m_block_list.end() || first.block != second.block)
        return CODE_ACROSS_BLOCKS;
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list) {
        block->UpdateChannelData(m_acquisition_settings, m_progress);
        block->SetBaselineForAllSweeps(mapped_index, first.in_block, second.in_block, new_baseline, ch_type);
    }
    return 0;
}

// The module's settings take the protocols at once. The devices get them directly only when there
// is no worker and nothing is live; otherwise they are queued for the worker.
void CDataModule::SetDacSettingsVector(std::vector<CDacChannelSettings>& settings, unsigned int mask, bool flag)
{
    m_acquisition_settings.SetDacSettings(settings);
    if (m_thread || IsLive()) {
        // The devices are the worker's while it runs: it hands them the protocols, then
        // starts the outputs, at its next pass.
        {
            std::lock_guard<std::mutex> lock(m_request_mutex);
            // A second call before the worker's next pass replaces the queued protocols, so the
            // latest set counts.
            m_queued_dac_settings = settings;
            m_requests_pending.store(m_requests_pending.load(std::memory_order_relaxed) | PENDING_DAC_PROTOCOLS,
                                     std::memory_order_release);
        }
        m_dac_start_flag.store(flag, std::memory_order_release);
        // Start bits add up until they are taken: calls with masks 1 and 4 leave 5. They are set
        // after the protocols are queued, so a worker that sees them can find the matching
        // protocols.
        m_dac_start_mask.fetch_or(mask, std::memory_order_acq_rel);
        return;
    }
    m_acquisition_module.SetDacSettingsVector(m_acquisition_settings.m_dac_settings);
    m_acquisition_module.StartDacs(m_dac_start_mask.exchange(0, std::memory_order_acq_rel), true, true);
}
