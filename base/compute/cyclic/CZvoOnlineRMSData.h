// The online root mean square of the periodic function.
#pragma once

#include "CZvoOnlinePeriodicFn.h"

// The square root of the sum of squares of the measured channel ch1 over the frames
// since the last value, divided by the length of the cycle of the timing channel ch2 that
// just completed; the first sum takes in every frame since the start.
class CZvoOnlineRMSData final : public CZvoOnlinePeriodicFn
{
public:
    explicit CZvoOnlineRMSData(CCompChannelSettings* settings);
    ~CZvoOnlineRMSData() override;

    float Eval(const float* frame) override;

private:
    double m_running_sum_of_squares;
};
