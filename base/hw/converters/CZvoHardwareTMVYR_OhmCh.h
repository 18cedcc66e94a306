// Resistance input of the temperature probe amplifier.
#pragma once

#include "CZvoHardwareChUnitsConverter.h"

// Mode type 105: the linear value, 0 when it is negative.
class CZvoHardwareTMVYR_OhmCh : public CZvoHardwareChUnitsConverter
{
public:
    CZvoHardwareTMVYR_OhmCh(float slope, float offset);

    float Eval(const float& raw) override;
};
