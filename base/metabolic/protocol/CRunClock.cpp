#include "CRunClock.h"

#include <chrono>
#include <utility>

CRunClock::CRunClock(Source source) : m_source(std::move(source))
{
    Start();
}

void CRunClock::SetSource(Source source)
{
    const int64_t counted = TimeInMicro();
    m_source = std::move(source);
    m_started = Now() - counted;
    m_paused_at = counted;
}

int64_t CRunClock::Now() const
{
    if (m_source)
        return m_source();
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void CRunClock::Start()
{
    m_started = Now();
    m_paused_at = 0;
    m_paused = false;
}

void CRunClock::Pause()
{
    if (m_paused)
        return;
    m_paused_at = Now() - m_started;
    m_paused = true;
}

void CRunClock::Resume()
{
    if (!m_paused)
        return;
    m_started = Now() - m_paused_at;
    m_paused = false;
}

int64_t CRunClock::TimeInMicro() const
{
    return m_paused ? m_paused_at : Now() - m_started;
}

long CRunClock::Time() const
{
    return static_cast<long>(TimeInMicro() / 1000);
}
