#include "CZvoHardwareKondelRespCh.h"

CZvoHardwareKondelRespCh::CZvoHardwareKondelRespCh(float slope, float offset, float /*rate*/)
    : CZvoHardwareChUnitsConverter(slope, offset)
{
}

float CZvoHardwareKondelRespCh::Eval(const float& raw)
{
    return Linear(raw);
}
