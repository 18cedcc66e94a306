/*
 * Sends at most one numbered line per tick, the first once 400 ms have passed, so after a delay
 * later ticks catch up.
 */
#include "CSimMarkSender.h"

#include "CPseudoTerminal.h"

#include <cstdio>

void CSimMarkSender::OnTick(int64_t elapsed_ms, CPseudoTerminal& line)
{
    if (elapsed_ms < (m_sent + 1) * PERIOD_MS)
        return;
    ++m_sent;
    char text[32];
    const int n = std::snprintf(text, sizeof text, "stim %lld\r\n", static_cast<long long>(m_sent));
    line.Write(text, static_cast<size_t>(n), 0);
}
