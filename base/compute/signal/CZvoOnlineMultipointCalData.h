// The online evaluator of the multi-point calibration channel.
#pragma once

#include "CZvoOnlineGenericFn.h"
#include "FunctionParser.h"

// The calibration equation, an expression in A, of the value of ch1 (0 without ch1). An
// equation that does not compile in A alone is replaced by "A": the channel shows its source
// uncalibrated. An evaluation error gives 0.
class CZvoOnlineMultipointCalData final : public CZvoOnlineGenericFn
{
public:
    explicit CZvoOnlineMultipointCalData(CCompChannelSettings* settings);
    ~CZvoOnlineMultipointCalData() override;

    float Eval(const float* frame) override
    {
        float x;
        if (!ReadFirstSource(frame, x))
            return 0.0f;
        const double value = x;
        return static_cast<float>(m_parser.Eval(&value));
    }

private:
    FunctionParser m_parser;
};
