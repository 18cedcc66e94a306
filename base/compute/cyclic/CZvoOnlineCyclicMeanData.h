// The online cyclic mean of the periodic function.
#pragma once

#include "CZvoOnlinePeriodicFn.h"

// The sum of the measured channel ch1 over the frames since the last value, divided by
// the length of the cycle of the timing channel ch2 that just completed. The first sum
// therefore takes in every frame since the start but is divided by the first cycle's
// length; a value that is not a number makes the next mean not a number.
class CZvoOnlineCyclicMeanData final : public CZvoOnlinePeriodicFn
{
public:
    explicit CZvoOnlineCyclicMeanData(CCompChannelSettings* settings);
    ~CZvoOnlineCyclicMeanData() override;

    float Eval(const float* frame) override;

private:
    double m_running_sum;
};
