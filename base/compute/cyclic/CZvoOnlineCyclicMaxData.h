// The online cyclic maximum of the periodic function.
#pragma once

#include "CZvoOnlinePeriodicFn.h"

// The largest value of the measured channel ch1 over the frames of the last complete
// cycle of the timing channel ch2; the first value covers every frame since the start.
class CZvoOnlineCyclicMaxData final : public CZvoOnlinePeriodicFn
{
public:
    explicit CZvoOnlineCyclicMaxData(CCompChannelSettings* settings);
    ~CZvoOnlineCyclicMaxData() override;

    float Eval(const float* frame) override;

private:
    double m_running_maximum;
};
