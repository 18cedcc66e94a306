#include "CZvoHardwarePavonLeadOffPosNegCh.h"

CZvoHardwarePavonLeadOffPosNegCh::CZvoHardwarePavonLeadOffPosNegCh(float slope, float offset, float window)
    : CZvoHardwareChUnitsConverter(slope, offset), m_window(window, 10.0f)
{
}

float CZvoHardwarePavonLeadOffPosNegCh::Eval(const float& raw)
{
    return m_window.Next(Linear(raw));
}
