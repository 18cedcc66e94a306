// Respiration input of the small-animal amplifier.
#pragma once

#include "CZvoHardwareChUnitsConverter.h"

// Mode type 119: the linear value; the internal rate is accepted but not used.
class CZvoHardwareKondelRespCh : public CZvoHardwareChUnitsConverter
{
public:
    CZvoHardwareKondelRespCh(float slope, float offset, float rate);

    float Eval(const float& raw) override;
};
