#include "CycleSmoothing.h"

#include <algorithm>
#include <cstddef>

namespace {

// The running sum is summed afresh this often, so that rounding cannot creep along an
// hour of points.
constexpr size_t RESUM_INTERVAL = 4096;

double WindowSum(std::deque<float>::const_iterator first, size_t count)
{
    double sum = 0.0;
    for (size_t k = 0; k < count; ++k, ++first)
        sum += *first;
    return sum;
}

} // namespace

std::deque<float> CycleMovingAverage(const std::deque<float>& in, int half_width)
{
    std::deque<float> out;
    CycleMovingAverage(in, half_width, out);
    return out;
}

void CycleMovingAverage(const std::deque<float>& in, int half_width, std::deque<float>& out)
{
    const size_t c = half_width > 0 ? static_cast<size_t>(half_width) : 0;
    const size_t width = 2 * c + 1;
    const size_t n = in.size();
    if (c == 0 || n < width) {
        out = in;
        return;
    }
    // The edges as they are; every inner point is written below.
    out.resize(n);
    std::copy_n(in.begin(), c, out.begin());
    std::copy_n(in.end() - static_cast<std::ptrdiff_t>(c), c, out.end() - static_cast<std::ptrdiff_t>(c));
    // The window of point i is [lag, lead): lag enters it at i - c, lead leaves it at i + c + 1.
    auto lag = in.begin();
    auto lead = in.begin() + static_cast<std::ptrdiff_t>(width);
    auto y = out.begin() + static_cast<std::ptrdiff_t>(c);
    double sum = WindowSum(lag, width);
    const double scale = static_cast<double>(width);
    *y++ = static_cast<float>(sum / scale);
    for (size_t i = c + 1; i + c < n; ++i, ++lag, ++lead) {
        if ((i - c) % RESUM_INTERVAL == 0)
            sum = WindowSum(lag + 1, width);
        else
            sum += static_cast<double>(*lead) - static_cast<double>(*lag);
        *y++ = static_cast<float>(sum / scale);
    }
}
