// Lead-off detection: the peak-to-peak amplitude of the linear value over each window.
#pragma once

#include "CZvoHardwareChUnitsConverter.h"

// Running maximum and minimum over windows of trunc(window) samples. The output is
// (maximum - minimum) - threshold, set at the last sample of each window and held for
// the next window; 0 before the first window ends.
struct LeadOffWindow
{
    LeadOffWindow(float window, float threshold);

    float Next(float v);

    int m_length;
    int m_countdown;
    float m_threshold;
    float m_output = 0.0f;
    float m_max = -10000000.0f;
    float m_min = 10000000.0f;
};

// Mode type 103: threshold 9.5.
class CZvoHardwareLeadOffCh : public CZvoHardwareChUnitsConverter
{
public:
    CZvoHardwareLeadOffCh(float slope, float offset, float window);

    float Eval(const float& raw) override;

private:
    LeadOffWindow m_window;
};
