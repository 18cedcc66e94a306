// Impedance cardiography input.
#pragma once

#include "CZvoHardwareChUnitsConverter.h"

// No mode type chooses it; it gives the linear value.
class CZvoHardwareICGCh : public CZvoHardwareChUnitsConverter
{
public:
    CZvoHardwareICGCh(float slope, float offset);

    float Eval(const float& raw) override;
};
