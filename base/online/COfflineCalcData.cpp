#include "COfflineCalcData.h"

COfflineCalcData::COfflineCalcData()
{
    Reset();
}

void COfflineCalcData::Reset()
{
    m_analysis_type = 0;
    m_column_mask.set();
    m_channels.clear();
    m_parameters.clear();
    m_reserved = 0;
    m_text_parameters.clear();
    m_group_selection.clear();
    m_sweep_selection.clear();
}
