#include "CERPStimulusData.h"

#include "ZvoSaturatingCast.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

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
double ErpBaseline(const std::vector<float>& samples, int64_t first, int64_t end)
{
    if (end <= first)
        return 0;
    const int64_t from = std::max<int64_t>(first, 0);
    const int64_t to = std::min<int64_t>(end, static_cast<int64_t>(samples.size()));
    // Four partial sums, so that the additions do not wait on each other.
    double sums[4] = {0, 0, 0, 0};
    int64_t j = from;
    for (; j + 4 <= to; j += 4) {
        for (int64_t k = 0; k < 4; ++k)
            sums[k] += samples[static_cast<size_t>(j + k)];
    }
    for (; j < to; ++j)
        sums[0] += samples[static_cast<size_t>(j)];
    return (sums[0] + sums[1] + sums[2] + sums[3]) / (static_cast<double>(end) - static_cast<double>(first));
}

// Four floats and four doubles, for the compiler's vector operations.
using ErpFloats = float __attribute__((vector_size(16)));
using ErpDoubles = double __attribute__((vector_size(32)));

// sum[j] grows by x[j] less the baseline, rounded to a float, for j below n > 0; high and
// low become the largest and smallest x[j]. Four at a time.
void ErpAddDeviations(const float* x, size_t n, double baseline, float* sum, float& high, float& low)
{
    size_t j = 0;
    const ErpDoubles b = {baseline, baseline, baseline, baseline};
    ErpFloats h = {x[0], x[0], x[0], x[0]};
    ErpFloats l = h;
    for (; j + 4 <= n; j += 4) {
        ErpFloats v;
        ErpFloats s;
        std::memcpy(&v, x + j, sizeof v);
        std::memcpy(&s, sum + j, sizeof s);
        s += __builtin_convertvector(__builtin_convertvector(v, ErpDoubles) - b, ErpFloats);
        std::memcpy(sum + j, &s, sizeof s);
        h = v > h ? v : h;
        l = v < l ? v : l;
    }
    high = std::max(std::max(h[0], h[1]), std::max(h[2], h[3]));
    low = std::min(std::min(l[0], l[1]), std::min(l[2], l[3]));
    for (; j < n; ++j) {
        sum[j] += static_cast<float>(x[j] - baseline);
        high = std::max(high, x[j]);
        low = std::min(low, x[j]);
    }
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

    // Each segment is copied into one plain array (the store copies whole blocks of
    // samples) and walked there, with the sums and ranges in locals: the average of an hour
    // of stimuli is one pass over their samples.
    std::vector<float> sum(length, 0.0f);
    std::vector<float> samples;
    float segment_max = -FLT_MAX;
    float segment_min = FLT_MAX;
    int count = 0;
    for (int32_t position : m_included) {
        if (position < 0 || static_cast<size_t>(position) >= m_segments.size())
            continue;
        CERPSegmentData& segment = m_segments[static_cast<size_t>(position)];
        samples.resize(segment.m_samples.size());
        std::copy(segment.m_samples.begin(), segment.m_samples.end(), samples.begin());
        const double baseline = ErpBaseline(samples, first, end);
        const size_t n = std::min(samples.size(), length);
        if (n > 0) {
            // A sample less the baseline, rounded to a float, grows with the sample: the
            // deviations' range is that of the samples, less the baseline.
            float high = 0;
            float low = 0;
            ErpAddDeviations(samples.data(), n, baseline, sum.data(), high, low);
            segment_max = std::max(segment_max, static_cast<float>(high - baseline));
            segment_min = std::min(segment_min, static_cast<float>(low - baseline));
        }
        segment.m_baseline = baseline;
        ++count;
    }
    // Nothing selected lies among the segments: the average stays zeros.
    if (count == 0)
        return false;
    m_segment_max = segment_max;
    m_segment_min = segment_min;
    auto average = m_average.begin();
    for (float v : sum) {
        v /= static_cast<float>(count);
        *average++ = v;
        m_average_min = std::min(m_average_min, v);
        m_average_max = std::max(m_average_max, v);
    }

    const int64_t size = static_cast<int64_t>(length);
    const int64_t peak_end = std::min(ErpWhole((pre + ErpNumber(numbers, PEAK_END)) * k), size);
    double maximum = EMPTY_RESPONSE_MAXIMUM;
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
