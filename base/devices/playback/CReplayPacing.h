// When the rows of a replay fall due: the file's rate against a steady clock.
#pragma once

#include <cstdint>
#include <functional>

// A replay at rate rows per second has released floor(t x rate) rows t seconds after its
// start. The count comes from the time since the start, never from adding a fixed number of
// rows per step, so that the part of a row left over at one step counts at the next, and a
// step that comes late (a loaded machine) releases everything that fell due meanwhile. The
// clock is the steady clock unless one is handed in, so that tests move the time by hand.
// Set the clock and the rate, and start, while no other thread reads the pacing.
class CReplayPacing
{
public:
    // Microseconds from any fixed point; never goes back; callable from any thread.
    using Clock = std::function<int64_t()>;

    // An empty clock puts the steady clock back.
    void SetClock(Clock clock);
    // Rows per second, 1 or more.
    void SetRate(int64_t rows_per_second);
    int64_t GetRate() const { return m_rate; }
    // Time 0 of the replay is now.
    void Start();
    // The rows due by now since the start; 0 before the first start.
    int64_t RowsDue() const;
    // floor(elapsed_us x rate / 1 000 000), exactly, for any elapsed time a clock can give;
    // 0 for a time before the start.
    static int64_t RowsDueAfter(int64_t elapsed_us, int64_t rate);

private:
    int64_t Now() const;

    Clock m_clock;
    int64_t m_rate = 1;
    int64_t m_start_us = 0;
    bool m_started = false;
};
