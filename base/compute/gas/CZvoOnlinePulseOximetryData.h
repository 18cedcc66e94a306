// The online PaO2 of an SpO2 channel.
#pragma once

#include "CZvoOnlineGenericFn.h"

// PaO2 in mmHg from the SpO2 in percent of ch1, through the oxygen-dissociation table.
class CZvoOnlinePulseOximetryData final : public CZvoOnlineGenericFn
{
public:
    explicit CZvoOnlinePulseOximetryData(CCompChannelSettings* settings) : CZvoOnlineGenericFn(settings) {}
    ~CZvoOnlinePulseOximetryData() override;

    float Eval(const float* frame) override;
};
