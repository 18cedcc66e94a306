// The threshold-pair searches of the cycle-detection engine.
#include "CAutoMarkCalculation.h"

#include <algorithm>

namespace {

struct Thresholds
{
    Thresholds(float a, float b) : upper(std::max(a, b)), lower(std::min(a, b)) {}
    float upper;
    float lower;
};

// The detection series of a search over series, and where the search ends: start + count,
// at most stop (when not negative) and the data's end. A detection series shorter than the
// data begins at start, and the search then also ends where it does.
class Detection
{
public:
    Detection(const std::deque<float>& data, const std::deque<float>& detection, int count, int start, int stop)
        : m_detection(detection), m_start(std::max(start, 0))
    {
        const int64_t size = static_cast<int64_t>(data.size());
        m_end = static_cast<int64_t>(m_start) + count;
        if (stop >= 0 && stop < m_end)
            m_end = stop;
        m_end = std::min(m_end, size);
        if (detection.size() < data.size()) {
            m_offset = m_start;
            m_end = std::min(m_end, m_start + static_cast<int64_t>(detection.size()));
        }
    }
    float operator()(int64_t k) const { return m_detection[static_cast<size_t>(k - m_offset)]; }
    int64_t Start() const { return m_start; }
    int64_t End() const { return m_end; }

private:
    const std::deque<float>& m_detection;
    int64_t m_start;
    int64_t m_end = 0;
    int64_t m_offset = 0;
};

// Advances k while k < end and the condition holds for the detection value at k.
template <typename Det, typename Condition>
int64_t AdvanceWhile(int64_t k, int64_t end, const Det& det, Condition condition)
{
    while (k < end && condition(det(k)))
        ++k;
    return k;
}

// The strict maximum of data[w .. e - 1] starting from `best`: m moves only to a sample that
// exceeds it, so it keeps its value when none does.
template <typename Series> void StrictMax(const Series& data, int64_t w, int64_t e, float best, int64_t& m)
{
    for (int64_t i = w; i < e; ++i) {
        const float v = data[static_cast<size_t>(i)];
        if (v > best) {
            best = v;
            m = i;
        }
    }
}

template <typename Series> void StrictMin(const Series& data, int64_t w, int64_t e, float best, int64_t& m)
{
    for (int64_t i = w; i < e; ++i) {
        const float v = data[static_cast<size_t>(i)];
        if (v < best) {
            best = v;
            m = i;
        }
    }
}

// The smoothed derivative of the data computed one sample at a time, the state starting
// from the series' first sample whatever sample is consumed first.
class RunningDerivative
{
public:
    RunningDerivative(const std::deque<float>& data, float rate)
        : m_data(data), m_scale(static_cast<double>(rate / 9.0f)), m_x2(data[0]),
          m_x1(data[0]), m_sums{3.0f * data[0], 3.0f * data[0], 3.0f * data[0]}
    {
    }
    // Sample i enters; returns its derivative.
    double Consume(int64_t i)
    {
        const float x = m_data[static_cast<size_t>(i)];
        const float s = (m_x2 + m_x1) + x;
        m_value = static_cast<double>(s - m_sums[2]) * m_scale;
        m_sums[2] = m_sums[1];
        m_sums[1] = m_sums[0];
        m_sums[0] = s;
        m_x2 = m_x1;
        m_x1 = x;
        return m_value;
    }
    double Value() const { return m_value; }

private:
    const std::deque<float>& m_data;
    double m_scale;
    float m_x2;
    float m_x1;
    float m_sums[3]; // S_{i-1}, S_{i-2}, S_{i-3}
    double m_value = 0;
};

constexpr float NO_MAXIMUM = -1e9f;

// Lists hold each cycle once, in increasing order: a maximum that a window left unchanged
// from the previous cycle is not appended again.
bool After(const std::vector<int>& indices, int64_t m)
{
    return indices.empty() || m > indices.back();
}

} // namespace

int CAutoMarkCalculation::FindMaxVctrIndices(const std::deque<float>& data, const std::deque<float>& detection,
                                             std::vector<int>& indices, int count, float threshold1, float threshold2,
                                             int start, int stop, int skip, CProgressSink* progress)
{
    indices.clear();
    const Thresholds t(threshold1, threshold2);
    const Detection det(data, detection, count, start, stop);
    const int64_t first = det.Start();
    const int64_t end = det.End();
    int64_t k = AdvanceWhile(first, end, det, [&t](float v) { return v < t.upper; });
    if (k >= end)
        return 0;
    int64_t w = first;
    int64_t b = first;
    int64_t m = first;
    int n = 0;
    for (;;) {
        int64_t f = AdvanceWhile(k, end, det, [&t](float v) { return v >= t.lower; });
        // A detection value that is not a number arms the cycle and closes it at once; the
        // stretch still holds it, so the search moves on.
        f = std::max(f, k + 1);
        StrictMax(data, w, f, NO_MAXIMUM, m);
        if (m < end && m > first && b < f && m > 0 && After(indices, m)) {
            indices.push_back(static_cast<int>(m));
            ReportFoundCycle(progress, ++n);
            b = m + skip;
        }
        const int64_t g = AdvanceWhile(f, end, det, [&t](float v) { return v < t.upper; });
        if (g >= end)
            break;
        w = f;
        k = g;
    }
    return 0;
}

int CAutoMarkCalculation::FindMaxVctrIndicesFromDerivative(const std::deque<float>& data, std::vector<int>& indices,
                                                           float threshold1, float threshold2, int start, int stop,
                                                           int refractory, CProgressSink* progress, float rate)
{
    indices.clear();
    const int64_t size = static_cast<int64_t>(data.size());
    const int64_t end = (stop < 0 || stop > size) ? size : stop;
    if (size < 6)
        return 0;
    const Thresholds t(threshold1, threshold2);
    const int64_t first = std::max(start, 0);
    const int64_t spacing = std::max(refractory, 0);
    RunningDerivative d(data, rate);
    int64_t next = first;
    if (first < end && t.upper > 0) {
        do
            d.Consume(next++);
        while (d.Value() < t.upper && next < end);
    }
    if (next >= end)
        return 0;
    int64_t w = first;
    int64_t b = first;
    int64_t m = first;
    int n = 0;
    while (next < end) {
        const int64_t before = next;
        if (d.Value() >= t.lower) {
            do
                d.Consume(next++);
            while (d.Value() >= t.lower && next < end);
        }
        if (next > w)
            StrictMax(data, w, next, NO_MAXIMUM, m);
        if (m < end && m > first && b < next && m > 0 && After(indices, m)) {
            indices.push_back(static_cast<int>(m));
            ReportFoundCycle(progress, ++n);
            b = m + spacing;
            // The next window starts after this maximum, so that it cannot be found twice.
            w = m + std::max<int64_t>(spacing / 2, 1);
        } else if (m <= first || m <= 0) {
            // A maximum at or before start is never taken: it must not hold the window
            // for every later cycle.
            w = std::max(w, m + 1);
        }
        if (d.Value() < t.upper && next < end) {
            do
                d.Consume(next++);
            while (d.Value() < t.upper && next < end);
        }
        // A derivative that is not a number neither holds nor ends a stretch: step over it.
        if (next == before)
            d.Consume(next++);
    }
    return 0;
}

int CAutoMarkCalculation::FindMinIndices(const std::deque<float>& data, const std::deque<float>& detection,
                                         std::vector<int>& indices, int count, float threshold1, float threshold2,
                                         int start, int stop)
{
    indices.clear();
    const Thresholds t(threshold1, threshold2);
    const Detection det(data, detection, count, start, stop);
    const int64_t first = det.Start();
    const int64_t end = det.End();
    auto below_upper = [&t](float v) { return v <= t.upper; };
    int64_t k = AdvanceWhile(first, end, det, below_upper);
    if (k >= end)
        return 0;
    int64_t w = first;
    int64_t m = first;
    while (k < end) {
        const int64_t e = AdvanceWhile(k + 1, end, det, [&t](float v) { return v > t.lower; });
        StrictMin(data, w, e, data[static_cast<size_t>(w)], m);
        // A window whose lowest point is the series' first sample is the part-cycle before
        // the first boundary: it gives none, and the next window starts after it. Kept, it
        // would stretch into every later one, and when no later sample lay strictly below
        // the first (a recording that starts at a beat's foot) nothing at all was found.
        if (e < count && w <= m) {
            if (m > 0 && m > first && m < end)
                indices.push_back(static_cast<int>(m));
            w = e;
            m = e;
        }
        k = AdvanceWhile(e + 1, end, det, below_upper);
    }
    return 0;
}

namespace {

// The array forms: the whole arrays are scanned from 0, the window growing into the next
// cycle until its extreme lies after the window's first sample; start and stop only choose
// which extremes are appended. The minimum search skips while the detection value is at or
// below the upper threshold and stretches while it is above the lower one; the maximum
// search skips while it is below the upper one and stretches while it is at or above the
// lower one.
template <bool MINIMUM>
void ArraySearch(const float* data, const float* detection, std::vector<int>& indices, int count, float threshold1,
                 float threshold2, int start, int stop)
{
    indices.clear();
    if (!data || !detection || count <= 0)
        return;
    const Thresholds t(threshold1, threshold2);
    const int64_t end = count;
    const int64_t limit = stop < 0 ? count : stop;
    auto det = [detection](int64_t k) { return detection[k]; };
    auto skip = [&t](float v) { return MINIMUM ? v <= t.upper : v < t.upper; };
    auto stretch = [&t](float v) { return MINIMUM ? v > t.lower : v >= t.lower; };
    int64_t k = AdvanceWhile(0, end, det, skip);
    int64_t w = 0;
    int64_t m = MINIMUM ? -1 : 0;
    while (k < end) {
        const int64_t e = AdvanceWhile(k + 1, end, det, stretch);
        if (MINIMUM)
            StrictMin(data, w, e, data[w], m);
        else
            StrictMax(data, w, e, data[w], m);
        if (m > 0 && (MINIMUM ? m >= w : m > w)) {
            if (m > start && m < limit)
                indices.push_back(static_cast<int>(m));
            w = e;
        } else if (w == 0 && m <= 0) {
            // The first window's extreme is the array's first sample: the part-cycle before
            // the first boundary gives none, and the next window starts after it. Kept, it
            // would grow into every later one, and when no later sample passed the first (an
            // array that starts at a foot or a peak) nothing at all was found.
            w = e;
        }
        k = AdvanceWhile(e + 1, end, det, skip);
    }
}

} // namespace

int CAutoMarkCalculation::FindMinIndices(const float* data, const float* detection, std::vector<int>& indices,
                                         int count, float threshold1, float threshold2, int start, int stop)
{
    ArraySearch<true>(data, detection, indices, count, threshold1, threshold2, start, stop);
    return 0;
}

int CAutoMarkCalculation::FindMaxIndices(const float* data, const float* detection, std::vector<int>& indices,
                                         int count, float threshold1, float threshold2, int start, int stop)
{
    ArraySearch<false>(data, detection, indices, count, threshold1, threshold2, start, stop);
    return 0;
}

int CAutoMarkCalculation::FindMaxMinIndices(const std::deque<float>& data, const std::deque<float>& detection,
                                            std::vector<int>& maxima, std::vector<int>& minima, int count,
                                            float threshold1, float threshold2, int start, int stop)
{
    maxima.clear();
    minima.clear();
    const Thresholds t(threshold1, threshold2);
    const Detection det(data, detection, count, start, stop);
    const int64_t first = det.Start();
    const int64_t end = det.End();
    auto below_upper = [&t](float v) { return v < t.upper; };
    int64_t k = AdvanceWhile(first, end, det, below_upper);
    int64_t w = 0;
    int64_t mx = 0;
    int64_t mn = -1;
    while (k < end) {
        const int64_t e = AdvanceWhile(k + 1, end, det, [&t](float v) { return v >= t.lower; });
        StrictMax(data, w, e, data[static_cast<size_t>(w)], mx);
        StrictMin(data, w, e, data[static_cast<size_t>(w)], mn);
        if (mn > 0 && w <= mn && e < count && mx > 0 && w < mx) {
            if (mx > first && mx < end && mn > first && mn < end) {
                maxima.push_back(static_cast<int>(mx));
                minima.push_back(static_cast<int>(mn));
            }
            w = e;
        }
        k = AdvanceWhile(e + 1, end, det, below_upper);
    }
    return 0;
}
