// The online off time of a digital-input level in seconds, given at the rising edge that ends the pause.
#pragma once

#include "CZvoOnlineDinTimingFn.h"

class CZvoOnlineDinTimeOffData final : public CZvoOnlineDinTimingFn
{
public:
    explicit CZvoOnlineDinTimeOffData(CCompChannelSettings* settings) : CZvoOnlineDinTimingFn(settings) {}
    ~CZvoOnlineDinTimeOffData() override;

    float Eval(const float* frame) override;
};
