// The online frequency of the periodic function.
#pragma once

#include "CZvoOnlinePeriodicFn.h"

// Cycles per second of the last complete cycle of the timing channel: fs / length.
class CZvoOnlineFreqData final : public CZvoOnlinePeriodicFn
{
public:
    explicit CZvoOnlineFreqData(CCompChannelSettings* settings) : CZvoOnlinePeriodicFn(settings) {}
    ~CZvoOnlineFreqData() override;

    float Eval(const float* frame) override;
};
