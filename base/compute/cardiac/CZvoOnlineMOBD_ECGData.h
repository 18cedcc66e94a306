// The online evaluator of the QRS detector.
#pragma once

#include "CZvoOnlineGenericFn.h"

#include <cmath>
#include <cstdint>

// The multiplication of backward differences of ch1: with D(j) = |x(j) - x(j-1)| (x(-1) =
// 0), m(i) = 10000 D(i-1) D(i-2) D(i-3) D(i-4) and y(i) = m(i) + 0.75 y(i-1), all in single
// precision but for the last sum. Steep slopes that last four samples, the QRS complex,
// stand out; a constant signal gives 0. A sample enters from the next frame on. The offline
// detector and the offline angle run the same Step.
class CZvoOnlineMOBD_ECGData final : public CZvoOnlineGenericFn
{
public:
    explicit CZvoOnlineMOBD_ECGData(CCompChannelSettings* settings);

    // A missing ch1 reads as 0.
    float Eval(const float* frame) override
    {
        float x = 0.0f;
        ReadFirstSource(frame, x);
        return Step(x);
    }

    float Step(float x)
    {
        const float m = 10000.0f * m_differences[0] * m_differences[1] * m_differences[2] * m_differences[3];
        const float y = m_counter < 2 ? m : static_cast<float>(static_cast<double>(m) + 0.75f * m_output);
        m_differences[3] = m_differences[2];
        m_differences[2] = m_differences[1];
        m_differences[1] = m_differences[0];
        m_differences[0] = std::fabs(x - m_samples[0]);
        for (int k = 4; k > 0; --k)
            m_samples[k] = m_samples[k - 1];
        m_samples[0] = x;
        m_output = y;
        // Only the first two samples are told apart: the counter stops there.
        if (m_counter < 2)
            ++m_counter;
        return y;
    }

private:
    float m_samples[5] = {0, 0, 0, 0, 0};  // newest first
    float m_differences[4] = {0, 0, 0, 0}; // D(i-1) to D(i-4)
    float m_output = 0;
    int32_t m_counter = 0;
};
