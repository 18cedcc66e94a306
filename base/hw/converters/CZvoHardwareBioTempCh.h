// The bio-amplifier's temperature input: a 10 kOhm thermistor.
#pragma once

#include "CZvoHardwareChUnitsConverter.h"
#include "CZvoHardwareTemperatureCh.h"

// Mode type 104: the linear value as a resistance, always in the 10 kOhm table.
class CZvoHardwareBioTempCh : public CZvoHardwareChUnitsConverter
{
public:
    CZvoHardwareBioTempCh(float slope, float offset);

    float Eval(const float& raw) override;

private:
    ThermistorSearch m_search;
};
