// Input of the electrode-impedance amplifier.
#pragma once

#include "CZvoHardwareChUnitsConverter.h"

// Mode type 106: the linear value, 0 when it is below 0.5.
class CZvoHardwareEMVYRCh : public CZvoHardwareChUnitsConverter
{
public:
    CZvoHardwareEMVYRCh(float slope, float offset);

    float Eval(const float& raw) override;
};
