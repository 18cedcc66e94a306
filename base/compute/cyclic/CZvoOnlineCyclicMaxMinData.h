// The online maximum minus minimum of the periodic function.
#pragma once

#include "CZvoOnlinePeriodicFn.h"

// The largest minus the smallest value of the measured channel ch1 over the frames of
// the last complete cycle of the timing channel ch2; the first value covers every frame
// since the start.
class CZvoOnlineCyclicMaxMinData final : public CZvoOnlinePeriodicFn
{
public:
    explicit CZvoOnlineCyclicMaxMinData(CCompChannelSettings* settings);
    ~CZvoOnlineCyclicMaxMinData() override;

    float Eval(const float* frame) override;

private:
    double m_running_minimum;
    double m_running_maximum;
};
