// High-pass filtered input through a FIR filter, with an optional mains notch.
#pragma once

#include "CIIRBesselFilter.h"
#include "CZvoFilter.h"
#include "CZvoHardwareChUnitsConverter.h"

// Mode types 4 and 114 with a high-pass setting: the linear value, notch-filtered at
// 50 and 60 Hz when the options word is 3, through a FIR high-pass at hp thousandths of
// a hertz. The filter gives 0 until its history is full.
class CZvoHardwareFIRFilterCh : public CZvoHardwareChUnitsConverter
{
public:
    CZvoHardwareFIRFilterCh(float slope, float offset, float rate, int hp, int options);

    float Eval(const float& raw) override;

    // At least a quarter second and one period of the cut-off frequency.
    static int NumTaps(float rate, int hp);
    bool IsNotchOn() const { return m_notch_on; }

private:
    CZvoFilter m_fir;
    CIIRBesselFilter m_notch;
    bool m_notch_on;
};
