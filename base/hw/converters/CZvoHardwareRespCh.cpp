/*
 * Each call advances the filter by one sample, so samples must arrive once each and in order.
 */
#include "CZvoHardwareRespCh.h"

float RespDifference::Next(float v)
{
    const float sum = (m_values[0] + m_values[1]) + v;
    const float result = sum - m_sums[2];
    // The older entries shift first so that none is lost. A constant 1 from the start gives 1, 2,
    // 3, 2, 1, 0.
    m_values[1] = m_values[0];
    m_values[0] = v;
    m_sums[2] = m_sums[1];
    m_sums[1] = m_sums[0];
    m_sums[0] = sum;
    return result;
}

CZvoHardwareRespCh::CZvoHardwareRespCh(float slope, float offset, float /*rate*/)
    : CZvoHardwareChUnitsConverter(slope, offset)
{
}

float CZvoHardwareRespCh::Eval(const float& raw)
{
    return m_difference.Next(Linear(raw));
}
