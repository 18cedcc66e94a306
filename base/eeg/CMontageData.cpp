/*
 * Restores a montage's default type and range, and passes relinking on to its channels one by one.
 */
#include "CMontageData.h"

void CMontageData::Reset()
{
    m_montage_type = TYPE_USER;
    m_y_range = DEFAULT_Y_RANGE;
}

void CMontageData::UpdateEEGMontageChannels(const std::vector<CDisplayChannel>* channels, int32_t reference_ch_index)
{
    for (CMontageChannelData& channel : m_channels)
        channel.UpdateEEGMontageChannels(channels, reference_ch_index);
}
