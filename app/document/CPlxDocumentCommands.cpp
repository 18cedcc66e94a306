// Document commands of the main frame that the data module carries out.
#include "CPlxDocument.h"
#include "ZvoErrorCodes.h"

#include "CPlurimondConstants.h"
#include "CProgressSink.h"
#include "CTraceLog.h"
#include "PlurimondDefines.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

constexpr int ACQUIRING = 0x10;
// A start that failed for want of a unit, or on a unit's command, is tried once more after
// a hardware search that finds exactly one unit, this long after it.
constexpr unsigned long START_RETRY_WAIT_MS = 100;

// Moves a units record's baseline by d: its offset and both ends of its display range.
void ShiftUnitsBy(CChannelUnitsSettings& units, double d)
{
    units.m_offset += d;
    units.m_display_max = units.m_display_max + d;
    units.m_display_min = units.m_display_min + d;
}

// The first mapped index of a channel kind; -1 for no kind.
int FirstIndexOfKind(int kind)
{
    return kind >= 0 && kind <= CDisplayChannel::MAX_CH_TYPE ? CPlurimondConstants::CHANNEL_START_INDEX[kind] : -1;
}

// Removes the first entry of that mapped index.
void RemoveFirstEntryOf(std::vector<Dspl_Channel_info>& entries, int mapped_index)
{
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [mapped_index](const Dspl_Channel_info& e) { return e.m_ch_index == mapped_index; });
    if (it != entries.end())
        entries.erase(it);
}

} // namespace

// The current-settings file is written (when asked, or when there is none) and read back
// into the emptied data module; a failed read is answered by writing the file anew and
// reading once more.
int CPlxDocument::NewFile(bool save_settings_first)
{
    // Without a user folder there is no current-settings file to write.
    const wxString path = CurrentSettingsPath();
    if (!path.empty() && (save_settings_first || !wxFileExists(path)))
        SaveFile(path, true, true);
    m_data_module.OnNewFile();
    if (ReadCurrentSettings(path) == 0)
        return 0;
    if (!path.empty())
        SaveFile(path, true, true);
    m_data_module.OnNewFile();
    return ReadCurrentSettings(path);
}

// The current-settings file replaces the document, without its journal entries; without
// a user folder there is none to read.
int CPlxDocument::ReadCurrentSettings(const wxString& path)
{
    if (path.empty())
        return ERROR_OPENING_FOR_READING;
    bool incomplete = false;
    return LoadFile(path, incomplete, false, false);
}

int CPlxDocument::StartRecording(int request)
{
    int result = m_data_module.Start(request, m_display_time, false);
    if (result != CODE_NO_DEVICE && result != CODE_COMMAND_FAILED)
        return result;
    if (FindHardware(true, false) != 1)
        return result;
    wxMilliSleep(START_RETRY_WAIT_MS);
    return m_data_module.Start(request, m_display_time, false);
}

// The run is stopped and kept: its block stays in the file and the stop is announced.
int CPlxDocument::StopRecording()
{
    return m_data_module.Stop(true);
}

void CPlxDocument::SetProgressSink(CProgressSink* sink)
{
    m_data_module.SetProgressSink(sink);
    if (sink)
        sink->Step(0);
}

// Marks of a running recording are queued for its worker; the caller never waits.
void CPlxDocument::AddOnlineMark(const wxString& text, int channel, long position, MARK_TYPE kind)
{
    if (!text.Contains(wxT("%")))
        CTraceLog::Append(wxT("CPlxDocument::AddOnlineMark:") + text + wxString::Format(wxT(", ch= %d \n"), channel));
    m_data_module.AddOnlineMark(text, channel, position, kind);
}

int CPlxDocument::HideChannel(int mapped_index)
{
    if (!IsDefaultView()) {
        CMainWinChView& view = m_main_window_view[static_cast<size_t>(m_current_view)];
        view.HideChannel(mapped_index);
        for (Dspl_Channel_info& entry : view.m_chart_channels)
            entry.m_p_dspl_channel = m_data_module.FindDsplChannelByMappedIndex(entry.m_ch_index);
        for (Dspl_Channel_info& entry : view.m_voltmeter_channels)
            entry.m_p_dspl_channel = m_data_module.FindDsplChannelByMappedIndex(entry.m_ch_index);
        return 0;
    }
    const int answer = m_ui->MessageBox(wxGetTranslation("Hiding a Channel in Default view will disable the channel "
                                                         "for all view\n Do you want to continue ?"),
                                        wxGetTranslation("Hide Channel Dialog"), wxYES_NO);
    if (answer != wxYES)
        return 0;
    const int result = m_data_module.HideChannel(mapped_index, true);
    if (!m_main_window_view.empty()) {
        RemoveFirstEntryOf(m_main_window_view.front().m_chart_channels, mapped_index);
        RemoveFirstEntryOf(m_main_window_view.front().m_voltmeter_channels, mapped_index);
    }
    OnAcquisitionSettingsChanged();
    return result;
}

int CPlxDocument::DeleteCompChannel(int ch_index)
{
    const int answer = m_ui->MessageBox(wxGetTranslation("Are you sure you want to delete this Computed Channel?"),
                                        wxGetTranslation("Delete Channel"), wxYES_NO | wxICON_QUESTION);
    if (answer != wxYES)
        return 0;
    const int result = m_data_module.DeleteCompChannel(ch_index);
    OnAcquisitionSettingsChanged();
    return result;
}

int CPlxDocument::SetBaseline(const CDisplayChannel* channel, int mapped_index, long cursor1, long cursor2)
{
    if (!channel)
        return 0;
    const int kind = channel->m_ch_type;
    const double mean = channel->GetMeanValue(cursor1, cursor2);
    double value = mean;
    bool next_block = false;
    int choice = -1;
    if (!m_ui->AskOffset(mean, value, next_block, choice))
        return 0;
    switch (choice) {
    case 0:
    case 1: {
        // A channel without a units record has no calibration to shift.
        if (!channel->m_units_settings || FirstIndexOfKind(kind) < 0)
            return ERROR_CHANNEL_INFORMATION;
        CChannelUnitsSettings units(*channel->m_units_settings);
        ShiftUnitsBy(units, value - mean);
        return m_data_module.SetCalibrationFunction(units, kind, mapped_index - FirstIndexOfKind(kind), cursor1,
                                                    cursor2, choice == 1, next_block);
    }
    case 2:
        return m_data_module.SetBaselineForAllSweeps(mapped_index, cursor1, cursor2, value, kind);
    case 3:
        if (m_current_view < 0 || static_cast<size_t>(m_current_view) >= m_main_window_view.size())
            return 0;
        for (const Dspl_Channel_info& entry :
             m_main_window_view[static_cast<size_t>(m_current_view)].m_chart_channels) {
            const CDisplayChannel* shown = entry.m_p_dspl_channel;
            if (!shown || !shown->m_units_settings || FirstIndexOfKind(shown->m_ch_type) < 0)
                continue;
            CChannelUnitsSettings units(*shown->m_units_settings);
            ShiftUnitsBy(units, value - shown->GetMeanValue(cursor1, cursor2));
            m_data_module.SetCalibrationFunction(units, shown->m_ch_type,
                                                 shown->m_mapped_index - FirstIndexOfKind(shown->m_ch_type), cursor1,
                                                 cursor2, false, next_block);
        }
        return 0;
    default:
        return 0;
    }
}

bool CPlxDocument::IsThereDataInFile(bool warn)
{
    if (m_data_module.GetTotalRecordedTime() > 0)
        return true;
    if (warn)
        m_ui->MessageBox(wxGetTranslation("Warning!!!. No data recorded in file."), wxGetTranslation("Message"), wxOK);
    return false;
}

void CPlxDocument::OnAutoScaleAll()
{
    if (m_data_module.GetDisplayedChannelsIndices().none() || m_main_window_view.empty())
        return;
    const bool live = (m_data_module.GetRecordFlags() & ACQUIRING) != 0;
    for (const Dspl_Channel_info& entry : m_main_window_view.front().m_chart_channels) {
        if (entry.m_p_dspl_channel)
            entry.m_p_dspl_channel->AutoScale(live);
    }
}

bool CPlxDocument::IsRecordingInScopeMode()
{
    m_acquisition_mode = m_data_module.GetAcquisitionMode();
    return (m_data_module.GetRecordFlags() & ACQUIRING) && m_acquisition_mode != 0 && m_acquisition_mode != 4;
}
