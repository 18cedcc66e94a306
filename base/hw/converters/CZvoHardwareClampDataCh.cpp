#include "CZvoHardwareClampDataCh.h"

CZvoHardwareClampDataCh::CZvoHardwareClampDataCh(float slope, float offset, float range_max, float range_min)
    : CZvoHardwareChUnitsConverter(slope, offset), m_range_max(range_max), m_range_min(range_min)
{
}

float CZvoHardwareClampDataCh::Eval(const float& raw)
{
    float v = Linear(raw);
    // Comparisons with a value that is not a number are false, so it passes.
    if (v > m_range_max)
        v = m_range_max;
    if (v < m_range_min)
        v = m_range_min;
    return v;
}
