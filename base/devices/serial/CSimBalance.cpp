/*
 * Collects received bytes into command lines and answers each with the current weight, under one
 * lock shared with the test accessors.
 */
#include "CSimBalance.h"

#include "CPseudoTerminal.h"

#include <cstdio>

void CSimBalance::SetWeight(double grams)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_weight = grams;
}

std::string CSimBalance::Heard() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_heard;
}

void CSimBalance::OnReceived(const uint8_t* data, size_t length, CPseudoTerminal& line)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (size_t i = 0; i < length; ++i) {
        const char c = static_cast<char>(data[i]);
        m_heard += c;
        if (c != '\r' && c != '\n') {
            m_pending += c;
            continue;
        }
        // CR LF counts as one command: CR ends it and empties m_pending, so LF finds nothing and
        // is skipped.
        if (m_pending.empty())
            continue;
        m_pending.clear();
        // Counted before the silence check, so unanswered commands count too.
        ++m_commands;
        if (m_silent)
            continue;
        char reply[64];
        const int n = std::snprintf(reply, sizeof reply, "S S     %.2f g\r\n", m_weight);
        m_weight += 0.01;
        line.Write(reply, static_cast<size_t>(n));
    }
}
