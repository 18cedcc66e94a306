#include "CZvoHardwareEMVYRCh.h"

CZvoHardwareEMVYRCh::CZvoHardwareEMVYRCh(float slope, float offset) : CZvoHardwareChUnitsConverter(slope, offset) {}

float CZvoHardwareEMVYRCh::Eval(const float& raw)
{
    const float v = Linear(raw);
    return v < 0.5f ? 0.0f : v;
}
