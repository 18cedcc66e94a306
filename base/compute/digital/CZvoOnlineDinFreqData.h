// The online frequency of a digital-input level: fs over the frames between rising edges.
#pragma once

#include "CZvoOnlineDinTimingFn.h"

class CZvoOnlineDinFreqData final : public CZvoOnlineDinTimingFn
{
public:
    explicit CZvoOnlineDinFreqData(CCompChannelSettings* settings) : CZvoOnlineDinTimingFn(settings) {}
    ~CZvoOnlineDinFreqData() override;

    float Eval(const float* frame) override;
};
