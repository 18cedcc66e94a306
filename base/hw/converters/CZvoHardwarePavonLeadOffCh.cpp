#include "CZvoHardwarePavonLeadOffCh.h"

CZvoHardwarePavonLeadOffCh::CZvoHardwarePavonLeadOffCh(float slope, float offset, float window)
    : CZvoHardwareChUnitsConverter(slope, offset), m_window(window, 20.0f)
{
}

float CZvoHardwarePavonLeadOffCh::Eval(const float& raw)
{
    return m_window.Next(Linear(raw));
}
