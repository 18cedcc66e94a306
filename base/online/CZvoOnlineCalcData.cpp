/*
 * Resets, sizes and copies the settings of one calculation. Reset leaves the result list empty,
 * and PresetData gives it a size.
 */
#include "CZvoOnlineCalcData.h"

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
    m_published.Clear();
}

void CZvoOnlineCalcData::PresetData(int n)
{
    const size_t count = n > 0 ? static_cast<size_t>(n) : 0;
    m_values.assign(count, 0.0);
    // Existing widths survive: 80, 60 with n = 3 becomes 80, 60, 50.
    m_widths.resize(count, 50);
    m_values_used.resize(count);
    for (size_t i = 0; i < count; ++i)
        m_values_used[i] = static_cast<int32_t>(i);
    m_published.Clear();
}

void CZvoOnlineCalcData::CopySettings(const CZvoOnlineCalcData& other)
{
    if (&other == this)
        return;
    // The results are left out, since assigning them could move storage the calculator is writing
    // to.
    m_channels = other.m_channels;
    m_params = other.m_params;
    m_widths = other.m_widths;
    m_values_used = other.m_values_used;
    // Both records then point to the same units objects.
    m_units1 = other.m_units1;
    m_units2 = other.m_units2;
    m_sampling_rate = other.m_sampling_rate;
    m_type = other.m_type;
    m_export_mode = other.m_export_mode;
    m_enabled = other.m_enabled;
    m_average = other.m_average;
    m_export_file = other.m_export_file;
}
