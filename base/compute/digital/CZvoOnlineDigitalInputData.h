// The online raw value of a digital-input channel's chosen lines.
#pragma once

#include "CDigitalLineLevel.h"
#include "CZvoOnlineGenericFn.h"

// The chosen lines of ch1's line word, the complemented ones inverted, as a number.
class CZvoOnlineDigitalInputData final : public CZvoOnlineGenericFn
{
public:
    explicit CZvoOnlineDigitalInputData(CCompChannelSettings* settings);
    ~CZvoOnlineDigitalInputData() override;

    float Eval(const float* frame) override;

private:
    CDigitalLineLevel m_lines;
};
