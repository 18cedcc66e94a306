/*
 * Begins with no level and zeroed edge marks, which the derived measures take as no edge yet.
 */
#include "CZvoOnlineDinTimingFn.h"

CZvoOnlineDinTimingFn::CZvoOnlineDinTimingFn(CCompChannelSettings* settings)
    : CZvoOnlineGenericFn(settings), m_lines(*settings), m_level_state(NO_SAMPLE), m_counter(0), m_last_rising(0),
      m_last_falling(0), m_value(0.0)
{
}

CZvoOnlineDinTimingFn::~CZvoOnlineDinTimingFn() = default;
