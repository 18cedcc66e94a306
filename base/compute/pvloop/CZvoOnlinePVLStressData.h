// The online evaluator of the wall-stress channel.
#pragma once

#include "CZvoOnlineGenericFn.h"

// Laplace's relation: pressure (ch1) times chamber diameter (ch2) over twice the wall
// thickness (ch3). A thickness of 0 gives an infinite stress (not a number when the
// product is 0 too); without all three sources the stress is 0.
class CZvoOnlinePVLStressData : public CZvoOnlineGenericFn
{
public:
    explicit CZvoOnlinePVLStressData(CCompChannelSettings* settings) : CZvoOnlineGenericFn(settings) {}
    ~CZvoOnlinePVLStressData() override;

    float Eval(const float* frame) override
    {
        const int* ch = m_settings->m_source_channels;
        if (ch[0] < 0 || ch[1] < 0 || ch[2] < 0)
            return 0.0f;
        return Stress(frame[ch[0]], frame[ch[1]], frame[ch[2]]);
    }

    // The product in single precision, the halving and the division in double.
    static float Stress(float pressure, float diameter, float thickness)
    {
        const float product = pressure * diameter;
        return static_cast<float>(static_cast<double>(product) * 0.5 / static_cast<double>(thickness));
    }
};
