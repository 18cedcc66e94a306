#include "CERPStimulusData.h"

#include "ZvoSaturatingCast.h"

#include <algorithm>
#include <cfloat>

namespace {

double ErpNumber(const std::vector<double>& numbers, int k)
{
    return static_cast<size_t>(k) < numbers.size() ? numbers[static_cast<size_t>(k)] : 0.0;
}

int64_t ErpWhole(double x)
{
    return SaturatingCast<int64_t>(x);
}

// The mean over the window [first, end) of the samples the segment holds, divided by the
// window's length; 0 for an empty window.
double ErpBaseline(const std::deque<float>& samples, int64_t first, int64_t end)
{
    if (end <= first)
        return 0;
    const int64_t from = std::max<int64_t>(first, 0);
    const int64_t to = std::min<int64_t>(end, static_cast<int64_t>(samples.size()));
    double sum = 0;
    if (from < to) {
        for (auto it = samples.begin() + from, stop = samples.begin() + to; it != stop; ++it)
            sum += *it;
    }
    return sum / (static_cast<double>(end) - static_cast<double>(first));
}

} // namespace

bool CERPStimulusData::CalculateAverageSegment(std::vector<double>& numbers, std::vector<double>& result, double rate)
{
    result.assign(NUM_RESULTS, 0.0);
    if (m_segments.empty())
        return false;
    const size_t length = m_segments.front().m_samples.size();
    m_average.assign(length, 0.0f);
    m_segment_max = -FLT_MAX;
    m_segment_min = FLT_MAX;
    m_average_min = FLT_MAX;
    m_average_max = -FLT_MAX;

    const double k = rate / 1000.0;
    const double pre = ErpNumber(numbers, PRE_STIMULUS);
    const double stimulus = pre * k;
    const double mode = ErpNumber(numbers, BASELINE_MODE);
    int64_t first = 0;
    int64_t end = 0;
    if (mode == 1) {
        end = ErpWhole(pre * k);
    } else if (mode == 2) {
        first = ErpWhole((ErpNumber(numbers, BASELINE_START) + pre) * k);
        end = ErpWhole((pre + ErpNumber(numbers, BASELINE_END)) * k);
    }

    int count = 0;
    for (int32_t position : m_included) {
        if (position < 0 || static_cast<size_t>(position) >= m_segments.size())
            continue;
        CERPSegmentData& segment = m_segments[static_cast<size_t>(position)];
        const double baseline = ErpBaseline(segment.m_samples, first, end);
        const size_t n = std::min(segment.m_samples.size(), length);
        auto sample = segment.m_samples.begin();
        auto sum = m_average.begin();
        for (size_t j = 0; j < n; ++j, ++sample, ++sum) {
            const float d = static_cast<float>(*sample - baseline);
            *sum += d;
            m_segment_max = std::max(m_segment_max, d);
            m_segment_min = std::min(m_segment_min, d);
        }
        segment.m_baseline = baseline;
        ++count;
    }
    // Nothing selected lies among the segments: the average stays zeros.
    if (count == 0)
        return false;
    for (float& v : m_average) {
        v /= static_cast<float>(count);
        m_average_min = std::min(m_average_min, v);
        m_average_max = std::max(m_average_max, v);
    }

    const int64_t size = static_cast<int64_t>(length);
    const int64_t peak_end = std::min(ErpWhole((pre + ErpNumber(numbers, PEAK_END)) * k), size);
    double maximum = -10000000;
    double minimum = 10000000;
    int64_t at_max = -1;
    int64_t at_min = -1;
    for (int64_t j = std::max<int64_t>(ErpWhole((ErpNumber(numbers, PEAK_START) + pre) * k), 0); j < peak_end; ++j) {
        const double v = m_average[static_cast<size_t>(j)];
        if (v > maximum) {
            maximum = v;
            at_max = j;
        }
        if (v < minimum) {
            minimum = v;
            at_min = j;
        }
    }
    result[1] = maximum;
    result[2] = (static_cast<double>(at_max) - stimulus) / k;
    result[3] = minimum;
    result[4] = (static_cast<double>(at_min) - stimulus) / k;
    result[5] = maximum - minimum;
    for (int p = 0; p < NUM_POINTS; ++p) {
        const double point = ErpNumber(numbers, FIRST_POINT + p);
        // A point at or past the average's end has no value.
        if (point <= 0 || point >= static_cast<double>(size))
            continue;
        result[static_cast<size_t>(6 + 2 * p)] = m_average[static_cast<size_t>(ErpWhole(point))];
        result[static_cast<size_t>(7 + 2 * p)] = (point - stimulus) / k;
    }
    return true;
}
