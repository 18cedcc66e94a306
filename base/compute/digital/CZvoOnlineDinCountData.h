// The online count of rising edges of a digital-input level, with its reset period.
#pragma once

#include "CZvoOnlineDinTimingFn.h"

#include <cstdint>

// Counts every rising edge; the first rising edge after the reset period (param4 seconds)
// has run out sets the count back to 0, is not counted, and starts the period again.
class CZvoOnlineDinCountData final : public CZvoOnlineDinTimingFn
{
public:
    explicit CZvoOnlineDinCountData(CCompChannelSettings* settings);
    ~CZvoOnlineDinCountData() override;

    float Eval(const float* frame) override;
    // The frames of a reset period: (int)(param4 × fs).
    static int64_t ResetFrames(const CCompChannelSettings& definition);

private:
    int64_t m_pulse_count;
    int64_t m_countdown; // 64-bit: it runs down once a frame for the whole recording
};
