/*
 * Limits the linear value from below only; a NaN fails the comparison and passes through.
 */
#include "CZvoHardwareTMVYR_OhmCh.h"

CZvoHardwareTMVYR_OhmCh::CZvoHardwareTMVYR_OhmCh(float slope, float offset)
    : CZvoHardwareChUnitsConverter(slope, offset)
{
}

float CZvoHardwareTMVYR_OhmCh::Eval(const float& raw)
{
    const float v = Linear(raw);
    return v < 0.0f ? 0.0f : v;
}
