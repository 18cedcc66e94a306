// Limits the linear value to the mode's input range.
#pragma once

#include "CZvoHardwareChUnitsConverter.h"

// Mode type 118: the linear value limited to [range min, range max]; a value that is
// not a number passes unchanged.
class CZvoHardwareClampDataCh : public CZvoHardwareChUnitsConverter
{
public:
    CZvoHardwareClampDataCh(float slope, float offset, float range_max, float range_min);

    float Eval(const float& raw) override;

private:
    float m_range_max;
    float m_range_min;
};
