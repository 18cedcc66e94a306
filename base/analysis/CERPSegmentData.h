// One segment of an evoked-potential analysis.
#pragma once

#include <cstdint>
#include <deque>

// The samples of one stimulus window, cut by the ERP pass, and the baseline that the last
// averaging subtracted from them. A value type.
class CERPSegmentData
{
public:
    std::deque<float> m_samples;
    // Kept with the segment; the analysis does not read it.
    int64_t m_reserved = 0;
    // 0 until the segment takes part in an average.
    double m_baseline = 0;
};
