// The online baseline correction of a computed channel.
#pragma once

#include "CZvoOnlineGenericFn.h"

#include <cstdint>

// ch1 minus the reference ch2 (0 without one), minus the mean of that difference over the
// first param1 seconds. The channel reads 0 while it learns the mean; a window of 0 or less
// learns nothing and gives the difference from the first frame on.
class CZvoOnlineBaselineFn final : public CZvoOnlineGenericFn
{
public:
    explicit CZvoOnlineBaselineFn(CCompChannelSettings* settings);
    ~CZvoOnlineBaselineFn() override;

    float Eval(const float* frame) override
    {
        if (m_reference_channel >= 0)
            m_reference = frame[m_reference_channel];
        float x;
        if (!ReadFirstSource(frame, x))
            return 0.0f;
        const double d = x - m_reference;
        // The counter stops at the window, so a long recording never overflows it.
        if (m_frame_counter < m_window)
            ++m_frame_counter;
        if (m_frame_counter < m_window) {
            m_baseline += d / static_cast<double>(m_window);
            return 0.0f;
        }
        return static_cast<float>(d - m_baseline);
    }

private:
    int64_t m_window;
    double m_baseline;
    int64_t m_frame_counter;
    int m_reference_channel;
    double m_reference;
};
