/*
 * Searches for the record length once, in the constructor; if none fits, the sample count stays 0
 * and the timing is invalid.
 */
#include "CEDFRecordTiming.h"

#include <cmath>
#include <limits>

namespace {

constexpr int LONGEST_RECORD_SECONDS = 60;

} // namespace

CEDFRecordTiming::CEDFRecordTiming(double rate) : m_rate(rate)
{
    if (!(rate > 0) || !std::isfinite(rate))
        return;
    for (int d = 1; d <= LONGEST_RECORD_SECONDS; ++d) {
        const double samples = rate * d;
        const double whole = std::round(samples);
        // The tolerance is relative and accepts products that floating point leaves just beside a
        // whole number.
        if (whole >= 1 && whole <= std::numeric_limits<int>::max() && std::fabs(samples - whole) <= 1e-9 * whole) {
            m_seconds = d;
            m_samples = static_cast<int>(whole);
            return;
        }
    }
}

long long CEDFRecordTiming::Onset(int64_t p) const
{
    // Needs a valid timing. Sample 1 at 256 per second lies at 39.06 units, floored to 39.
    return static_cast<long long>(std::floor(static_cast<double>(p) * 10000.0 / m_rate));
}
