// The online envelope of the periodic function: the peak-to-peak amplitude of each cycle.
#pragma once

#include "CZvoOnlinePeriodicFn.h"

#include <cstdint>

// Cycles are detected on the timing channel ch2 as for the other periodic measures. At
// each upward crossing after the first, the cycle's peak-to-peak amplitude of ch1 becomes
// the current one, and the output moves from the previous amplitude to it along the error
// function: w = (1 + erf(4·(frames since the crossing)/period − 2)) / 2, about 0.0023 at
// the crossing, 0.5 half a period later and 0.9977 one period later. The output is 0 until
// the second upward crossing. Each cycle's extremes are those of its own samples.
class CZvoOnlineEnvelopeData final : public CZvoOnlinePeriodicFn
{
public:
    explicit CZvoOnlineEnvelopeData(CCompChannelSettings* settings);
    ~CZvoOnlineEnvelopeData() override;

    float Eval(const float* frame) override;

private:
    double m_previous_amplitude;
    double m_current_amplitude;
    double m_running_minimum;
    double m_running_maximum;
    double m_period;
};
