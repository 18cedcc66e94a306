// Lead-off detection of the stimulator and acquisition unit family.
#pragma once

#include "CZvoHardwareChUnitsConverter.h"
#include "CZvoHardwareLeadOffCh.h"

// Mode type 116: the peak-to-peak amplitude over each window, minus 10.
class CZvoHardwarePavonLeadOffPosNegCh : public CZvoHardwareChUnitsConverter
{
public:
    CZvoHardwarePavonLeadOffPosNegCh(float slope, float offset, float window);

    float Eval(const float& raw) override;

private:
    LeadOffWindow m_window;
};
