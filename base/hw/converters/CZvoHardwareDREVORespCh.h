// Respiration input of the ECG recorder family.
#pragma once

#include "CZvoHardwareChUnitsConverter.h"
#include "CZvoHardwareRespCh.h"

// Mode type 111: the same difference of three-sample sums as CZvoHardwareRespCh.
class CZvoHardwareDREVORespCh : public CZvoHardwareChUnitsConverter
{
public:
    CZvoHardwareDREVORespCh(float slope, float offset);

    float Eval(const float& raw) override;

private:
    RespDifference m_difference;
};
