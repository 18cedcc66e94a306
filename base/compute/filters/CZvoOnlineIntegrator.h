// The online integral of a computed channel.
#pragma once

#include "CZvoIntegrator.h"
#include "CZvoOnlineGenericFn.h"

#include <cstdint>

// The integral of ch1 minus a baseline, by the rule of the subtype (standard, absolute,
// positive, negative) and the reset mode of param2 after param1 seconds (CZvoIntegrator).
// The baseline is the mean of the first param3 seconds of ch1, learnt while the integration
// already runs: each of those frames adds its share, so an online integral with a baseline
// time differs from the recomputed one, which knows the mean from the first sample on.
class CZvoOnlineIntegrator final : public CZvoOnlineGenericFn
{
public:
    explicit CZvoOnlineIntegrator(CCompChannelSettings* settings);
    ~CZvoOnlineIntegrator() override;

    // The integral up to the frame before, then the frame's pair joins it.
    float Eval(const float* frame) override
    {
        float x;
        if (!ReadFirstSource(frame, x))
            return 0.0f;
        const double output = m_integrator.Advance(x - m_baseline);
        if (m_baseline_count < m_baseline_samples) {
            m_baseline += static_cast<double>(x / static_cast<float>(m_baseline_samples));
            ++m_baseline_count;
        }
        return static_cast<float>(output);
    }

    const CZvoIntegrator& GetIntegrator() const { return m_integrator; }

private:
    CZvoIntegrator m_integrator;
    int m_baseline_samples;
    double m_baseline;
    int64_t m_baseline_count;
};
