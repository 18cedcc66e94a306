// Marks added while recording, at the cursor and from the preset keys, the file-wide list
// of marks with their times, and the marks an analysis adds.
#include "CDataModule.h"
#include "ZvoErrorCodes.h"

#include "CDisplayChannel.h"
#include "CDocumentPasses.h"

#include <wx/intl.h>

namespace {

constexpr int AUDIT_MARK = 3;
constexpr int NUM_F_KEYS = 12;
constexpr int LAST_ALT_KEY = 21;

} // namespace

int CDataModule::AddOnlineMark(const wxString& text, int channel, long sample_index, MARK_TYPE type)
{
    if (m_display_paused.load(std::memory_order_acquire))
        return AddOfflineMark(text, channel);
    // Placed at the sample recorded when it was asked for; while previewing the worker
    // places it once saving begins (the preview's samples are dropped then).
    int64_t index = sample_index;
    if (index < 0 && (m_record.load(std::memory_order_acquire) & RECORD_SAVING))
        index = GetRecordedPointCount();
    m_mark_type = type;
    QueueOnlineMark(text, channel, index, type);
    WriteAuditData(AUDIT_MARK, _("Added Mark: ") + text);
    return 0;
}

int CDataModule::AddOfflineMark(const wxString& text, int channel)
{
    WriteAuditData(AUDIT_MARK, _("Added Mark: ") + text);
    long c1 = -1;
    long c2 = -1;
    m_display_window.GetCursorPosition(c1, c2);
    if (c1 < 0)
        return CODE_NO_CURSOR;
    const TimelinePoint point = PointAt(CursorFileTime(c1));
    int result = 0;
    if (point.block != m_block_list.end())
        result = (*point.block)->AddMark(text, point.in_block, channel);
    UpdateTotalRecordingTime();
    return result;
}

wxString CDataModule::GetPresetMarkText(int preset) const
{
    if (preset >= 0 && static_cast<size_t>(preset) < m_preset_marks.GetCount())
        return m_preset_marks[static_cast<size_t>(preset)];
    if (preset >= 0 && preset < NUM_F_KEYS)
        return wxString::Format("F%d", preset + 1);
    if (preset >= NUM_F_KEYS && preset <= LAST_ALT_KEY)
        return wxString::Format("Alt%d", preset - NUM_F_KEYS);
    return wxString::Format(_("Mark%d"), preset + 1);
}

int CDataModule::OnAddPresetMark(int preset)
{
    const wxString text = GetPresetMarkText(preset);
    if (IsLive())
        AddOnlineMark(text, -1, -1, MARK_ORDINARY);
    else
        AddOfflineMark(text, -1);
    WriteAuditData(AUDIT_MARK, _("Added PresetMark: ") + text);
    return 0;
}

std::vector<MarkValueTime>* CDataModule::GetMarkTimeVector(bool recompute)
{
    if (recompute)
        UpdateTotalRecordingTime();
    return &m_mark_time_vector;
}

void CDataModule::UpdateMarksinBlocks()
{
    double running = 0.0;
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list)
        block->SetMarkValuesAndTimes(m_mark_time_vector, running);
    UpdateTotalRecordingTime();
}

int CDataModule::AddAutomarks(CAutoMarkData& data, wxString& report)
{
    const int result = DocumentPasses().AddAutomarks(data, report, m_display_settings, m_progress);
    UpdateTotalRecordingTime();
    return result;
}

void CDataModule::AddLactateMarks(std::map<float, float>& values)
{
    if (m_block_list.empty())
        return;
    m_block_list.back()->AddLactateMarks(values);
    UpdateTotalRecordingTime();
}
