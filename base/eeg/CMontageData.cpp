#include "CMontageData.h"

int32_t CMontageData::m_reference_ch_index = -1;

void CMontageData::Reset()
{
    m_montage_type = TYPE_USER;
    m_y_range = DEFAULT_Y_RANGE;
}

int CMontageData::UpdateEEGMontageChannels(const std::vector<CDisplayChannel>*)
{
    return 6;
}
