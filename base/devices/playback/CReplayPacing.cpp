#include "CReplayPacing.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

constexpr int64_t MICROSECONDS = 1000000;

} // namespace

void CReplayPacing::SetClock(Clock clock)
{
    m_clock = std::move(clock);
}

void CReplayPacing::SetRate(int64_t rows_per_second)
{
    m_rate = std::max<int64_t>(rows_per_second, 1);
}

void CReplayPacing::Start()
{
    m_start_us = Now();
    m_started = true;
}

int64_t CReplayPacing::RowsDue() const
{
    return m_started ? RowsDueAfter(Now() - m_start_us, m_rate) : 0;
}

int64_t CReplayPacing::RowsDueAfter(int64_t elapsed_us, int64_t rate)
{
    if (elapsed_us <= 0 || rate <= 0)
        return 0;
    // Whole seconds and the rest apart: the product of a long replay's microseconds and a
    // high rate would not fit in 64 bits.
    const int64_t seconds = elapsed_us / MICROSECONDS;
    const int64_t rest = elapsed_us % MICROSECONDS;
    return seconds * rate + rest * rate / MICROSECONDS;
}

int64_t CReplayPacing::Now() const
{
    if (m_clock)
        return m_clock();
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
