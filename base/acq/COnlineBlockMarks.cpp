// COnlineBlock: marks, events, the switch from preview, pause, resume and stop.
#include "COnlineBlock.h"

#include "CDisplayChannel.h"
#include "CUserParameters.h"
#include "PlurimondDefines.h"
#include "ZvoQueueEvent.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/log.h>
#include <wx/wfstream.h>

#include <memory>

namespace {

// The channel that a field such as "A1", "S2", "D1" or "C3" names (CMark's suffix rule:
// the letter is the channel category, the number counts channels from 1 as the user
// interface does). Mark texts come from macros and from the marking server, so a field
// whose number is missing or not a plain decimal, or whose channel lies outside the 256
// mapped indices, names no channel: false, and the caller keeps the channel it had.
bool ChannelOfField(const wxString& field, int& channel)
{
    const wxString number = field.Mid(1);
    if (number.empty() || number.length() > 3)
        return false;
    for (const wxUniChar c : number) {
        if (c < '0' || c > '9')
            return false;
    }
    int mapped = channel;
    if (!CMark::ChannelFromSuffix(field, mapped) || mapped < 0 || mapped >= CBlock::NUM_MAPPED_CHANNELS)
        return false;
    channel = mapped;
    return true;
}

} // namespace

// ---- Marks.

int COnlineBlock::AddOnlineMark(wxString text, int channel, int64_t index, bool, MARK_TYPE type)
{
    if (index < 0)
        index = GetSampleCount();
    const std::vector<wxString> fields = CMark::CaretFields(text);
    std::vector<CMark> marks;
    if (fields.size() <= 1) {
        marks.emplace_back(text, m_block_number, static_cast<long>(index), channel, true, type);
    } else {
        for (size_t k = 1; k < fields.size(); ++k) {
            ChannelOfField(fields[k], channel);
            marks.emplace_back(fields[0], m_block_number, static_cast<long>(index), channel, true, type);
            ++index;
        }
    }
    // Marks of one call stay together in every list and in the file.
    std::lock_guard<std::mutex> lock(GetMarksMutex());
    std::unique_ptr<wxFFileOutputStream> file;
    if (!m_block_folder.empty()) {
        wxLogNull quiet;
        file = std::make_unique<wxFFileOutputStream>(FolderFile(MARK_FILE), wxT("ab+"));
    }
    for (const CMark& mark : marks) {
        m_marks.push_back(mark);
        if (file && file->IsOk()) {
            wxCLocaleTextOutputStream out(*file, wxEOL_NATIVE, wxConvUTF8);
            mark.WriteMark(out, 0, 1);
        }
        if (p_mark_vector)
            p_mark_vector->push_back(mark);
    }
    return 0;
}

// ---- Events.

int COnlineBlock::CheckIFEventOccured()
{
    const int count = std::min<int>(m_num_events, static_cast<int>(m_events.size()));
    for (int i = 0; i < count; ++i) {
        CEvent& event = m_events[static_cast<size_t>(i)];
        if (!event.CheckEvent(m_current_values, p_user_parameters))
            continue;
        const bool macro_action = event.m_action >= 0 && event.m_action <= CEvent::ACTION_LAST_MACRO;
        const bool awaited =
            p_user_parameters && i == p_user_parameters->m_wait_until_next_event.load(std::memory_order_acquire);
        if (macro_action || awaited)
            ZvoQueueEvent(*this, wxEVT_ZVO_DATA_EVENT_DETECTED, i);
        if (event.m_add_mark)
            AddOnlineMark(event.m_mark_text, -1, -1, false, MARK_EVENT);
        // Only the first 32 events can be named by a mask; enabling comes first, so an event
        // named in both masks ends disabled.
        const std::bitset<32> enable = event.m_enable_events;
        const std::bitset<32> disable = event.m_disable_events;
        const int named = std::min(count, 32);
        for (int j = 0; j < named; ++j) {
            if (enable.test(static_cast<size_t>(j)))
                m_events[static_cast<size_t>(j)].Enable(true);
        }
        for (int j = 0; j < named; ++j) {
            if (disable.test(static_cast<size_t>(j)))
                m_events[static_cast<size_t>(j)].Enable(false);
        }
    }
    return 0;
}

// ---- Preview, pause, resume and stop.

void COnlineBlock::SwitchFromPreviewToRecording()
{
    ClearChannelData();
    UpdateBlockStartTime();
    WriteBlockSettingsFile();
}

void COnlineBlock::PauseData()
{
    for (CDataChannel* channel : m_all_channels)
        channel->PauseData();
    for (CComputedDataChannel& channel : m_comp_channels)
        channel.PauseData();
}

void COnlineBlock::ResumeData()
{
    for (CDataChannel* channel : m_all_channels)
        channel->ResumeData();
    for (CComputedDataChannel& channel : m_comp_channels)
        channel.ResumeData();
}

int COnlineBlock::Stop(std::vector<CDisplayChannel>& displays)
{
    if (m_sweep_points >= 0)
        SetSampleCount(m_sweep_points);
    DeleteOnlineCircularBuffer();
    for (CDisplayChannel& display : displays)
        display.SetOnlineData(nullptr, 0, 0, nullptr);
    // The start index is shared by every display.
    if (!displays.empty())
        displays.front().SetStartIndex(0, -1, true, 0);
    return 0;
}
