/*
 * Turns a start and a duration in seconds into a range of whole samples, fixed at construction,
 * and separately folds a run of samples picked by the caller into one value.
 */
#include "CExportSpan.h"

#include "CExportParameters.h"

#include <algorithm>

CExportSpan::CExportSpan(double rate, int64_t points, double start, double duration) : m_rate(rate)
{
    if (!(rate > 0))
        return;
    const double length = static_cast<double>(std::max<int64_t>(points, 0)) / rate;
    m_first = static_cast<int64_t>(start * rate);
    const double end = duration <= length - start ? start + duration : length;
    // Zero or negative when the start lies past the block's end, which counts as empty. At 10 Hz,
    // start 0.25 and duration 0.5 give first 2 and count trunc(7.5 - 2) = 5.
    m_count = static_cast<int64_t>(end * rate - static_cast<double>(m_first));
}

double CExportSpan::Seconds() const
{
    return m_count > 0 ? static_cast<double>(m_count) / m_rate : 0.0;
}

double CExportSpan::Reduce(const std::deque<float>* store, int64_t a, int64_t n, int32_t mode)
{
    const int64_t size = store ? static_cast<int64_t>(store->size()) : 0;
    const auto sample = [&](int64_t k) {
        return k >= 0 && k < size ? static_cast<double>((*store)[static_cast<size_t>(k)]) : 0.0;
    };
    double value = sample(a);
    for (int64_t k = 1; k < n; ++k) {
        const double next = sample(a + k);
        if (mode == CExportParameters::MEAN_VALUE)
            value += next;
        else if (mode == CExportParameters::MAX_VALUE)
            value = std::max(value, next);
        else if (mode == CExportParameters::MIN_VALUE)
            value = std::min(value, next);
        else
            break;
    }
    // The divisor stays n when the run passes the store's end: 6, 2 and two missing samples
    // average 2.
    return mode == CExportParameters::MEAN_VALUE && n > 1 ? value / static_cast<double>(n) : value;
}
