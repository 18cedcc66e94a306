// Lookup of display channels and the acquisition settings in use.
#include "CDataModule.h"

#include "CTraceLog.h"

// A negative index stands for the first display channel, or null when there are none. The result
// points into m_display_channels, so it must not be kept across a change of that container.
CDisplayChannel* CDataModule::FindDsplChannelByMappedIndex(const int& mapped_index)
{
    if (mapped_index < 0)
        return m_display_channels.empty() ? nullptr : &m_display_channels.front();
    for (CDisplayChannel& channel : m_display_channels) {
        if (channel.m_mapped_index == mapped_index)
            return &channel;
    }
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxString::Format("CDataModule::FindDsplChannelByMappedIndex:Not Found:  mapped_index= %d \n",
                                           mapped_index));
    return nullptr;
}

// Refused while the worker runs, before anything is touched. Otherwise the settings are taken over
// first and the rebuild comes last, so that it sees the corrected speed and list pointer.
int CDataModule::SetAcquisitionSettings(const CAcquisitionSettings& settings, bool notify)
{
    int refused = 0;
    if (RefuseWhileWorker(refused))
        return refused;
    // The caller may pass the module's own record after changing it in place; there is then
    // nothing to copy, but the speed check and the rebuild still follow.
    if (&settings != &m_acquisition_settings) {
        m_acquisition_settings = settings;
        // A record copied from elsewhere still names this module's online records.
        m_acquisition_settings.m_online_calc_list = &m_online_calc_list;
    }
    // A replay records at its file's rate, whatever speed a settings page offered.
    const double playback = m_acquisition_module.GetPlaybackSpeed();
    // A playback speed of zero or less leaves the speed of the given settings as it is.
    if (playback > 0)
        m_acquisition_settings.m_speed = playback;
    return RebuildForAcquisitionSettings(notify);
}

// Looks a channel up by its kind and its index within that kind. Unlike the lookup by mapped
// index, it has no fallback to the first channel: no match gives null.
CDisplayChannel* CDataModule::FindDsplChannel(int ch_type, int ch_index)
{
    for (CDisplayChannel& channel : m_display_channels) {
        if (channel.ChIndexMatch(ch_type, ch_index))
            return &channel;
    }
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxString::Format("CDataModule::FindDsplChannel:Not Found:  ch_type= %d ,ch_index= %d\n",
                                           ch_type, ch_index));
    return nullptr;
}

std::bitset<CAcquisitionSettings::NUM_MAPPED_CHANNELS> CDataModule::GetDisplayedChannelsIndices() const
{
    return m_acquisition_settings.m_displayed;
}

// The pointers follow the display order and refer to the module's own channels, not to copies, so
// they last only as long as those elements stay in place.
std::vector<CDisplayChannel*> CDataModule::GetDisplayChPointerVector()
{
    std::vector<CDisplayChannel*> pointers;
    pointers.reserve(m_display_channels.size());
    for (CDisplayChannel& channel : m_display_channels)
        pointers.push_back(&channel);
    return pointers;
}

// Both results are mapped indices, and -1 means not found. The two tests are independent, so one
// channel can fill both roles.
void CDataModule::FindReferenceChannel(int& cz_channel, int& reference_channel)
{
    cz_channel = -1;
    reference_channel = -1;
    for (const CDisplayChannel& channel : m_display_channels) {
        if (!channel.m_units_settings)
            continue;
        // Testing for a result still below 0 keeps the first match: of two channels labelled "Cz",
        // the earlier in display order wins.
        if (reference_channel < 0 && channel.m_mapped_index == m_montage_reference_ch_index)
            reference_channel = channel.m_mapped_index;
        if (cz_channel < 0 && channel.m_units_settings->m_hardware_label == wxT("Cz"))
            cz_channel = channel.m_mapped_index;
    }
}

CCompChannelSettings CDataModule::GetCompChannelSettings(int command_id, int source_channel,
                                                         CChannelUnitsSettings* units)
{
    return m_acquisition_settings.GetCompChannelSettings(command_id, source_channel, units);
}

void CDataModule::GetChTitlesMap(std::map<int, wxString>& titles)
{
    m_acquisition_settings.GetChTitlesMap(titles);
}

void CDataModule::GetChUnitsMap(std::map<int, wxString>& units)
{
    m_acquisition_settings.GetChUnitsMap(units);
}

void CDataModule::SetEEGMontageData(const std::vector<CMontageData>& montages)
{
    if (&montages != &m_eeg_montages)
        m_eeg_montages = montages;
    // Runs even when the caller passed the module's own list, since its entries may have been
    // changed in place.
    UpdateEEGMontageChannels();
}
