#include "CZvoHardwareFilterCh.h"

float CZvoHardwareFilterCh::CutOff(float rate, int hp)
{
    return static_cast<float>((hp / 1000.0) / (2.0 * static_cast<double>(rate)));
}

CZvoHardwareFilterCh::CZvoHardwareFilterCh(float slope, float offset, float rate, int hp, int options)
    : CZvoHardwareChUnitsConverter(slope, offset)
{
    m_filter.SetOnlineFilter(CutOff(rate, hp), rate, 1, options);
}

float CZvoHardwareFilterCh::Eval(const float& raw)
{
    return static_cast<float>(m_filter.HPFClockIn(static_cast<double>(Linear(raw))));
}
