/*
 * Stores the update interval and factor and starts from a volume of 0.
 */
#include "CZvoOnlineSpiroVe.h"

#include "ZvoSaturatingCast.h"

CZvoOnlineSpiroVe::CZvoOnlineSpiroVe(CCompChannelSettings* settings, double rate, int32_t interval, double factor)
    : CZvoOnlineGenericFn(settings), m_rate(rate), m_interval(interval), m_factor(factor), m_counter(0),
      m_previous_volume(0.0), m_value(0.0)
{
}

CZvoOnlineSpiroVe::~CZvoOnlineSpiroVe() = default;

int32_t CZvoOnlineSpiroVe::IntervalAt(double rate)
{
    // A rate of 100 gives 1500 samples; one below 1 / 15 gives 0, which stops updates.
    return SaturatingCast<int32_t>(INTERVAL_SECONDS * rate);
}
