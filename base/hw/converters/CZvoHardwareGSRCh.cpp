#include "CZvoHardwareGSRCh.h"

CZvoHardwareGSRCh::CZvoHardwareGSRCh(float slope, float offset) : CZvoHardwareChUnitsConverter(slope, offset) {}

float CZvoHardwareGSRCh::Eval(const float& raw)
{
    const float v = Linear(raw);
    if (v == 0.0f)
        return v;
    const float conductance = 787000.0f / v;
    return conductance + -15.0f;
}
