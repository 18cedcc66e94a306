// Edits of the displayed marks and the artifact regions between the cursors.
#include "CDataModule.h"
#include "ZvoErrorCodes.h"

#include "CDisplayChannel.h"
#include "CSampleIndex.h"
#include "CTraceLog.h"
#include "CZvoUiHook.h"

namespace {

// A sample index of a block from a time within it, at the block's own speed.
int64_t SampleAt(const CBlock& block, double in_block)
{
    return CSampleIndex::Truncated(in_block * block.m_acq_settings.m_speed);
}

} // namespace

int CDataModule::SetMarkText(int mark_index, wxString& text)
{
    if (IsLive())
        return 0;
    for (const CMark& mark : DisplayedMarksMatching(mark_index)) {
        if (mark.m_block_number < 0)
            continue;
        for (const std::unique_ptr<COnlineBlock>& block : m_block_list) {
            if (block->SetMarkText(mark.m_block_number, static_cast<int>(mark.m_mark_id), text) == 0)
                return 0;
        }
    }
    return 0;
}

int CDataModule::DeleteMark(int mark_index)
{
    if (!IsLive()) {
        for (const CMark& mark : DisplayedMarksMatching(mark_index)) {
            if (mark.m_block_number < 0)
                continue;
            for (const std::unique_ptr<COnlineBlock>& block : m_block_list) {
                if (block->DeleteMark(mark.m_block_number, static_cast<int>(mark.m_mark_id)) == 0)
                    return 0;
            }
        }
    }
    UpdateTotalRecordingTime();
    return 0;
}

int CDataModule::SetMarkPosition(int mark_index, int mapped_ch_index, double ch_ypos)
{
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxString::Format(
            "CDataModule::SetMarkPosition Enter :mark_index = %d ,mapped_ch_index = %d, ch_ypos = %f\n", mark_index,
            mapped_ch_index, ch_ypos));
    const std::vector<CMark> matching = DisplayedMarksMatching(mark_index);
    if (matching.empty())
        return ERROR_INVALID_MARK;
    const CMark& mark = matching.front();
    const int id = static_cast<int>(mark.m_mark_id);
    if (mark.m_block_number == -1 && IsLive()) {
        COnlineBlock* block = RecordingBlock();
        if (!block || block->EditMark(block->m_block_number, id, mapped_ch_index, ch_ypos) != 0)
            return ERROR_INVALID_MARK;
        std::unique_lock<std::mutex> lock = LockDisplayedMarks();
        for (CMark& shown : m_mark_container) {
            if (shown.m_mark_id == mark.m_mark_id) {
                shown.m_channel = mapped_ch_index;
                shown.SetChYPos(ch_ypos);
                break;
            }
        }
        return 0;
    }
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list) {
        if (block->EditMark(mark.m_block_number, id, mapped_ch_index, ch_ypos) == 0)
            return 0;
    }
    return ERROR_INVALID_MARK;
}

void CDataModule::ResetDisplayedMarksLocation()
{
    std::vector<CMark> shown;
    {
        std::unique_lock<std::mutex> lock = LockDisplayedMarks();
        shown = m_mark_container;
    }
    for (std::vector<CMark>::const_iterator mark = shown.begin(); mark != shown.end(); ++mark) {
        for (const std::unique_ptr<COnlineBlock>& block : m_block_list)
            block->ResetMarkLocation(mark->m_block_number, mark);
    }
}

// ---- Artifact regions --------------------------------------------------------------------------

int CDataModule::AddArtifactRegion(int channel)
{
    long c1 = -1;
    long c2 = -1;
    m_display_window.GetCursorPosition(c1, c2);
    if (m_display_channels.empty() || c1 < 0 || c2 < 0)
        return 0;
    const TimelinePoint first = PointAt(CursorFileTime(c1));
    const TimelinePoint second = PointAt(CursorFileTime(c2));
    if (first.block == m_block_list.end() || second.block == m_block_list.end())
        return 0;
    COnlineBlock& from = **first.block;
    COnlineBlock& to = **second.block;
    const int64_t i1 = SampleAt(from, first.in_block);
    const int64_t i2 = SampleAt(to, second.in_block);
    if (first.block == second.block) {
        from.AddArtifactRegion(i1, i2, channel);
        return 0;
    }
    from.AddArtifactRegion(i1, -1, channel);
    to.AddArtifactRegion(0, i2, channel);
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list) {
        if (block->m_block_number > from.m_block_number && block->m_block_number < to.m_block_number)
            block->AddArtifactRegion(0, -1, channel);
    }
    return 0;
}

int CDataModule::AddAutoChannelArtifactRegion(float high, float low, int channel)
{
    if (m_display_channels.empty())
        return 0;
    CZvoUiHook::BusyCursor busy;
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list) {
        if (block->UpdateChannelData(m_acquisition_settings, m_progress) == 47)
            continue;
        block->AddAutoChannelArtifactRegion(high, low, channel);
    }
    return 0;
}

int CDataModule::DeleteArtifactRegion(int channel)
{
    long c1 = -1;
    long c2 = -1;
    m_display_window.GetCursorPosition(c1, c2);
    if (c1 < 0 || c2 < 0)
        return 0;
    const TimelinePoint point = PointAt(CursorFileTime(c1));
    if (point.block != m_block_list.end())
        (*point.block)->DeleteArtifactRegion(SampleAt(**point.block, point.in_block), channel);
    return 0;
}

int CDataModule::DeleteAllArtifacts()
{
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list)
        block->DeleteAllArtifacts();
    return 0;
}
