#include "CMontageData.h"

int32_t CMontageData::m_reference_ch_index = -1;

void CMontageData::Reset()
{
    m_montage_type = TYPE_USER;
    m_y_range = DEFAULT_Y_RANGE;
}

void CMontageData::UpdateEEGMontageChannels(const std::vector<CDisplayChannel>* channels)
{
    for (CMontageChannelData& channel : m_channels)
        channel.UpdateEEGMontageChannels(channels);
}
