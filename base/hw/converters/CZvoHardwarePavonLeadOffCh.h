// Lead-off detection of the stimulator and acquisition unit family.
#pragma once

#include "CZvoHardwareChUnitsConverter.h"
#include "CZvoHardwareLeadOffCh.h"

// Mode type 115: the peak-to-peak amplitude over each window, minus 20.
class CZvoHardwarePavonLeadOffCh : public CZvoHardwareChUnitsConverter
{
public:
    CZvoHardwarePavonLeadOffCh(float slope, float offset, float window);

    float Eval(const float& raw) override;

private:
    LeadOffWindow m_window;
};
