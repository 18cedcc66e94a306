// COnlineBlock: construction and the set-up before a recording.
#include "COnlineBlock.h"
#include "ZvoErrorCodes.h"

#include "CDisplayChannel.h"
#include "CTraceLog.h"
#include "CZvoMessageHook.h"
#include "CZvoOnlineBPCalc.h"
#include "CZvoOnlineCalcData.h"
#include "CZvoOnlineMBCartCalc.h"
#include "CZvoOnlineMixingChamberCalc.h"
#include "CZvoOnlineOSBCalc.h"
#include "CZvoOnlinePVLoopCalc.h"
#include "CProgressSink.h"
#include "PlurimondDefines.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>

wxDEFINE_EVENT(wxEVT_ZVO_DATA_EVENT_DETECTED, wxThreadEvent);

COnlineBlock::COnlineBlock() : CBlock(), wxEvtHandler(), m_published_count(0)
{
    ResetOnlineState();
}

COnlineBlock::COnlineBlock(const COnlineBlock& other) : CBlock(other), wxEvtHandler(), m_published_count(0)
{
    ResetOnlineState();
}

COnlineBlock& COnlineBlock::operator=(const COnlineBlock& other)
{
    if (this != &other)
        CBlock::operator=(other);
    m_progress = nullptr;
    return *this;
}

// The pending posts of this handler go with it (the toolkit's handler destructor drops
// them); the calculators are the block's own, the records are not.
COnlineBlock::~COnlineBlock()
{
    m_online_calculators.clear();
    m_online_calc_data.clear();
}

void COnlineBlock::ResetOnlineState()
{
    m_online_buffer_size = 0;
    m_online_index = 0;
    m_pretrigger_index = 0;
    m_pretrigger_buffer.clear();
    m_num_analog_ch = m_num_dac_ch = m_num_din_ch = m_num_comp_ch = m_num_real_ch = 0;
    m_num_events = 0;
    std::fill(std::begin(m_current_values), std::end(m_current_values), 0.0f);
    std::fill(std::begin(m_device_frame), std::end(m_device_frame), 0.0f);
    std::fill(std::begin(m_channel_index), std::end(m_channel_index), 0);
    m_events.clear();
    m_trigger_event = CEvent();
    m_sweep_points = -1;
    m_next_frame_starts_sweep = false;
    m_pretrigger_points = 0;
    m_delay_points = 0;
    m_pretrigger_buffer_length = 0;
    m_progress = nullptr;
    m_online_calc_data.clear();
    m_online_calculators.clear();
    m_num_online_calculators = 0;
    m_online_buffers.fill(nullptr);
    m_acquisition_mode = MODE_CHART;
}

void COnlineBlock::SetSampleCount(int64_t count)
{
    m_acq_settings.m_num_points = count;
    m_published_count.store(count, std::memory_order_release);
}

wxString COnlineBlock::FolderFile(const wxString& name) const
{
    return m_block_folder + wxFILE_SEP_PATH + name;
}

void COnlineBlock::ShowStatus(CProgressSink* sink, const wxString& text)
{
    CProgressSink::Or(sink).Message(text);
}

// ---- Set-up.

int COnlineBlock::SetupChannels(const CAcquisitionSettings& settings, const wxString& folder, int,
                                const std::vector<CDisplayChannel>& displays, int& run_state, unsigned ring_length,
                                CProgressSink* sink, int acquisition_mode)
{
    m_progress = sink;
    m_acquisition_mode = acquisition_mode;
    const bool chart = acquisition_mode == MODE_CHART || acquisition_mode == MODE_MULTIPLE_CHART;
    m_sweep_points = chart ? -1 : 0;
    m_next_frame_starts_sweep = false;
    CTraceLog::Append("COnlineBlock::SetupChannels entered\n");
    ShowStatus(sink, _("Creating Buffer Files"));
    {
        wxLogNull quiet;
        if (!wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, 0777, 0))
            return ERROR_CREATING_ONLINE_FOLDER;
    }

    m_block_folder = folder;
    {
        std::lock_guard<std::mutex> lock(GetMarksMutex());
        WriteMarksFileHeader();
        m_marks.clear();
    }
    m_acq_settings = settings;
    SetSampleCount(0);

    ShowStatus(sink, _("Setting Up Channels"));
    SetupDataChannels();
    m_display_data.resize(NUM_MAPPED, nullptr);
    m_online_buffers.fill(nullptr);

    m_num_analog_ch = static_cast<int32_t>(m_analog_channels.size());
    m_num_dac_ch = static_cast<int32_t>(m_dac_channels.size());
    m_num_din_ch = static_cast<int32_t>(m_din_channels.size());
    m_num_real_ch = static_cast<int32_t>(m_all_channels.size());
    // The channel table holds the raw channels, then the computed ones.
    m_num_comp_ch =
        static_cast<int32_t>(std::min<size_t>(m_comp_channels.size(), static_cast<size_t>(NUM_MAPPED - m_num_real_ch)));
    m_num_events = static_cast<int32_t>(m_events.size());
    m_online_buffer_size = static_cast<int32_t>(std::min<unsigned>(ring_length, INT32_MAX));
    ShowStatus(sink, _("Setting Up Channels: Allocating Memory"));

    const int multiplier = acquisition_mode == MODE_AVERAGED_SCOPE ? 2 : 1;
    int result = 0;
    for (int i = 0; i < m_num_real_ch; ++i) {
        if (SetupRealChannel(i, displays, multiplier) != 0)
            result = ERROR_OPENING_BUFFER_FOR_WRITING;
    }
    for (int i = 0; i < m_num_comp_ch; ++i)
        SetupComputedChannel(i, displays, multiplier);
    ShowStatus(sink, _("Setting Up Channels: Allocating Memory: Done"));
    UpdateBlockStartTime();

    const bool settings_written = WriteBlockSettingsFile();
    SetupRestartChannels(run_state);
    if (!settings_written) {
        const wxString text =
            wxT("COnlineBlock::SetupChannels: Error creating temporary Block Settings file at: ") + folder;
        CTraceLog::Append(text + "\n");
        CZvoMessageHook::ShowMessage(text, _("Message"), wxOK | wxCENTRE);
        return ERROR_OPENING_BUFFER_FOR_WRITING;
    }
    ShowStatus(sink, _("Setting Up Channels: Done"));
    CTraceLog::Append("COnlineBlock::SetupChannels exit\n");
    return result;
}

// Called with the marks mutex held. A marks file that cannot be created gets no header;
// the marks still go to the lists.
void COnlineBlock::WriteMarksFileHeader()
{
    wxLogNull quiet;
    wxFileOutputStream file(FolderFile(MARK_FILE));
    if (!file.IsOk())
        return;
    {
        wxCLocaleTextOutputStream out(file, wxEOL_NATIVE, wxConvUTF8);
        CMark().WriteHeader(out);
    }
    file.Close();
}

// The block's settings without display time and cursors; false when the file cannot be
// created.
bool COnlineBlock::WriteBlockSettingsFile()
{
    if (m_block_folder.empty())
        return false;
    wxLogNull quiet;
    wxFileOutputStream file(FolderFile(BLK_SETTING_FILE));
    if (!file.IsOk())
        return false;
    m_acq_settings.WriteFile(file, -1.0, -1, -1);
    return file.Close();
}

// 0, or 28 when the channel's buffer file cannot be created; the channel is set up either way.
int COnlineBlock::SetupRealChannel(int i, const std::vector<CDisplayChannel>& displays, int multiplier)
{
    ShowStatus(m_progress, wxString::Format(_("Setting Up Channels: Allocating Memory for Real Channel %d"), i + 1));
    CDataChannel& channel = *m_all_channels[static_cast<size_t>(i)];
    const int result = channel.SetOnlineBufferFilename(m_block_folder);
    m_channel_index[i] = channel.GetChannelIndex();
    channel.CreateOnlineCircularBuffer(m_online_buffer_size, multiplier);
    ShowStatus(m_progress,
               wxString::Format(_("Setting Up Channels: Allocating Memory for Real Channel %d: Done Buffer"), i + 1));
    PreloadFromDisplays(channel, displays);
    ShowStatus(m_progress,
               wxString::Format(_("Setting Up Channels: Allocating Memory for Real Channel %d: Done copying old data"),
                                i + 1));
    channel.GetOnlineDisplayDataVector(m_online_buffers.data(), m_display_data);
    ShowStatus(
        m_progress,
        wxString::Format(_("Setting Up Channels: Allocating Memory for Real Channel %d: Done getting vector"), i + 1));
    return result;
}

// Computed channels get no buffer file. Their definitions reach the block's online
// calculations through the record list, for the functions that read their results.
void COnlineBlock::SetupComputedChannel(int i, const std::vector<CDisplayChannel>& displays, int multiplier)
{
    ShowStatus(m_progress,
               wxString::Format(_("Setting Up Channels: Allocating Memory for Computed Channels: %d"), i + 1));
    CComputedDataChannel& channel = m_comp_channels[static_cast<size_t>(i)];
    channel.CreateOnlineCircularBuffer(m_online_buffer_size, multiplier);
    m_channel_index[m_num_real_ch + i] = channel.GetChannelIndex();
    CCompChannelSettings& definition = m_acq_settings.m_comp_settings[static_cast<size_t>(i)];
    definition.m_online_calc_list = &m_online_calc_data;
    channel.SetOnlineCompChannelSettings(definition, m_acq_settings.m_speed, &m_marks, &GetMarksMutex(),
                                         &m_acq_settings);
    PreloadFromDisplays(channel, displays);
    channel.GetOnlineDisplayDataVector(m_online_buffers.data(), m_display_data);
    ShowStatus(m_progress,
               wxString::Format(_("Setting Up Channels: Allocating Memory for Computed Channels: %d: done"), i + 1));
}

void COnlineBlock::PreloadFromDisplays(CDataChannel& channel, const std::vector<CDisplayChannel>& displays) const
{
    for (const CDisplayChannel& display : displays) {
        if (display.m_mapped_index == channel.GetChannelIndex())
            channel.PreloadOnlineBuffer(display.GetDisplayData());
    }
}

int COnlineBlock::SetupRestartChannels(int& run_state)
{
    SetSampleCount(0);
    m_pretrigger_points = 0;
    m_pretrigger_buffer_length = 0;
    m_pretrigger_buffer.clear();
    m_pretrigger_index = 0;
    const CAcquisitionSettings& s = m_acq_settings;
    m_delay_points = s.m_sweep_wait;
    if (m_delay_points > 0)
        run_state |= RUN_DELAYED;
    if (s.m_start_mode >= 2)
        m_pretrigger_points = static_cast<int32_t>(static_cast<double>(s.m_trigger_time) * s.m_speed / 1000.0);
    if (s.m_start_mode >= 1) {
        run_state |= RUN_TRIGGERED | RUN_WAITING;
        if (m_pretrigger_points > 0) {
            const int channels = m_num_analog_ch + m_num_dac_ch + m_num_din_ch;
            m_pretrigger_buffer_length = m_pretrigger_points * channels;
            m_pretrigger_buffer.assign(static_cast<size_t>(m_pretrigger_buffer_length) + 10, 0.0f);
        }
    }
    m_trigger_event = CEvent(s.m_speed, s.m_trigger_channel, s.m_trigger_type, s.m_trigger_high, s.m_trigger_low,
                             s.m_start_mode != 0, 50);
    return 0;
}

void COnlineBlock::SetupOnlineCalculations(std::vector<CZvoOnlineCalcData*>& records, float speed)
{
    if (&records != &m_online_calc_data)
        m_online_calc_data = records;
    m_online_calculators.clear();
    for (CZvoOnlineCalcData* record : m_online_calc_data) {
        if (!record || record->m_enabled == 0)
            continue;
        const int type = record->m_type;
        if (type < CZvoOnlineCalcData::TYPE_PV_LOOP || type > CZvoOnlineCalcData::TYPE_VITAL_SIGNS)
            continue;
        record->m_sampling_rate = static_cast<double>(speed);
        if (type == CZvoOnlineCalcData::TYPE_PV_LOOP)
            m_online_calculators.push_back(std::make_unique<CZvoOnlinePVLoopCalc>(record));
        else if (type <= CZvoOnlineCalcData::TYPE_BP_LAST)
            m_online_calculators.push_back(std::make_unique<CZvoOnlineBPCalc>(record));
        else if (type == CZvoOnlineCalcData::TYPE_METABOLIC)
            m_online_calculators.push_back(std::make_unique<CZvoOnlineMBCartCalc>(record));
        else if (type == CZvoOnlineCalcData::TYPE_MIXING_CHAMBER)
            m_online_calculators.push_back(std::make_unique<CZvoOnlineMixingChamberCalc>(record, &m_acq_settings));
        else
            m_online_calculators.push_back(std::make_unique<CZvoOnlineOSBCalc>(record));
    }
    m_num_online_calculators = static_cast<int32_t>(m_online_calculators.size());
}

int COnlineBlock::GetOnlineDataToDisplay(int display_points, std::vector<CDisplayChannel>& displays)
{
    for (CDisplayChannel& display : displays) {
        const int index = display.m_mapped_index;
        const bool inside = index >= 0 && index < NUM_MAPPED;
        const std::deque<float>* ring = inside ? m_online_buffers[static_cast<size_t>(index)] : nullptr;
        const std::deque<float>* stored = inside && static_cast<size_t>(index) < m_display_data.size()
                                              ? m_display_data[static_cast<size_t>(index)]
                                              : nullptr;
        display.SetOnlineData(ring, display_points, m_online_buffer_size, stored);
    }
    return 0;
}

void COnlineBlock::UpdateBlockStartTime()
{
    const wxDateTime now = wxDateTime::UNow();
    m_acq_settings.m_start_time = now;
    m_start_time_ms.store(static_cast<int64_t>(now.GetValue().GetValue()), std::memory_order_release);
}

void COnlineBlock::ClearChannelData()
{
    for (int i = 0; i < m_num_real_ch; ++i)
        m_all_channels[static_cast<size_t>(i)]->ClearChannelData();
    for (int i = 0; i < m_num_comp_ch; ++i)
        m_comp_channels[static_cast<size_t>(i)].ClearChannelData();
    SetSampleCount(0);
}

void COnlineBlock::DeleteOnlineCircularBuffer()
{
    m_num_real_ch = 0;
    m_num_comp_ch = 0;
    for (CDataChannel* channel : m_all_channels)
        channel->DeleteOnlineCircularBuffer();
    for (CComputedDataChannel& channel : m_comp_channels)
        channel.DeleteOnlineCircularBuffer();
}

bool COnlineBlock::BufferFileWriteFailed() const
{
    return std::any_of(m_all_channels.begin(), m_all_channels.end(),
                       [](const CDataChannel* channel) { return channel->BufferFileWriteFailed(); });
}
