// The online on time of a digital-input level in seconds, given at the falling edge that ends the pulse.
#pragma once

#include "CZvoOnlineDinTimingFn.h"

class CZvoOnlineDinTimeOnData final : public CZvoOnlineDinTimingFn
{
public:
    explicit CZvoOnlineDinTimeOnData(CCompChannelSettings* settings) : CZvoOnlineDinTimingFn(settings) {}
    ~CZvoOnlineDinTimeOnData() override;

    float Eval(const float* frame) override;
};
