// The online evaluator of the raw copy of a channel.
#pragma once

#include "CCompChannelSettings.h"
#include "CZvoOnlineGenericFn.h"

// Gives the value of the first source channel unchanged, 0 without a source.
class CZvoOnlineRawData : public CZvoOnlineGenericFn
{
public:
    explicit CZvoOnlineRawData(CCompChannelSettings* settings) : CZvoOnlineGenericFn(settings) {}
    ~CZvoOnlineRawData() override;

    float Eval(const float* frame) override
    {
        const int source = m_settings->m_source_channels[0];
        return source >= 0 ? frame[source] : 0.0f;
    }
};
