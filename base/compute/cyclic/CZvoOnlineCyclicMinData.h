// The online cyclic minimum of the periodic function.
#pragma once

#include "CZvoOnlinePeriodicFn.h"

// The smallest value of the measured channel ch1 over the frames of the last complete
// cycle of the timing channel ch2; the first value covers every frame since the start.
class CZvoOnlineCyclicMinData final : public CZvoOnlinePeriodicFn
{
public:
    explicit CZvoOnlineCyclicMinData(CCompChannelSettings* settings);
    ~CZvoOnlineCyclicMinData() override;

    float Eval(const float* frame) override;

private:
    double m_running_minimum;
};
