// One segment of an evoked-potential analysis.
#pragma once

#include <cstdint>
#include <deque>
#include <utility>

// The samples of one stimulus window, cut by the ERP pass, and the baseline that the last
// averaging subtracted from them. A value type.
class CERPSegmentData
{
public:
    CERPSegmentData() = default;
    CERPSegmentData(const CERPSegmentData&) = default;
    CERPSegmentData& operator=(const CERPSegmentData&) = default;
    // Moves without copying the samples, so that a list of segments grows without copying
    // them.
    CERPSegmentData(CERPSegmentData&& other) noexcept { swap(other); }
    CERPSegmentData& operator=(CERPSegmentData&& other) noexcept
    {
        swap(other);
        return *this;
    }
    ~CERPSegmentData() = default;
    void swap(CERPSegmentData& other) noexcept
    {
        m_samples.swap(other.m_samples);
        std::swap(m_reserved, other.m_reserved);
        std::swap(m_baseline, other.m_baseline);
    }

    std::deque<float> m_samples;
    // Kept with the segment; the analysis does not read it.
    int64_t m_reserved = 0;
    // 0 until the segment takes part in an average.
    double m_baseline = 0;
};
