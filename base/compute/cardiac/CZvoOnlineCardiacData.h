// The online evaluator of the derived ECG leads and of the heart's axis.
#pragma once

#include "CZvoOnlineGenericFn.h"
#include "FunctionParser.h"

// With x = Lead I (ch1) and y = Lead II (ch2) of each frame, the subtype's formula:
// Lead III y - x; aVR, aVL and aVF their projections on unit axes (factor 0.57735); the
// angle 57.29578 atan((2y - x) / (x sqrt 3)) in degrees, between -90 and 90 (atan, not
// atan2). An evaluation error (Lead I of 0 for the angle) gives 0, as does a subtype
// outside 0 to 4 (no formula) or a frame without one of the two leads.
class CZvoOnlineCardiacData final : public CZvoOnlineGenericFn
{
public:
    static constexpr int NUM_FORMULAS = 5;

    explicit CZvoOnlineCardiacData(CCompChannelSettings* settings);
    ~CZvoOnlineCardiacData() override;

    float Eval(const float* frame) override
    {
        const int lead1 = m_settings->m_source_channels[0];
        const int lead2 = m_settings->m_source_channels[1];
        if (lead1 < 0 || lead2 < 0)
            return 0.0f;
        const double leads[2] = {frame[lead1], frame[lead2]};
        return static_cast<float>(m_parser.Eval(leads));
    }

    // The formula of subtype 0 to 4 over x and y, null for any other.
    static const wchar_t* LeadFormula(int subtype);

private:
    FunctionParser m_parser;
};
