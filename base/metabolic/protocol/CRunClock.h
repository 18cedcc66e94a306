// The clock of the metabolic cart's timed runs.
#pragma once

#include <cstdint>
#include <functional>

// A stopwatch over a steady source of microseconds: started from 0, paused and read. The
// source is the steady clock unless one is handed in, so that tests step the clock of a
// run by hand. GUI thread only.
class CRunClock
{
public:
    // Microseconds from any fixed point; never goes back.
    using Source = std::function<int64_t()>;

    explicit CRunClock(Source source = Source());

    // An empty source puts the steady clock back; the time counted so far is kept.
    void SetSource(Source source);
    // Counts again from 0.
    void Start();
    // Stops counting; the time stays what it was.
    void Pause();
    void Resume();
    int64_t TimeInMicro() const;
    // Whole milliseconds.
    long Time() const;

private:
    int64_t Now() const;

    Source m_source;
    int64_t m_started = 0;
    // While paused: the time counted.
    int64_t m_paused_at = 0;
    bool m_paused = false;
};
