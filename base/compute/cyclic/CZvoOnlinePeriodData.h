// The online period of the periodic function.
#pragma once

#include "CZvoOnlinePeriodicFn.h"

// The length in seconds of the last complete cycle of the timing channel: length / fs.
class CZvoOnlinePeriodData final : public CZvoOnlinePeriodicFn
{
public:
    explicit CZvoOnlinePeriodData(CCompChannelSettings* settings) : CZvoOnlinePeriodicFn(settings) {}
    ~CZvoOnlinePeriodData() override;

    float Eval(const float* frame) override;
};
