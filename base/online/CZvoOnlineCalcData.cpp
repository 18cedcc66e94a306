#include "CZvoOnlineCalcData.h"

float CZvoOnlineCalcData::m_barometric_pressure = 760.0f;

CZvoOnlineCalcData::CZvoOnlineCalcData()
{
    Reset();
}

void CZvoOnlineCalcData::Reset()
{
    m_channels.clear();
    m_params.clear();
    m_values.clear();
    m_type = TYPE_NONE;
    m_export_mode = 0;
    m_units1 = nullptr;
    m_sampling_rate = 200.0;
    m_average = 1;
    m_export_file.clear();
}

void CZvoOnlineCalcData::PresetData(int n)
{
    const size_t count = n > 0 ? static_cast<size_t>(n) : 0;
    m_values.assign(count, 0.0);
    m_widths.resize(count, 50);
    m_values_used.resize(count);
    for (size_t i = 0; i < count; ++i)
        m_values_used[i] = static_cast<int32_t>(i);
}
