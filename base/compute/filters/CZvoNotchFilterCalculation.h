// The online evaluator of the notch-filter channel.
#pragma once

#include "CZvoOnlineGenericFn.h"

// Two cascaded second-order sections over ch1, each
//   y(k) = b0 x(k) + b1 x(k-1) + b2 x(k-2) + a1 y(k-1) + a2 y(k-2)
// from a history of zeros. With w = param1 / fs (the mains frequency), section 1 has its
// zeros on the unit circle at w and its poles at radius 0.9: b0 = b2 = 1, b1 = -2 cos(2 pi w),
// a1 = 1.8 cos(2 pi w), a2 = -0.81. Section 2 is the same notch at the third harmonic 3w when
// param2 > 0 and 3w is below half the sampling rate, otherwise it passes its input. The
// sections are not normalised: away from the notch the gain is close to but not exactly 1.
// The second-harmonic option (param3) is applied only when the channel is recomputed.
class CZvoNotchFilterCalculation final : public CZvoOnlineGenericFn
{
public:
    struct Section
    {
        double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        double Step(double x)
        {
            const double y = b0 * x + b1 * x1 + b2 * x2 + a1 * y1 + a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            return y;
        }
    };

    explicit CZvoNotchFilterCalculation(CCompChannelSettings* settings);

    float Eval(const float* frame) override
    {
        float x = 0.0f;
        ReadFirstSource(frame, x);
        return static_cast<float>(m_second.Step(m_first.Step(x)));
    }

    const Section& GetSection(int k) const { return k == 0 ? m_first : m_second; }

private:
    static void SetNotch(Section& section, double w);

    Section m_first;
    Section m_second;
};
