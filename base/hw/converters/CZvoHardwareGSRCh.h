// Skin conductance from the galvanic skin response amplifier.
#pragma once

#include "CZvoHardwareChUnitsConverter.h"

// Mode type 102: 787000 / linear value - 15, in 32-bit floats; a linear value of 0
// gives 0.
class CZvoHardwareGSRCh : public CZvoHardwareChUnitsConverter
{
public:
    CZvoHardwareGSRCh(float slope, float offset);

    float Eval(const float& raw) override;
};
