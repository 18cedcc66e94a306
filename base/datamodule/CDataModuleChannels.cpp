// Lookup of display channels and the acquisition settings in use.
#include "CDataModule.h"

#include "CTraceLog.h"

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

int CDataModule::SetAcquisitionSettings(const CAcquisitionSettings& settings, bool notify)
{
    int refused = 0;
    if (RefuseWhileWorker(refused))
        return refused;
    if (&settings != &m_acquisition_settings) {
        m_acquisition_settings = settings;
        // A record copied from elsewhere still names this module's online records.
        m_acquisition_settings.m_online_calc_list = &m_online_calc_list;
    }
    return RebuildForAcquisitionSettings(notify);
}
