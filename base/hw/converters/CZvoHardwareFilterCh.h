// High-pass filtered input through a Bessel filter.
#pragma once

#include "CIIRBesselFilter.h"
#include "CZvoHardwareChUnitsConverter.h"

// Mode type 101 with a high-pass setting: the linear value through a 4-pole Bessel
// high-pass at hp thousandths of a hertz. The options word is the filter's start-up
// mode (1: start from the mean of the first samples).
class CZvoHardwareFilterCh : public CZvoHardwareChUnitsConverter
{
public:
    CZvoHardwareFilterCh(float slope, float offset, float rate, int hp, int options);

    float Eval(const float& raw) override;

    // The cut-off as a fraction of the rate: (hp / 1000) / (2 × rate) as a 32-bit float.
    static float CutOff(float rate, int hp);

private:
    CIIRBesselFilter m_filter;
};
