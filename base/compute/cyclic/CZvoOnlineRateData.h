// The online rate of the periodic function.
#pragma once

#include "CZvoOnlinePeriodicFn.h"

// Cycles per minute of the last complete cycle of the timing channel: fs·60 / length.
class CZvoOnlineRateData final : public CZvoOnlinePeriodicFn
{
public:
    explicit CZvoOnlineRateData(CCompChannelSettings* settings) : CZvoOnlinePeriodicFn(settings) {}
    ~CZvoOnlineRateData() override;

    float Eval(const float* frame) override;
};
