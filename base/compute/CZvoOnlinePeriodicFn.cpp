/*
 * Holds the crossing state and thresholds that the cyclic evaluators build on, and recomputes the
 * thresholds from the timing channel's display range.
 */
#include "CZvoOnlinePeriodicFn.h"

#include "CChannelUnitsSettings.h"

// Percent mode needs both parameters 3 and 4 above -1: 80 and 20 turn it on, while 80 and -1 leave
// it off.
CZvoOnlinePeriodicFn::CZvoOnlinePeriodicFn(CCompChannelSettings* settings)
    : CZvoOnlineGenericFn(settings), m_state(UNKNOWN), m_sample_counter(0), m_last_crossing(0), m_output(0.0),
      m_upper_threshold(settings->m_parameters[1]), m_lower_threshold(settings->m_parameters[2]),
      m_percent_mode(settings->m_parameters[3] > -1 && settings->m_parameters[4] > -1)
{
}

CZvoOnlinePeriodicFn::~CZvoOnlinePeriodicFn() = default;

// The GUI may change the range at any time; each limit is read once, atomically.
void CZvoOnlinePeriodicFn::FollowDisplayRange()
{
    const CChannelUnitsSettings* timing = m_settings->m_source_units[1];
    // Without units for the timing channel the thresholds keep their last values.
    if (timing == nullptr)
        return;
    const double display_max = timing->m_display_max;
    const double display_min = timing->m_display_min;
    PercentThresholds(m_settings->m_parameters[3], m_settings->m_parameters[4], display_min, display_max,
                      m_upper_threshold, m_lower_threshold);
}
