#include "CZvoHardwareICGCh.h"

CZvoHardwareICGCh::CZvoHardwareICGCh(float slope, float offset) : CZvoHardwareChUnitsConverter(slope, offset) {}

float CZvoHardwareICGCh::Eval(const float& raw)
{
    return Linear(raw);
}
