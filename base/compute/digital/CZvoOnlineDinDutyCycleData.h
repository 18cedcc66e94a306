// The online duty cycle of a digital-input level in percent, given at the rising edge that ends a whole cycle.
#pragma once

#include "CZvoOnlineDinTimingFn.h"

class CZvoOnlineDinDutyCycleData final : public CZvoOnlineDinTimingFn
{
public:
    explicit CZvoOnlineDinDutyCycleData(CCompChannelSettings* settings) : CZvoOnlineDinTimingFn(settings) {}
    ~CZvoOnlineDinDutyCycleData() override;

    float Eval(const float* frame) override;
};
