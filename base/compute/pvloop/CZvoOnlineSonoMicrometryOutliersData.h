// The online sonomicrometry distance with its outliers removed.
#pragma once

#include "CZvoOnlineGenericFn.h"

#include <cstdint>

// A sample is an outlier when its step from the previous accepted value exceeds the range
// term R plus twice the previous step; it is then replaced by the previous accepted value
// and its step counts as 0. R is a twentieth of the display range of ch1's units record;
// without a record nothing is an outlier and the channel copies ch1.
class CZvoOnlineSonoMicrometryOutliersData final : public CZvoOnlineGenericFn
{
public:
    explicit CZvoOnlineSonoMicrometryOutliersData(CCompChannelSettings* settings);
    ~CZvoOnlineSonoMicrometryOutliersData() override;

    float Eval(const float* frame) override;
    double GetRangeTerm() const { return m_range_term; }
    // |range of ch1's record / 20|; infinite without a record.
    static double RangeTerm(const CCompChannelSettings& definition);

private:
    double m_previous_step;
    int64_t m_sample_count;
    double m_accepted;
    double m_range_term;
};
