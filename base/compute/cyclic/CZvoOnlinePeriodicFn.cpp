/*
 * Starts the shared cycle detector in UNKNOWN, so a signal already above the upper threshold must
 * first drop below the lower one before a crossing counts.
 */
#include "CZvoOnlinePeriodicFn.h"

CZvoOnlinePeriodicFn::CZvoOnlinePeriodicFn(CCompChannelSettings* settings)
    : CZvoOnlineGenericFn(settings), m_state(UNKNOWN), m_sample_counter(0), m_last_crossing(0), m_output(0.0),
      m_upper_threshold(settings->m_parameters[1]), m_lower_threshold(settings->m_parameters[2]),
      m_percent_mode(settings->m_parameters[3] > -1 && settings->m_parameters[4] > -1)
{
}

CZvoOnlinePeriodicFn::~CZvoOnlinePeriodicFn() = default;
