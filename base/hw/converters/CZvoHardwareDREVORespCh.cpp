#include "CZvoHardwareDREVORespCh.h"

CZvoHardwareDREVORespCh::CZvoHardwareDREVORespCh(float slope, float offset)
    : CZvoHardwareChUnitsConverter(slope, offset)
{
}

float CZvoHardwareDREVORespCh::Eval(const float& raw)
{
    return m_difference.Next(Linear(raw));
}
