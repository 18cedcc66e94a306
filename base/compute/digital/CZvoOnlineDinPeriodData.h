// The online period of a digital-input level in seconds, from rising edge to rising edge.
#pragma once

#include "CZvoOnlineDinTimingFn.h"

class CZvoOnlineDinPeriodData final : public CZvoOnlineDinTimingFn
{
public:
    explicit CZvoOnlineDinPeriodData(CCompChannelSettings* settings) : CZvoOnlineDinTimingFn(settings) {}
    ~CZvoOnlineDinPeriodData() override;

    float Eval(const float* frame) override;
};
